// A frame's gameplay next to the physics step it sits on: the player gathering from 200 water
// particles (holding the 50 it can) and ten sharks steering in the water.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "ai/AISystem.h"
#include "engine/BlockAllocator.h"
#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/Startup.h"
#include "game/EngineTypes.h"
#include "game/FluidControl.h"
#include "game/GameTypes.h"
#include "game/PlayerPhysicsHooks.h"
#include "game/StoryScenes.h"
#include "objects/Factory.h"
#include "physics/BuoyancySystem.h"
#include "physics/Physics.h"
#include "physics/PhysicsWorld.h"
#include "platform/MessageBox.h"

namespace {

using namespace Tenvik;

// Builds a small water level from XML strings and times the two halves of its frame separately.
// GameplayWorld writes each object's XML to a temporary file, lets the factory create the object
// from it, and runs 30 frames before any timing. A frame is Gameplay followed by Step. Both
// benchmarks run both halves in each iteration and pause the timer around the one they don't
// measure, so they time the same alternation.
std::string Vec(const std::string& name, float x, float y) {
  std::ostringstream text;
  text << "<Vec2 name=\"" << name << "\"><float name=\"x\">" << x << "</float><float name=\"y\">" << y << "</float></Vec2>";
  return text.str();
}

// Corners run left-top, right-top, right-bottom, left-bottom, which is clockwise with y up.
// Box(-24, -62, 24, 56) gives (-24, 56), (24, 56), (24, -62), (-24, -62).
std::string Box(float l, float b, float r, float t) {
  return "<int name=\"vertexCount\">4</int>" + Vec("vertex[0]", l, t) + Vec("vertex[1]", r, t) + Vec("vertex[2]", r, b) +
         Vec("vertex[3]", l, b);
}

class GameplayWorld {
 public:
  // The order matters: the allocator pointer is set before anything is created, the systems are
  // added before Initialize, and the types are registered before Spawn has XML read that names
  // them.
  GameplayWorld() {
    g_blockAllocator = &m_allocator;
    Platform::SetMessageBoxesShown(false);
    // A fixed seed gives both benchmarks the same starting point for the engine's random numbers.
    SRand(1);
    m_engine = std::make_unique<Engine>();
    m_engine->SetFixedStep(true);
    RegisterResourceDirectories(*m_engine, "");
    m_engine->AddSystem(new BuoyancySystem());
    // The raw pointer is kept so that Gameplay can call the system directly; this class never
    // deletes it. The same goes for m_ai.
    m_factory = new Factory();
    m_engine->AddSystem(m_factory);
    m_engine->AddSystem(new Physics());
    m_ai = new AISystem();
    m_engine->AddSystem(m_ai);
    CreateObjectGroups(*m_factory);
    RegisterEngineTypes();
    RegisterGameTypes();
    InstallPlayerPhysicsHooks();
    m_engine->Initialize();
    // With vertices relative to pos, the floor's top is at 64 + 64 = 128. The lowest water row is
    // centred at 140 with radius 8, so it starts 4 units above it.
    Spawn("<GameObject><string name=\"name\">floor</string><Components><Transform>" + Vec("pos", 1000, 64) +
          "</Transform><PhysicsBody><bool name=\"static\">1</bool>" + Box(-1500, -64, 1500, 64) +
          "<int name=\"collisionLayer\">2</int></PhysicsBody></Components></GameObject>");
    m_player = Spawn("<GameObject><string name=\"name\">player</string><Components><Transform>" + Vec("pos", 1000, 400) +
                     "</Transform><PhysicsBody><float name=\"mass\">1</float><bool name=\"affectedByGravity\">0</bool>" +
                     Box(-24, -62, 24, 56) + "<int name=\"collisionLayer\">1</int></PhysicsBody><Buoyancy/><FluidControl/>"
                     "</Components></GameObject>");
    // The remainder picks one of 25 columns and the integer division one of 8 rows, 26 apart:
    // particle 0 is at (700, 140) and particle 199, in column 24 and row 7, at (1324, 322).
    for (int i = 0; i < 200; ++i)
      Spawn("<GameObject><string name=\"name\">water</string><string name=\"objectGroupName\">fluid</string>"
            "<Components><Transform>" + Vec("pos", 700 + (i % 25) * 26.0f, 140 + (i / 25) * 26.0f) +
            "</Transform><PhysicsBody><int name=\"shape\">2</int><float name=\"radius\">8</float><float name=\"mass\">1</float>"
            "<int name=\"collisionLayer\">4</int><int name=\"collidesWith[0]\">2</int><int name=\"collidesWith[1]\">6</int>"
            "</PhysicsBody><FluidParticleSettings/></Components></GameObject>");
    // The sharks start inside the water block, at x from 750 to 1290 and y 200. They are 134 wide
    // but 60 apart, so neighbours overlap; their collidesWith entry names the floor's layer 2, not
    // their own 6.
    for (int i = 0; i < 10; ++i)
      Spawn("<GameObject><string name=\"name\">shark</string><Components><Transform>" + Vec("pos", 750 + i * 60.0f, 200) +
            "</Transform><Sprite><AnimationList name=\"animationList\"><shark_swim>shark_swim</shark_swim>"
            "<shark_dead>shark_dead</shark_dead></AnimationList></Sprite><PhysicsBody><float name=\"mass\">2</float>" + Box(-67, -27, 67, 27) +
            "<int name=\"collisionLayer\">6</int><int name=\"collidesWith[0]\">2</int></PhysicsBody>"
            "<AISteering/><Buoyancy/><Shark/></Components></GameObject>");
    m_fluid = m_player->GetComponent<FluidControl>();
    for (int i = 0; i < 30; ++i) Frame();
  }
  ~GameplayWorld() {
    // The engine is torn down by hand while g_blockAllocator is still set. Left to the member
    // destructors, it would go after the pointer had been cleared.
    m_engine.reset();
    g_blockAllocator = nullptr;
  }
  void Frame() {
    Gameplay();
    Step();
  }
  // What the Factory's pass and the AI system do in a frame, the player gathering.
  void Gameplay() {
    m_factory->Update(Engine::kFixedStep);
    m_fluid->Gather();
    m_ai->Update(Engine::kFixedStep);
  }
  // Steps the physics world directly, without going through the engine's update, so that it can be
  // timed apart from Gameplay.
  void Step() { g_physics->GetWorld()->Step(Engine::kFixedStep); }
  size_t Held() const { return m_fluid->GetHeldCount(); }

 private:
  GameObject* Spawn(const std::string& xml) {
    // The counter gives each object of a world its own file name. It restarts at 0 in the next
    // world, which is fine because each file is removed once its object is created.
    const std::string path = (std::filesystem::temp_directory_path() / ("gameplay_bench_" + std::to_string(m_count++) + ".xml")).string();
    std::ofstream(path) << xml;
    GameObject* object = m_factory->CreateAndInitialize(path);
    std::filesystem::remove(path);
    return object;
  }

  // Declared before m_engine, so it is destroyed after it.
  BlockAllocator m_allocator;
  std::unique_ptr<Engine> m_engine;
  Factory* m_factory = nullptr;
  AISystem* m_ai = nullptr;
  GameObject* m_player = nullptr;
  FluidControl* m_fluid = nullptr;
  int m_count = 0;
};

void BM_GameplayFrame(benchmark::State& state) {
  GameplayWorld world;
  for (auto _ : state) {
    world.Gameplay();
    state.PauseTiming();
    world.Step();
    state.ResumeTiming();
  }
  // Read after the last iteration, to show how much water the player was carrying in the measured
  // frames.
  state.counters["held"] = static_cast<double>(world.Held());
}
BENCHMARK(BM_GameplayFrame)->Unit(benchmark::kMicrosecond);

void BM_PhysicsStepUnderIt(benchmark::State& state) {
  GameplayWorld world;
  for (auto _ : state) {
    state.PauseTiming();
    world.Gameplay();
    state.ResumeTiming();
    world.Step();
  }
}
BENCHMARK(BM_PhysicsStepUnderIt)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
