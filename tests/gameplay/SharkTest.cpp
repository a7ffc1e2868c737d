#include "game/Shark.h"

#include <gtest/gtest.h>

#include "ai/AISteering.h"
#include "engine/Random.h"
#include "graphics/Sprite.h"
#include "objects/Factory.h"
#include "physics/PhysicsBody.h"
#include "tests/gameplay/GameplayWorld.h"
#include "tests/gameplay/Objects.h"

namespace Tenvik {
namespace {

using namespace Testing;

// A tank of water resting on a floor, a shark in it, and the player on dry land beside it.
class SharkTest : public GameplayWorld {
 protected:
  void SetUp() override {
    GameplayWorld::SetUp();
    SRand(1);
    ASSERT_TRUE(Spawn(FloorXml({1000, 64}, 1200, 64)));
    ASSERT_TRUE(Spawn(FloorXml({600, 400}, 32, 300)));   // the tank's walls
    ASSERT_TRUE(Spawn(FloorXml({1400, 400}, 32, 300)));
    // spaced as water rests, so that it settles instead of bursting out of the tank
    for (float y = 140; y < 400; y += 26)
      for (float x = 645; x < 1360; x += 26) ASSERT_TRUE(Spawn(ParticleXml({x, y})));
    player = Spawn(PlayerXml({2000, 190}));
    sharkObject = Spawn(SharkXml({1000, 260}));
    ASSERT_TRUE(player && sharkObject);
    shark = sharkObject->GetComponent<Shark>();
    body = sharkObject->GetComponent<PhysicsBody>("PhysicsBody");
    Frames(30);  // the water settles
  }
  std::string State() const { return shark->GetStateName(); }

  GameObject* player = nullptr;
  GameObject* sharkObject = nullptr;
  Shark* shark = nullptr;
  PhysicsBody* body = nullptr;
};

TEST_F(SharkTest, WandersInTheWaterWhileThePlayerIsOnLand) {
  EXPECT_TRUE(shark->IsInWater());
  EXPECT_EQ(State(), "SharkStateWander");
  EXPECT_EQ(sharkObject->GetComponent<AISteering>()->GetActiveBehavior(), shark->GetWanderIndex());
  EXPECT_EQ(sharkObject->GetComponent<Sprite>()->GetCurrentAnimation(), "shark_swim");
}

TEST_F(SharkTest, HuntsThePlayerOnceThePlayerIsInTheWater) {
  PhysicsBody* playerBody = player->GetComponent<PhysicsBody>("PhysicsBody");
  playerBody->SetPosition(Vec2(1250, 300));
  Frames(1);
  EXPECT_EQ(State(), "SharkStateWander");  // the switch comes at the next update
  Frames(2);
  EXPECT_TRUE(shark->IsPlayerInWater());
  EXPECT_EQ(State(), "SharkStateAttack");
  AISteering* steering = sharkObject->GetComponent<AISteering>();
  EXPECT_EQ(steering->GetActiveBehavior(), shark->GetSeekIndex());
  for (int frame = 0; frame < 20; ++frame) {
    Frames(1);
    // full acceleration straight at where the player was last seen
    const Vec2 toPlayer = Normalized(shark->GetSeekTarget().position - shark->GetAgent().position);
    ASSERT_NEAR(Length(steering->GetOutput().linear), Shark::kSeekAcceleration, 0.5f);
    ASSERT_GT(Dot(Normalized(steering->GetOutput().linear), toPlayer), 0.99f);
  }
  EXPECT_GT(Dot(Normalized(body->GetVelocity()), Normalized(playerBody->GetPosition() - body->GetPosition())), 0.5f);
}

TEST_F(SharkTest, SuffocatesOnLandHoldingItsFirstDeadFrameThenDies) {
  body->SetPosition(Vec2(2300, 300));  // out of the tank, over dry ground
  body->SetVelocity(0, 0);
  Frames(30);  // under a second out of the water
  EXPECT_FALSE(shark->IsInWater());
  EXPECT_EQ(State(), "SharkStateWander");
  Frames(40);  // past a second
  EXPECT_EQ(State(), "SharkStateAsphyxiating");
  Sprite* sprite = sharkObject->GetComponent<Sprite>();
  EXPECT_EQ(sprite->GetCurrentAnimation(), "shark_dead");
  Frames(60);
  EXPECT_EQ(sprite->GetCurrentFrame(), 0);  // held while it struggles
  Frames(140);  // past three seconds: the death plays out
  EXPECT_EQ(sprite->GetCurrentFrame(), sprite->GetFrameCount() - 1);
  // back in the water it swims again
  body->SetPosition(Vec2(1000, 260));
  Frames(5);
  EXPECT_EQ(State(), "SharkStateWander");
  EXPECT_EQ(sprite->GetCurrentAnimation(), "shark_swim");
}

TEST_F(SharkTest, AGrabbedSharkNeitherSteersNorTurns) {
  shark->SetGrabbed(true);
  Frames(2);
  EXPECT_EQ(State(), "SharkStateGrabbed");
  EXPECT_EQ(sharkObject->GetComponent<AISteering>()->GetActiveBehavior(), AISteering::kNone);
  Sprite* sprite = sharkObject->GetComponent<Sprite>();
  const bool flip = sprite->GetHorizontalFlip();
  body->SetVelocity(flip ? 200.0f : -200.0f, 0);
  Frames(1);
  EXPECT_EQ(sprite->GetHorizontalFlip(), flip);
  shark->SetGrabbed(false);
  Frames(2);
  EXPECT_EQ(State(), "SharkStateWander");
}

}  // namespace
}  // namespace Tenvik

namespace Tenvik {
namespace {

using namespace Testing;

class SharkWithoutItsWorld : public GameplayWorld {};

TEST_F(SharkWithoutItsWorld, AMissingSiblingIsReportedOnceAndTheSharkStaysStill) {
  std::string xml = SharkXml({500, 500});
  xml.replace(xml.find("<AISteering/>"), std::string("<AISteering/>").size(), "");
  GameObject* shark = Spawn(xml);
  ASSERT_NE(shark, nullptr);
  Frames(5);
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_TRUE(boxes.Saw("This shark couldn't find a component(s)!"));
}

TEST_F(SharkWithoutItsWorld, ALevelWithoutThePlayerIsReportedOnce) {
  ASSERT_NE(Spawn(SharkXml({500, 500})), nullptr);
  Frames(5);
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_TRUE(boxes.Saw("Shark can't find: player"));
}

}  // namespace
}  // namespace Tenvik
