// Dying restarts the level; doing it again and again must leave nothing behind.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "ai/AISystem.h"
#include "engine/BlockAllocator.h"
#include "engine/Engine.h"
#include "engine/Startup.h"
#include "flow/GameStateManager.h"
#include "game/Controller.h"
#include "game/EngineTypes.h"
#include "game/GameTypes.h"
#include "game/PlayerPhysicsHooks.h"
#include "game/StoryScenes.h"
#include "input/Input.h"
#include "objects/EventHub.h"
#include "objects/Factory.h"
#include "physics/BuoyancySystem.h"
#include "physics/Physics.h"
#include "physics/PhysicsWorld.h"
#include "tests/support/TestEnvironment.h"

namespace Tenvik {
namespace {

// The game's systems without graphics (nothing is looked at here), playing the shark level.
class RestartTest : public ::testing::Test {
 protected:
  // Groups, scenes, the start scene and the type tables are all in place before Initialize runs.
  // If an ASSERT fails here, the test body is skipped but TearDown still runs.
  void SetUp() override {
    engine = std::make_unique<Engine>();
    engine->SetFixedStep(true);
    RegisterResourceDirectories(*engine, Testing::SourceDir() + "/");
    engine->AddResourceDirectory("Saves", dir.Path() + "/");
    engine->AddSystem(new BuoyancySystem());
    manager = new GameStateManager();
    engine->AddSystem(manager);
    factory = new Factory();
    engine->AddSystem(factory);
    engine->AddSystem(new Input());
    engine->AddSystem(new Physics());
    engine->AddSystem(new AISystem());
    CreateObjectGroups(*factory);
    RegisterStoryScenes(*manager);
    ASSERT_TRUE(StartAtScene(*manager, "11_Sharks"));
    RegisterEngineTypes();
    RegisterGameTypes();
    InstallPlayerPhysicsHooks();
    ASSERT_TRUE(engine->Initialize());
  }
  // The hub is cleared only once the engine is gone, so nothing is left in it for the next test in
  // the same process.
  void TearDown() override {
    engine.reset();
    ClearEventHub();
  }
  // One update, then a wait while a load is under way but not finished, so that the number of
  // frames a test needs does not depend on the loader's speed. The 20-second limit is real time
  // and keeps a stuck load from hanging the run.
  void Frame() {
    engine->Update();
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (factory->IsLoading() && !factory->IsLoaded() && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::microseconds(100));
  }
  // Gives up silently after 1000 frames, so callers must check Player() themselves afterwards.
  void FramesUntilPlaying() {
    for (int i = 0; i < 1000 && (factory->IsLoading() || manager->IsTransitioning() || !Player()); ++i) Frame();
  }
  GameObject* Player() { return factory->FindObject("player"); }
  size_t ObjectCount() {
    size_t count = 0;
    for (auto& [name, group] : factory->CurrentTable()) count += group.size();
    return count;
  }
  size_t BodyCount() {
    PhysicsWorld* world = g_physics->GetWorld();
    return world->GetStaticBodies().size() + world->GetDynamicBodies().size() + world->GetParticles().size();
  }

  Testing::TempDir dir;
  Testing::MessageBoxRecorder boxes;
  std::unique_ptr<Engine> engine;
  GameStateManager* manager = nullptr;
  Factory* factory = nullptr;
};

TEST_F(RestartTest, TwentyDeathsInARowLeakNoObjectTemplateOrBody) {
  FramesUntilPlaying();
  ASSERT_NE(Player(), nullptr);
  // The counts are taken ten frames into play, and again ten frames into play after each restart,
  // so that levels of the same age are compared.
  for (int i = 0; i < 10; ++i) Frame();
  const size_t objects = ObjectCount(), bodies = BodyCount();
  const int chunks = g_blockAllocator ? g_blockAllocator->ChunkCount() : 0;
  for (int death = 0; death < 20; ++death) {
    GameObject* player = Player();
    ASSERT_NE(player, nullptr) << "death " << death;
    // The id is kept, not the pointer: a new player could be allocated at the old one's address
    // and look like the same object.
    const int id = player->GetId();
    player->GetComponent<Controller>()->Kill();
    // the death sequence, the fade out and the reload
    for (int i = 0; i < 60; ++i) Frame();
    FramesUntilPlaying();
    for (int i = 0; i < 10; ++i) Frame();
    ASSERT_TRUE(boxes.Boxes().empty()) << boxes.Boxes().front().text;
    ASSERT_NE(Player(), nullptr);
    EXPECT_NE(Player()->GetId(), id) << "the level was not restarted";
    EXPECT_EQ(ObjectCount(), objects) << "death " << death;
    EXPECT_EQ(BodyCount(), bodies) << "death " << death;
  }
  if (g_blockAllocator) {
    // The one extra chunk is allowed for all twenty deaths together, so a pool that grows with
    // each restart still fails.
    EXPECT_LE(g_blockAllocator->ChunkCount(), chunks + 1);
  }
}

}  // namespace
}  // namespace Tenvik
