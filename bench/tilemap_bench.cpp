// Loading a level's tile map: decoding the file and making one object per open cell, each with
// its body filed in the physics world, from the game's own resources (run from the repository
// root).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/BlockAllocator.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Startup.h"
#include "game/EngineTypes.h"
#include "objects/Factory.h"
#include "platform/MessageBox.h"
#include "physics/Physics.h"
#include "physics/PhysicsWorld.h"
#include "world/TileMap.h"

namespace {

using namespace Tenvik;

void LoadLevelMap(benchmark::State& state, const std::string& level) {
  BlockAllocator allocator;
  g_blockAllocator = &allocator;
  Platform::SetMessageBoxesShown(false);
  SetLogSink([](const std::string&) {});  // components not linked here are skipped quietly
  RegisterEngineTypes();
  {
    Engine engine;
    RegisterResourceDirectories(engine);
    auto* factory = new Factory();
    engine.AddSystem(factory);
    // Every tile has a body: the physics world files them as they initialise.
    auto* physics = new Physics();
    engine.AddSystem(physics);
    physics->Initialize();
    factory->CreateObjectGroup("tiles");
    std::size_t tiles = 0, bodies = 0;
    for (auto _ : state) {
      TileMap map;
      map.m_name = level;
      map.Initialize();
      tiles = factory->GetObjectGroup("tiles").size();
      bodies = physics->GetWorld()->GetStaticBodies().size();
      state.PauseTiming();
      factory->DestroyAll();
      state.ResumeTiming();
    }
    state.counters["tiles"] = static_cast<double>(tiles);
    state.counters["bodies"] = static_cast<double>(bodies);
  }
  SetLogSink(nullptr);
  g_blockAllocator = nullptr;
}

BENCHMARK_CAPTURE(LoadLevelMap, SharkEscape, std::string("16_SharkEscape"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LoadLevelMap, StoryKid, std::string("06_StoryKid"))->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
