/*
 * Checks that health counts down and stops at zero, and that reaching zero raises the Death
 * signal. The fixture builds a creature from HealthStat and PlayerDeath without running engine
 * frames; tests call the object's Update by hand and read how often the counter was signalled.
 * Signal connections are global, so TearDown clears them.
 */
#include "game/HealthStat.h"

#include <gtest/gtest.h>

#include "engine/BlockNew.h"
#include "engine/Engine.h"
#include "game/PlayerDeath.h"
#include "objects/EventHandler.h"
#include "objects/EventHub.h"
#include "objects/Factory.h"
#include "tests/support/TestEnvironment.h"

namespace Tenvik {
namespace {

// Counts whatever event it receives, ignoring name and data; Creature connects it to Death alone.
struct SignalCounter : EventHandler {
  void HandleEvent(const std::string&, void*) override { ++count; }
  int count = 0;
};

class HealthStatTest : public ::testing::Test {
 protected:
  void TearDown() override { ClearEventHub(); }
  GameObject* Creature(int maxHealth) {
    GameObject* object = factory.NewObject();
    object->m_name = "king_crab";
    auto* health = BlockNew<HealthStat>();
    health->m_maxHealth = maxHealth;
    object->AddComponent(health);
    object->AddComponent(BlockNew<PlayerDeath>());
    factory.AddObject(object, false);
    object->Initialize();
    ConnectSignal(object->GetId(), "Death", &counter, "count");
    return object;
  }

  Testing::MessageBoxRecorder boxes;
  Engine engine;
  Factory factory;
  SignalCounter counter;
};

TEST_F(HealthStatTest, DamageCountsDownToZeroAndNoFurther) {
  GameObject* crab = Creature(5);
  auto* health = crab->GetComponent<HealthStat>();
  EXPECT_EQ(health->GetHealth(), 5);
  health->Damage(2);
  EXPECT_EQ(health->GetHealth(), 3);
  crab->Update(0.016f);
  EXPECT_EQ(counter.count, 0);
  // Ten is more than the three left, so the result must stop at 0 and not become -7.
  health->Damage(10);
  EXPECT_EQ(health->GetHealth(), 0);
}

TEST_F(HealthStatTest, AtZeroDeathIsAnnouncedEveryFrame) {
  GameObject* crab = Creature(0);
  for (int frame = 1; frame <= 4; ++frame) {
    crab->Update(0.016f);
    EXPECT_EQ(counter.count, frame);
  }
}

TEST_F(HealthStatTest, PlayerDeathListensToItsOwnObjectUntilDestroyed) {
  GameObject* crab = Creature(0);
  // Both PlayerDeath and the test's counter are connected by now, so destroying the component must
  // remove exactly one connection.
  const size_t withListener = SignalConnectionCount();
  crab->GetComponent<PlayerDeath>()->Destroy();
  EXPECT_EQ(SignalConnectionCount(), withListener - 1);
  crab->Update(0.016f);
  EXPECT_EQ(counter.count, 1);  // the test's own listener still hears it
}

}  // namespace
}  // namespace Tenvik
