/*
 * Drives the player with scripted input in a running world and checks movement, animation,
 * jumping, death and what happens when parts are absent. Queue adds a key or mouse event, and
 * Frames then runs the world so that the event is taken and physics moves the body; the results
 * are read from the player's components. ControllerTest begins with a player already settled on
 * the floor. Tests that need a changed player or world use the plain world fixture, or one with
 * its own archetype folder, and spawn the player themselves.
 */
#include "game/Controller.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "game/FluidControl.h"
#include "graphics/Sprite.h"
#include "objects/Factory.h"
#include "objects/Transform.h"
#include "physics/CollisionQueries.h"
#include "physics/PhysicsBody.h"
#include "tests/gameplay/GameplayWorld.h"
#include "tests/gameplay/Objects.h"

namespace Tenvik {
namespace {

using namespace Testing;

// The player standing on a long static floor whose top is at y 128.
class ControllerTest : public GameplayWorld {
 protected:
  void SetUp() override {
    GameplayWorld::SetUp();
    ASSERT_TRUE(Spawn(FloorXml({2000, 64}, 2000, 64)));
    player = Spawn(PlayerXml({1000, 128 + 63}));
    ASSERT_NE(player, nullptr);
    controller = player->GetComponent<Controller>();
    body = player->GetComponent<PhysicsBody>("PhysicsBody");
    sprite = player->GetComponent<Sprite>();
    queries = player->GetComponent<CollisionQueries>("CollisionQueries");
    // Gives the player time to settle. Walking and jumping depend on ground contact, and a failed
    // assertion in SetUp keeps the test body from running.
    Frames(20);
    ASSERT_TRUE(queries->IsOnGround());
  }
  float X() const { return body->GetPosition().x; }

  GameObject* player = nullptr;
  Controller* controller = nullptr;
  PhysicsBody* body = nullptr;
  Sprite* sprite = nullptr;
  CollisionQueries* queries = nullptr;
};

TEST_F(ControllerTest, WalksBothWaysWithEitherKeyAndStopsAtOnceOnTheGround) {
  const float start = X();
  // A key stays down until its key_up, so one event covers all 30 frames.
  Queue("key_down D");
  Frames(30);
  EXPECT_GT(X(), start + 100);
  EXPECT_FALSE(sprite->GetHorizontalFlip());
  EXPECT_EQ(sprite->GetCurrentAnimation(), "player_walk");
  // Speed may pass kTopSpeed before the damping pulls it back. Dividing by the factor that
  // overspeed is multiplied by widens the limit accordingly, and 1 is slack.
  EXPECT_LE(std::fabs(body->GetVelocity().x), Controller::kTopSpeed / Controller::kOverspeedDamping + 1);
  Queue("key_up D");
  Frames(3);
  EXPECT_FLOAT_EQ(body->GetVelocity().x, 0);
  EXPECT_EQ(sprite->GetCurrentAnimation(), "player_idle");

  const float middle = X();
  // The arrow key here and the letter key above show that both sets are bound. A horizontal flip
  // means facing left.
  Queue("key_down Left");
  Frames(30);
  EXPECT_LT(X(), middle - 100);
  EXPECT_TRUE(sprite->GetHorizontalFlip());
  Queue("key_up Left");
  Frames(2);
}

TEST_F(ControllerTest, StandingStillBreathesThroughTheIdleFrames) {
  EXPECT_EQ(sprite->GetCurrentAnimation(), "player_idle");
  EXPECT_FALSE(sprite->IsFinished());
  // A set counts different frames, so an animation that is stuck would give 1 however long it
  // runs.
  std::set<int> shown;
  for (int i = 0; i < 60; ++i) {
    Frames(1);
    shown.insert(sprite->GetCurrentFrame());
  }
  EXPECT_GT(shown.size(), 4u);
}

// The two directions must cancel out, and the idle animation shows that neither one wins.
TEST_F(ControllerTest, LeftAndRightTogetherStandStill) {
  const float start = X();
  Queue("key_down A");
  Queue("key_down D");
  Frames(20);
  EXPECT_NEAR(X(), start, 1);
  EXPECT_EQ(sprite->GetCurrentAnimation(), "player_idle");
}

TEST_F(ControllerTest, JumpsOnlyFromTheGroundAndLands) {
  Queue("key_down W");
  Frames(2);
  EXPECT_TRUE(controller->IsJumping());
  EXPECT_GT(body->GetVelocity().y, 600);
  EXPECT_EQ(sprite->GetCurrentAnimation(), "player_jump");
  Queue("key_up W");
  Frames(1);
  // pressing again in the air does nothing
  const float rising = body->GetVelocity().y;
  // With no ground underfoot the press must add nothing, so gravity has to leave the speed lower
  // than the sample taken just before.
  Queue("key_down W");
  Frames(2);
  EXPECT_LT(body->GetVelocity().y, rising);
  Queue("key_up W");
  // the arc: top, fall, landing
  bool sawTop = false, sawFall = false;
  // Ends at the landing; the limit of 200 keeps a jump that never ends from hanging the test. The
  // animations are noted along the way because each is shown for only part of the arc.
  for (int frame = 0; frame < 200 && controller->IsJumping(); ++frame) {
    Frames(1);
    sawTop = sawTop || sprite->GetCurrentAnimation() == "player_jump_top";
    sawFall = sawFall || sprite->GetCurrentAnimation() == "player_fall";
  }
  EXPECT_TRUE(sawTop);
  EXPECT_TRUE(sawFall);
  EXPECT_FALSE(controller->IsJumping());
  EXPECT_TRUE(queries->IsOnGround());
}

TEST_F(ControllerTest, LettingGoOfJumpWhileRisingCutsTheRise) {
  Queue("key_down W");
  Frames(2);
  // Sampled while the key is still held. Two frames after the release less than half of it may be
  // left, which is how a short press makes a lower jump.
  const float full = body->GetVelocity().y;
  Queue("key_up W");
  Frames(2);
  EXPECT_LT(body->GetVelocity().y, full * 0.5f);
}

TEST_F(ControllerTest, OverTopSpeedTheRunSlowsByAFixedShareEachFrame) {
  body->SetVelocity(1000, 0);
  Queue("key_down D");
  Frames(2);
  // The limit is one damping of the starting 1000 plus one walking push, with 1 as slack.
  EXPECT_LT(body->GetVelocity().x, 1000 * Controller::kOverspeedDamping + Controller::kWalkImpulse + 1);
}

// Uses the plain world fixture because the XML has to be changed before the player is spawned.
TEST_F(GameplayWorld, APlayerWithoutItsWalkAnimationWalksAllTheSameAfterOneWarning) {
  ASSERT_TRUE(Spawn(FloorXml({2000, 64}, 2000, 64)));
  std::string xml = PlayerXml({1000, 128 + 63});
  const std::string walk = "<player_walk>player_walk</player_walk>";
  // If the tag is not found, erase throws on the npos position, so a change to the XML cannot
  // quietly turn this into a test of an ordinary player.
  xml.erase(xml.find(walk), walk.size());
  GameObject* player = Spawn(xml);
  ASSERT_NE(player, nullptr);
  Frames(20);
  // Created after the player has settled, so it counts only what walking reports.
  WarningRecorder warnings;
  const float start = player->GetComponent<PhysicsBody>("PhysicsBody")->GetPosition().x;
  Queue("key_down D");
  Frames(30);
  EXPECT_GT(player->GetComponent<PhysicsBody>("PhysicsBody")->GetPosition().x, start + 100);
  // The walk lasts 30 frames, so a warning per frame would show here. The text must name both the
  // object and the animation.
  ASSERT_EQ(warnings.Warnings().size(), 1u);
  EXPECT_NE(warnings.Warnings()[0].find("\"player\""), std::string::npos) << warnings.Warnings()[0];
  EXPECT_NE(warnings.Warnings()[0].find("\"player_walk\""), std::string::npos) << warnings.Warnings()[0];
  EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(ControllerTest, KilledOnceTheDeathBurstsIntoTwentyDropsAndHoldsThePlayer) {
  // Fluid is already present before the death, so the burst is measured as an increase.
  const size_t water = factory->GetObjectGroup("fluid").size();
  const Vec2 where = body->GetPosition();
  controller->Kill();
  // The second call must do nothing, or the group would grow by twice kDeathBurst.
  controller->Kill();
  EXPECT_TRUE(controller->IsDead());
  EXPECT_EQ(factory->GetObjectGroup("fluid").size(), water + Controller::kDeathBurst);
  // A held key must no longer move a dead player.
  Queue("key_down D");
  Frames(10);
  EXPECT_NEAR(body->GetPosition().x, where.x, 1);
  EXPECT_LT(player->GetComponent<Transform>()->scale.x, 0.5f);
}

TEST_F(GameplayWorld, APlayerMissingSomeOfItsPartsIsReportedOnceAndStillWalks) {
  ASSERT_TRUE(Spawn(FloorXml({2000, 64}, 2000, 64)));
  std::string xml = PlayerXml({1000, 128 + 63});
  for (const std::string& part : std::vector<std::string>{"<FluidControl/>", "<RideAnimal/>", "<SnapToDynamicGround/>"})
    xml.erase(xml.find(part), part.size());
  // Created before the spawn, because that is when the absent parts are reported.
  WarningRecorder warnings;
  GameObject* player = Spawn(xml);
  ASSERT_NE(player, nullptr);
  ASSERT_EQ(warnings.Warnings().size(), 1u);
  for (const char* part : {"FluidControl", "RideAnimal", "SnapToDynamicGround"})
    EXPECT_NE(warnings.Warnings()[0].find(part), std::string::npos) << warnings.Warnings()[0];
  // Sprite is still in the XML, so the single warning must list the absent parts and not every
  // part.
  EXPECT_EQ(warnings.Warnings()[0].find("Sprite"), std::string::npos) << warnings.Warnings()[0];
  Frames(20);
  const float start = player->GetComponent<PhysicsBody>("PhysicsBody")->GetPosition().x;
  Queue("key_down D");
  // The mouse button and the jump are tried besides walking, so that more of the controller runs
  // while the three parts are absent.
  Queue("mouse_down right");
  Frames(30);
  Queue("key_down W");
  Frames(5);
  EXPECT_GT(player->GetComponent<PhysicsBody>("PhysicsBody")->GetPosition().x, start + 100);
  EXPECT_TRUE(player->GetComponent<Controller>()->IsJumping());
  // Still the one warning from the spawn; using the player must not add another.
  EXPECT_EQ(warnings.Warnings().size(), 1u);
  EXPECT_TRUE(boxes.Boxes().empty());
}

// A game whose archetype folder lacks the water the player is made of and conjures.
class PlayerWithoutWaterArchetypes : public GameplayWorld {
 protected:
  void SetUp() override {
    // The folder has to be entered before the base SetUp prepares the world. Nothing is written
    // into it, so archetypes looked up there are not found.
    ownDirectories.emplace_back("Archetypes", archetypes.Path() + "/");
    GameplayWorld::SetUp();
    ASSERT_TRUE(Spawn(FloorXml({2000, 64}, 2000, 64)));
  }
  // Counts the boxes whose text contains the given name. The slash in front of the names matters:
  // without it "fluid_particle.xml" would also match a box about "ultimate_fluid_particle.xml".
  int BoxesNaming(const std::string& file) const {
    int count = 0;
    for (const auto& box : boxes.Boxes()) count += box.text.find(file) != std::string::npos;
    return count;
  }
  TempDir archetypes;
};

TEST_F(PlayerWithoutWaterArchetypes, DyingBurstsIntoNothingAfterOneReport) {
  GameObject* player = Spawn(PlayerXml({1000, 128 + 63}));
  ASSERT_NE(player, nullptr);
  // The report comes with the spawn, before anything dies. The same count at the end shows that
  // the burst does not repeat it for each drop.
  EXPECT_EQ(BoxesNaming("/fluid_particle.xml"), 1);
  Frames(10);
  const size_t water = factory->GetObjectGroup("fluid").size();
  auto* controller = player->GetComponent<Controller>();
  controller->Kill();
  Frames(30);
  EXPECT_TRUE(controller->IsDead());
  // Elsewhere a death adds kDeathBurst drops; here the count must not change, and the player must
  // still be marked dead and shrink.
  EXPECT_EQ(factory->GetObjectGroup("fluid").size(), water);
  EXPECT_LT(player->GetComponent<Transform>()->scale.x, 0.5f) << "the death goes on";
  EXPECT_EQ(BoxesNaming("/fluid_particle.xml"), 1);
}

TEST_F(PlayerWithoutWaterArchetypes, TheUltimatePowerConjuresNothingAfterOneReport) {
  GameObject* player = Spawn(PlayerXml({1000, 128 + 63}, true, true));
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(BoxesNaming("/ultimate_fluid_particle.xml"), 1);
  Frames(30);
  // The power has had 30 frames to work in. A report for each failed attempt would lift the count
  // below above 1.
  EXPECT_EQ(player->GetComponent<FluidControl>()->GetHeldCount(), 0u);
  EXPECT_EQ(factory->GetObjectGroup("fluid").size(), 0u);
  EXPECT_EQ(BoxesNaming("/ultimate_fluid_particle.xml"), 1);
}

}  // namespace
}  // namespace Tenvik
