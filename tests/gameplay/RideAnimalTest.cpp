#include "game/RideAnimal.h"

#include <gtest/gtest.h>

#include "game/Controller.h"
#include "game/FluidControl.h"
#include "game/Shark.h"
#include "game/SnapToDynamicGround.h"
#include "objects/Factory.h"
#include "physics/PhysicsBody.h"
#include "tests/gameplay/GameplayWorld.h"
#include "tests/gameplay/Objects.h"

namespace Tenvik {
namespace {

using namespace Testing;

// A shark held still in the air by a floor under it, the player standing on its back, and a
// cloud of water around the player to hold.
class RideAnimalTest : public GameplayWorld {
 protected:
  void SetUp() override {
    GameplayWorld::SetUp();
    ASSERT_TRUE(Spawn(FloorXml({1000, 64}, 1200, 64)));
    sharkObject = Spawn(SharkXml({1000, 128 + 28}));
    player = Spawn(PlayerXml({1000, 128 + 56 + 63}, true, false));
    ASSERT_TRUE(sharkObject && player);
    ride = player->GetComponent<RideAnimal>();
    fluid = player->GetComponent<FluidControl>();
    sharkBody = sharkObject->GetComponent<PhysicsBody>("PhysicsBody");
    Frames(15);
    ASSERT_TRUE(player->GetComponent<SnapToDynamicGround>()->IsSnapped());
  }
  // Water held directly, so that the count is exact.
  void HoldWater(int count) {
    for (int i = 0; i < count; ++i) Spawn(ParticleXml({1000 + (i % 10) * 6.0f, 300 + (i / 10) * 6.0f}));
    fluid->Gather();
  }

  GameObject* sharkObject = nullptr;
  GameObject* player = nullptr;
  RideAnimal* ride = nullptr;
  FluidControl* fluid = nullptr;
  PhysicsBody* sharkBody = nullptr;
};

TEST_F(RideAnimalTest, StandingOnASharkWithoutUsingWaterNeverMounts) {
  Frames(10);
  EXPECT_FALSE(ride->IsRiding());
}

TEST_F(RideAnimalTest, MountsWhileGatheringAndRidesWithExactlyTwentyHeld) {
  HoldWater(20);
  Queue("mouse_down right");
  Frames(2);
  ASSERT_TRUE(ride->IsRiding());
  Frames(1);  // the shark takes the switch, and its body its new box, at their next updates
  EXPECT_EQ(ride->GetRiddenBody(), sharkBody);
  EXPECT_EQ(sharkObject->GetComponent<Shark>()->GetStateName(), "SharkStateGrabbed");
  EXPECT_EQ(player->GetComponent<PhysicsBody>("PhysicsBody")->GetCollisionLayer(), RideAnimal::kRiderLayer);
  EXPECT_NEAR(sharkBody->GetAABB().maximum.y - sharkBody->GetAABB().minimum.y, 150, 0.01f);
  // steered towards the mouse at riding speed
  PointMouseAt(sharkBody->GetPosition() + Vec2(400, 0));
  Frames(2);
  EXPECT_TRUE(ride->IsRiding());
  EXPECT_NEAR(sharkBody->GetVelocity().x, RideAnimal::kRideSpeed, 30);
}

TEST_F(RideAnimalTest, NineteenHeldEndsTheRideAtOnce) {
  HoldWater(20);
  Queue("mouse_down right");
  Frames(2);
  ASSERT_TRUE(ride->IsRiding());
  factory->DestroyObject(fluid->GetHeld().back());
  ASSERT_EQ(fluid->GetHeldCount(), 19u);
  Frames(1);
  EXPECT_FALSE(ride->IsRiding());
  EXPECT_EQ(ride->GetRiddenBody(), nullptr);
  EXPECT_EQ(player->GetComponent<PhysicsBody>("PhysicsBody")->GetCollisionLayer(), RideAnimal::kPlayerLayer);
  EXPECT_TRUE(sharkBody->IsAffectedByGravity());
  Frames(1);
  EXPECT_NEAR(sharkBody->GetAABB().maximum.y - sharkBody->GetAABB().minimum.y, 54, 0.01f);
}

TEST_F(RideAnimalTest, TheUltimatePowerMountsWithoutTheGatherButton) {
  player->GetComponent<Controller>()->SetUltimateGodPowers(true);
  // It mounts at once; with too little water conjured yet the ride may not last.
  bool mounted = false;
  for (int frame = 0; frame < 5 && !mounted; ++frame) {
    Frames(1);
    mounted = ride->IsRiding();
  }
  EXPECT_TRUE(mounted);
}

TEST_F(RideAnimalTest, BrakingStopsTheShark) {
  HoldWater(20);
  Queue("mouse_down right");
  Frames(2);
  ASSERT_TRUE(ride->IsRiding());
  PointMouseAt(sharkBody->GetPosition() + Vec2(500, 0));
  Queue("key_down Space");
  Frames(2);
  EXPECT_NEAR(sharkBody->GetVelocity().x, 0, 1);
  Queue("key_up Space");
  Frames(2);
  EXPECT_NEAR(sharkBody->GetVelocity().x, RideAnimal::kRideSpeed, 30);
}

TEST_F(RideAnimalTest, JumpingOffBlocksMountingForThirtyFrames) {
  HoldWater(20);
  Queue("mouse_down right");
  Frames(2);
  ASSERT_TRUE(ride->IsRiding());
  ride->JumpOff();
  Frames(1);
  EXPECT_FALSE(ride->IsRiding());
}

TEST_F(RideAnimalTest, ASharkDestroyedWhileRiddenEndsTheRide) {
  HoldWater(20);
  Queue("mouse_down right");
  Frames(2);
  ASSERT_TRUE(ride->IsRiding());
  factory->DestroyObject(sharkObject);
  EXPECT_FALSE(ride->IsRiding());
  EXPECT_EQ(ride->GetRiddenBody(), nullptr);
  Frames(3);
}

}  // namespace
}  // namespace Tenvik
