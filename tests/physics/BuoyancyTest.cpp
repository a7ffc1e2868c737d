/*
 * Puts a crate among water particles, runs the buoyancy system by hand for a step and reads the
 * lift and push it computed. The fixture adds the system on construction, so it is there before a
 * crate or drop is spawned. Because the system is updated directly instead of through whole
 * frames, tests that move the crate call its Update(0) first, so that its bounds follow.
 */
#include <gtest/gtest.h>

#include "engine/BlockNew.h"
#include "objects/Transform.h"
#include "physics/Buoyancy.h"
#include "physics/BuoyancySystem.h"
#include "physics/FluidParticleSettings.h"
#include "tests/physics/PhysicsFixture.h"

namespace Tenvik {
namespace {

using Testing::BodySpec;

class BuoyancyTest : public Testing::PhysicsFixture {
 protected:
  BuoyancyTest() {
    system = new BuoyancySystem();
    engine.AddSystem(system);
  }
  Buoyancy* Crate(Vec2 at) {
    BodySpec spec;
    spec.position = at;
    // Gravity is off so that the force read from the crate afterwards comes from the water alone.
    spec.gravity = false;
    spec.mass = 1;
    auto* buoyancy = BlockNew<Buoyancy>();
    crate = &Body(SpawnWith("crate", spec, {buoyancy}));
    return buoyancy;
  }
  // Returns the settings rather than the body, so a test can mark the drop as held or thrown.
  FluidParticleSettings* Drop(Vec2 at, Vec2 velocity = Vec2()) {
    BodySpec spec;
    spec.shape = Particle;
    spec.radius = 8;
    spec.position = at;
    spec.gravity = false;
    auto* settings = BlockNew<FluidParticleSettings>();
    PhysicsBody& body = Body(SpawnWith("drop", spec, {settings}));
    body.SetVelocity(velocity);
    return settings;
  }
  BuoyancySystem* system = nullptr;
  PhysicsBody* crate = nullptr;
};

TEST_F(BuoyancyTest, TenStillParticlesLiftACrateBy512) {
  Buoyancy* buoyancy = Crate(Vec2(0, 0));
  // The drops sit from x = -20 to 16, all within the crate's default half width of 32.
  for (int i = 0; i < 10; ++i) Drop(Vec2(i * 4.0f - 20, 0));
  system->Update(0.016f);
  EXPECT_TRUE(buoyancy->IsInWater());
  // One drop gives 51.2, as the single-drop tests below show, so ten give 512.
  EXPECT_FLOAT_EQ(buoyancy->GetBuoyantForce().y, 512);
  EXPECT_EQ(buoyancy->GetPushForce(), Vec2(0, 0));
  EXPECT_FLOAT_EQ(crate->GetForce().y, 512);
}

TEST_F(BuoyancyTest, WaterNeverPushesTowardsThePlayer) {
  BodySpec player;
  player.position = Vec2(1000, 0);
  player.gravity = false;
  Spawn("player", player);
  Buoyancy* buoyancy = Crate(Vec2(0, 0));  // left of the player
  for (int i = 0; i < 10; ++i) Drop(Vec2(i * 4.0f - 20, 0), Vec2(300, 0));
  system->Update(0.016f);
  EXPECT_EQ(buoyancy->GetPushForce(), Vec2(0, 0));  // mean (300, 0) with its x dropped
}

TEST_F(BuoyancyTest, WaterPushesAwayFromThePlayerUpToItsCap) {
  BodySpec player;
  player.position = Vec2(-1000, 0);
  player.gravity = false;
  Spawn("player", player);
  Buoyancy* buoyancy = Crate(Vec2(0, 0));
  for (int i = 0; i < 10; ++i) Drop(Vec2(i * 4.0f - 20, 0), Vec2(300, 0));
  system->Update(0.016f);
  // drag = 25.6 x 0.5 x 6^2 = 460.8, capped at 60
  EXPECT_FLOAT_EQ(buoyancy->GetPushForce().x, 60);
  EXPECT_FLOAT_EQ(buoyancy->GetPushForce().y, 0);
}

TEST_F(BuoyancyTest, OnlyThrownWaterCountsForBulletsAndPushesFlat) {
  Buoyancy* buoyancy = Crate(Vec2(0, 0));
  buoyancy->m_affectedOnlyByBullets = true;
  // Neither a held drop nor an ordinary one counts in this mode, so the crate stays dry until the
  // thrown one arrives.
  Drop(Vec2(0, 0), Vec2(50, 50))->SetHeld(true);
  Drop(Vec2(4, 0), Vec2(50, 50));
  system->Update(0.016f);
  EXPECT_FALSE(buoyancy->IsInWater());
  Drop(Vec2(8, 0), Vec2(50, 50))->SetThrown(true);
  system->Update(0.016f);
  EXPECT_TRUE(buoyancy->IsInWater());
  // The lift is that of a single particle although three overlap the crate.
  EXPECT_FLOAT_EQ(buoyancy->GetBuoyantForce().y, 51.2f);
  EXPECT_GT(buoyancy->GetPushForce().x, 0);
  EXPECT_EQ(buoyancy->GetPushForce().y, 0);
}

TEST_F(BuoyancyTest, LeavingTheWaterKeepsTheForcesButAppliesNone) {
  Buoyancy* buoyancy = Crate(Vec2(0, 0));
  Drop(Vec2(0, 0));
  system->Update(0.016f);
  // Clears what the first step applied, so the final check sees only what the second step adds.
  crate->SetForce(Vec2());
  // The crate's left edge is now at 468, far from the drop, which ends at 8.
  crate->SetPosition(Vec2(500, 0));
  crate->Update(0);
  system->Update(0.016f);
  EXPECT_FALSE(buoyancy->IsInWater());
  EXPECT_FLOAT_EQ(buoyancy->GetBuoyantForce().y, 51.2f);
  EXPECT_EQ(crate->GetForce(), Vec2(0, 0));
}

TEST_F(BuoyancyTest, SwitchedOffItKeepsItsLastWaterState) {
  Buoyancy* buoyancy = Crate(Vec2(0, 0));
  Drop(Vec2(0, 0));
  system->Update(0.016f);
  // Once switched off, the component is no longer refreshed, so the flag stays true even though
  // the crate has moved away.
  buoyancy->m_on = false;
  crate->SetPosition(Vec2(500, 0));
  crate->Update(0);
  system->Update(0.016f);
  EXPECT_TRUE(buoyancy->IsInWater());
}

TEST_F(BuoyancyTest, GravityIsReadOnlyAtTheFirstComputation) {
  Buoyancy* buoyancy = Crate(Vec2(0, 0));
  Drop(Vec2(0, 0));
  system->Update(0.016f);
  // If gravity were read again at each step, the lift would change here; the value from the first
  // step must stay in use.
  World().SetGravity(-40);
  system->Update(0.016f);
  EXPECT_FLOAT_EQ(buoyancy->GetBuoyantForce().y, 51.2f);
}

TEST_F(BuoyancyTest, SystemForgetsADestroyedComponent) {
  Crate(Vec2(0, 0));
  ASSERT_EQ(system->GetComponents().size(), 1u);
  // The system must drop its entry when the object goes, or its next update would follow a
  // dangling pointer.
  factory->DestroyAll();
  EXPECT_TRUE(system->GetComponents().empty());
}

}  // namespace
}  // namespace Tenvik
