#include <gtest/gtest.h>

#include <cmath>

#include "engine/BlockNew.h"
#include "engine/FatalError.h"
#include "graphics/Graphics.h"
#include "objects/Transform.h"
#include "physics/Buoyancy.h"
#include "physics/BuoyancySystem.h"
#include "physics/FluidParticleSettings.h"
#include "tests/physics/PhysicsFixture.h"

namespace Tenvik {
namespace {

using Testing::BodySpec;

class WorldStepTest : public Testing::PhysicsFixture {
 protected:
  // Inside the fixture this method hides the shape constant of the same name, which is why the
  // shape is written Tenvik::Particle.
  BodySpec Particle(Vec2 position, bool gravity = true) {
    BodySpec spec;
    spec.shape = Tenvik::Particle;
    spec.radius = 8;
    spec.position = position;
    spec.gravity = gravity;
    return spec;
  }
};

struct GravityCase {
  const char* what;
  int shape;
  float mass;
  float expected;
};

class GravityTest : public WorldStepTest, public ::testing::WithParamInterface<GravityCase> {};

// The body starts at rest at the origin, so its new position shows that the step moves it with the
// already changed velocity: -15 * 0.016 = -0.24 for a circle. The previous position keeps the
// starting point.
TEST_P(GravityTest, OneStepChangesTheVerticalVelocityBy) {
  BodySpec spec;
  spec.shape = GetParam().shape;
  spec.radius = 10;
  spec.mass = GetParam().mass;
  PhysicsBody& body = Body(Spawn("body", spec));
  World().Step(0.016f);
  EXPECT_FLOAT_EQ(body.GetVelocity().y, GetParam().expected);
  EXPECT_FLOAT_EQ(body.GetPosition().y, GetParam().expected * 0.016f);
  EXPECT_EQ(body.GetPreviousPosition(), Vec2(0, 0));
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, GravityTest,
    ::testing::Values(GravityCase{"circle of mass 0", Circle, 0, -15},
                      GravityCase{"circle of mass 4", Circle, 4, -15},
                      GravityCase{"polygon of mass 0", Polygon, 0, -20},
                      GravityCase{"polygon of mass 2", Polygon, 2, -10},
                      GravityCase{"particle of mass 5", Particle, 5, -12}),
    Testing::CaseName<GravityCase>);

TEST_F(WorldStepTest, BodiesWithoutGravityAndHeldParticlesDoNotFall) {
  BodySpec floating;
  floating.gravity = false;
  PhysicsBody& crate = Body(Spawn("crate", floating));
  auto* settings = BlockNew<FluidParticleSettings>();
  PhysicsBody& held = Body(SpawnWith("drop", Particle(Vec2(500, 0)), {settings}));
  settings->SetHeld(true);
  World().Step(0.016f);
  EXPECT_EQ(crate.GetVelocity(), Vec2(0, 0));
  EXPECT_EQ(held.GetVelocity(), Vec2(0, 0));
}

// The world remembers which settings a particle has; it follows the object's components as
// they come and go, and never reads settings that were freed.
TEST_F(WorldStepTest, AParticleIsHeldByTheSettingsItHasAtEachStep) {
  GameObject* drop = Spawn("drop", Particle(Vec2(0, 0)));
  PhysicsBody& body = Body(drop);
  auto* settings = BlockNew<FluidParticleSettings>();
  settings->SetHeld(true);
  drop->AddComponent(settings);
  World().Step(0.016f);
  EXPECT_EQ(body.GetVelocity().y, 0);  // held: no gravity
  drop->DestroyComponent(settings);
  World().Step(0.016f);
  EXPECT_EQ(body.GetVelocity().y, 0);  // destroyed, still there until the objects update
  UpdateObjects();                      // frees it
  World().Step(0.016f);
  EXPECT_FLOAT_EQ(body.GetVelocity().y, -12);
  auto* again = BlockNew<FluidParticleSettings>();
  again->SetHeld(true);
  drop->AddComponent(again);
  body.SetVelocity(0, 0);
  World().Step(0.016f);
  EXPECT_EQ(body.GetVelocity().y, 0);
}

// A particle whose object becomes the walking player during the collision passes (a listener
// gives it its ride component) is relaxed onto whole pixels in that same step.
TEST_F(WorldStepTest, AParticleThatBecomesTheWalkingPlayerMidStepIsRelaxedOntoWholePixels) {
  for (bool becomes : {false, true}) {
    // The tile's top is at -25 + 32 = 7 and the drop reaches down to 10.2 - 8 = 2.2, so they
    // overlap and the listener gets an event. The second drop is just under 8 away, and both start
    // off whole pixels.
    Tile(Vec2(0, -25));  // touches the player drop
    BodySpec spec = Particle(Vec2(0.3f, 10.2f), false);
    spec.collidesWith = {2};
    GameObject* player = Spawn("player", spec);
    Spawn("drop", Particle(Vec2(7.7f, 13.1f), false));
    Testing::EventRecorder recorder;
    recorder.Listen(player);
    // The first round leaves the component out as a control. In the second it is added once, at
    // the first event, while the step is running.
    recorder.onEvent = [&] {
      if (becomes && !player->GetComponent("RideAnimal"))
        player->AddComponent(BlockNew<Testing::NamedStub>("RideAnimal"));
    };
    World().Step(0.016f);
    const Vec2 at = Body(player).GetPosition();
    EXPECT_GT(recorder.records.size(), 0u);
    EXPECT_EQ(at.x == std::trunc(at.x) && at.y == std::trunc(at.y), becomes) << at.x << ", " << at.y;
    // The recorder must disconnect before it goes out of scope, and the world is emptied so that
    // the next round starts alone.
    recorder.Forget();
    factory->DestroyAll();
    UpdateObjects();
    World().Clear();
  }
}

TEST_F(WorldStepTest, ForcesMoveOnlyBodiesWithMass) {
  BodySpec massless, unit;
  massless.gravity = unit.gravity = false;
  unit.mass = 1;
  unit.position = Vec2(500, 0);
  PhysicsBody& a = Body(Spawn("a", massless));
  PhysicsBody& b = Body(Spawn("b", unit));
  a.AddForce(Vec2(100, 0));
  b.AddForce(Vec2(100, 0));
  // With mass 1 the force gives 100 * 0.016 / 1 = 1.6. The massless body gains nothing, yet the
  // step clears its force as well.
  World().Step(0.016f);
  EXPECT_EQ(a.GetVelocity().x, 0);
  EXPECT_FLOAT_EQ(b.GetVelocity().x, 1.6f);
  EXPECT_EQ(a.GetForce(), Vec2(0, 0));
  EXPECT_EQ(b.GetForce(), Vec2(0, 0));
}

TEST_F(WorldStepTest, WaterSlowsACrateButNeverThePlayer) {
  auto* buoyancy = new BuoyancySystem();
  engine.AddSystem(buoyancy);
  BodySpec spec;
  spec.gravity = false;
  auto* crateBuoyancy = BlockNew<Buoyancy>();
  auto* playerBuoyancy = BlockNew<Buoyancy>();
  PhysicsBody& crate = Body(SpawnWith("crate", spec, {crateBuoyancy}));
  spec.position = Vec2(1000, 0);
  PhysicsBody& player = Body(SpawnWith("player", spec, {playerBuoyancy}));
  // Still water (no gravity) around both.
  for (Vec2 at : {Vec2(0, 0), Vec2(1000, 0)}) Spawn("drop", Particle(at, false));
  crateBuoyancy->m_buoyantFactor = playerBuoyancy->m_buoyantFactor = 0;
  // Runs by hand before the step, so that both bodies are known to be in water by then. They
  // differ only in name and position.
  buoyancy->Update(0.016f);
  ASSERT_TRUE(crateBuoyancy->IsInWater());
  ASSERT_TRUE(playerBuoyancy->IsInWater());
  crate.SetVelocity(100, 0);
  player.SetVelocity(100, 0);
  World().Step(0.016f);
  EXPECT_FLOAT_EQ(crate.GetVelocity().x, 97);
  EXPECT_FLOAT_EQ(player.GetVelocity().x, 100);
}

TEST_F(WorldStepTest, CoincidentParticlesStayTogether) {
  PhysicsBody& a = Body(Spawn("drop", Particle(Vec2(0, 0), false)));
  PhysicsBody& b = Body(Spawn("drop", Particle(Vec2(0, 0), false)));
  World().Step(0.016f);
  // The pair exists although the positions are equal, and its distance is recorded as 1 instead of
  // 0.
  EXPECT_EQ(World().GetFluidPairCount(), 1u);
  EXPECT_EQ(World().GetFluidPairs()[0].distance, 1);
  EXPECT_EQ(a.GetPosition(), b.GetPosition());
}

// Dense water keeps every later neighbour in range (a deep pool's have up to 14); only water
// squeezed into a point meets the cap, and then the first ones in list order are kept.
TEST_F(WorldStepTest, AParticleRecordsItsLaterNeighboursInListOrderUpToTheCap) {
  const int cap = World().GetFluidParameters().maxNeighbours;
  for (int later : {8, 14, cap, cap + 8}) {
    for (int i = 0; i <= later; ++i) Spawn("drop", Particle(Vec2(static_cast<float>(i) * 0.5f, 0), false));
    World().Step(0.016f);
    const auto& particles = World().GetParticles();
    int firstParticlePairs = 0;
    for (unsigned int k = 0; k < World().GetFluidPairCount(); ++k) {
      const FluidPair& pair = World().GetFluidPairs()[k];
      if (pair.bodyA != particles[0]) continue;
      EXPECT_EQ(pair.bodyB, particles[static_cast<size_t>(++firstParticlePairs)]) << later;
    }
    EXPECT_EQ(firstParticlePairs, std::min(later, cap)) << later << " later neighbours";
    factory->DestroyAll();
    UpdateObjects();
  }
}

TEST_F(WorldStepTest, FluidPairsGrowPastTheirStartingSize) {
  // 40 x 40 particles 5 apart: far more than 5000 pairs.
  for (int i = 0; i < 1600; ++i)
    Spawn("drop", Particle(Vec2(static_cast<float>(i % 40) * 5, static_cast<float>(i / 40) * 5), false));
  // At six pairs for each particle there can be at most 1600 * 6 = 9600, so 5000 is within reach.
  World().Step(0.016f);
  EXPECT_GT(World().GetFluidPairCount(), 5000u);
  EXPECT_GE(World().GetFluidPairs().size(), World().GetFluidPairCount());
}

TEST_F(WorldStepTest, OffScreenMarkingStartsWithTheSecondStep) {
  Graphics graphics;  // not initialised: only its camera and screen size are used
  graphics.m_camera.MoveTo(0, 0);
  BodySpec near, far;
  near.gravity = far.gravity = false;
  far.position = Vec2(5000, 0);
  PhysicsBody& seen = Body(Spawn("near", near));
  PhysicsBody& unseen = Body(Spawn("far", far));
  World().Step(0.016f);
  EXPECT_FALSE(unseen.IsOffScreen());
  World().Step(0.016f);
  EXPECT_TRUE(unseen.IsOffScreen());
  EXPECT_FALSE(seen.IsOffScreen());
  // The edge of the view widened by 256 still counts as on screen.
  const float edge = graphics.GetVirtualWidth() * 0.5f + 256 + 32;
  // The default box is 64 wide, so with its centre here its left side lies exactly on the widened
  // edge.
  unseen.SetPosition(Vec2(edge, 0));
  unseen.Update(0);
  World().Step(0.016f);
  EXPECT_FALSE(unseen.IsOffScreen());
}

TEST(FrameCapTest, WaitsForTheRestOfTheFrameButNeverCatchesUp) {
  // A clock that moves 1 ms at every reading.
  auto clock = std::make_unique<Testing::SteppingClock>(1000000);
  // Taken before the move, which leaves clock null; the raw pointer still reaches the clock that
  // the engine now holds.
  Testing::SteppingClock* ticks = clock.get();
  Engine timed(std::move(clock));
  auto* capped = new Physics();
  timed.AddSystem(capped);
  timed.Initialize();
  const float start = timed.GetTime();
  capped->Update(0);
  EXPECT_GE(timed.GetTime() - start, 0.016f);
  EXPECT_LT(timed.GetTime() - start, 0.020f);
  // A frame that took a tenth of a second does not wait, and steps 0.016 s all the same.
  ticks->Advance(100000000);
  const int readsBefore = ticks->Reads();
  capped->Update(0);
  // Waiting out 16 ms at 1 ms a reading would take many more than three readings, so a low count
  // shows that no wait took place.
  EXPECT_LE(ticks->Reads() - readsBefore, 3);
  // While paused nothing waits.
  timed.SetPaused(true);
  const int readsPaused = ticks->Reads();
  capped->Update(0);
  EXPECT_LE(ticks->Reads() - readsPaused, 2);
}

TEST_F(WorldStepTest, AQuitDuringAStepEmptiesTheWorldOnlyAfterTheStep) {
  BodySpec spec;
  spec.collidesWith = {0};
  GameObject* a = Spawn("a", spec);
  // The boxes are 64 wide and 10 apart, so they overlap, and each event that object a gets calls
  // FatalError again while the step is running.
  spec.position = Vec2(10, 0);
  Spawn("b", spec);
  Testing::EventRecorder recorder;
  recorder.Listen(a);
  recorder.onEvent = [] { FatalError("stop"); };
  World().Step(0.016f);
  EXPECT_GT(recorder.Count("HandleManifolds"), 1);  // the step went on after the quit
  EXPECT_TRUE(World().GetDynamicBodies().empty());
  EXPECT_EQ(World().GetDynamicTree().GetRoot(), -1);
  // The recorder is a local and is destroyed before the fixture clears the event hub, so it has to
  // disconnect itself here.
  recorder.Forget();
}

}  // namespace
}  // namespace Tenvik
