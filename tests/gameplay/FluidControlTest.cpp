/*
 * Exercises gathering, holding, throwing and releasing water particles around a player at (1000,
 * 1000). Most tests spawn particles at chosen offsets, call FluidControl directly and read the
 * result from the held list, the bodies and the sprite colours. No test here runs a frame, so
 * positions and velocities are those the calls themselves left behind. Tests that throw must first
 * call PointMouseAt and SampleInput, because the throw is aimed at the sampled cursor.
 */
#include "game/FluidControl.h"

#include <gtest/gtest.h>

#include <cmath>

#include "graphics/Graphics.h"
#include "graphics/Sprite.h"
#include "input/Input.h"
#include "objects/Factory.h"
#include "objects/Transform.h"
#include "physics/FluidParticleSettings.h"
#include "physics/PhysicsBody.h"
#include "tests/gameplay/GameplayWorld.h"
#include "tests/gameplay/Objects.h"

namespace Tenvik {
namespace {

using Testing::ParticleXml;
using Testing::WaterCarrierXml;

class FluidControlTest : public Testing::GameplayWorld {
 protected:
  void SetUp() override {
    GameplayWorld::SetUp();
    player = Spawn(WaterCarrierXml({1000, 1000}));
    ASSERT_NE(player, nullptr);
    fluid = player->GetComponent<FluidControl>();
    ASSERT_NE(fluid, nullptr);
  }
  GameObject* Particle(Vec2 at) { return Spawn(ParticleXml(at)); }
  static bool IsHeld(GameObject* particle) {
    return particle->GetComponent<FluidParticleSettings>("FluidParticleSettings")->IsHeld();
  }
  static PhysicsBody* Body(GameObject* particle) { return particle->GetComponent<PhysicsBody>("PhysicsBody"); }

  GameObject* player = nullptr;
  FluidControl* fluid = nullptr;
};

// The radius is inclusive: a particle exactly 320 away is taken, one at 320.5 is not.
TEST_F(FluidControlTest, GathersWithinItsRadiusAndNoFurther) {
  GameObject* onTheEdge = Particle({1000 + 320, 1000});
  GameObject* beyond = Particle({1000, 1000 - 320.5f});
  fluid->Gather();
  EXPECT_TRUE(IsHeld(onTheEdge));
  EXPECT_FALSE(IsHeld(beyond));
  ASSERT_EQ(fluid->GetHeldCount(), 1u);
  // A held particle is weightless and tinted.
  EXPECT_FALSE(Body(onTheEdge)->IsAffectedByGravity());
  EXPECT_FLOAT_EQ(onTheEdge->GetComponent<Sprite>()->GetColor().g, 0.5f);
}

TEST_F(FluidControlTest, HoldsAtMostFiftyButKeepsPullingThem) {
  // The row runs from x = 900 to 1077 at y = 1100, at most about 141 from the player. All sixty
  // are within the radius, so only the cap can leave ten out.
  for (int i = 0; i < 60; ++i) Particle({900 + i * 3.0f, 1100});
  fluid->Gather();
  EXPECT_EQ(fluid->GetHeldCount(), FluidControl::kMaxHeld);
  fluid->Gather();
  EXPECT_EQ(fluid->GetHeldCount(), FluidControl::kMaxHeld);
  // The first fifty by id were taken.
  EXPECT_TRUE(IsHeld(fluid->GetHeld().front()));
  // The row starts 100 to the left of the player, so a pull on its first particle must show in x.
  const Vec2 near = Body(fluid->GetHeld().front())->GetVelocity();
  EXPECT_NE(near.x, 0);
}

// Offsets run from the particle to the player, and the mass is 1. The near one, 160 to the right,
// gets 10 - 160 = -150, so its old speed still counts. The far one, 200 to the left, gets 1.5 *
// 200 = 300, and its old 10 is gone. The switch between the two rules lies somewhere from 160 to
// 200.
TEST_F(FluidControlTest, NearParticlesArePulledByImpulseFarOnesGetTheirSpeedSet) {
  GameObject* near = Particle({1000 + 160, 1000});
  GameObject* far = Particle({1000 - 200, 1000});
  Body(near)->SetVelocity(10, 0);
  Body(far)->SetVelocity(10, 0);
  fluid->Gather();
  // velocity += offset / mass for the near one; 1.5 times the offset for the far one
  EXPECT_FLOAT_EQ(Body(near)->GetVelocity().x, 10 - 160);
  EXPECT_FLOAT_EQ(Body(far)->GetVelocity().x, 1.5f * 200);
}

TEST_F(FluidControlTest, ADestroyedParticleLeavesTheHeldSetKeepingTheOrder) {
  GameObject* a = Particle({1000, 1010});
  GameObject* b = Particle({1000, 1020});
  GameObject* c = Particle({1000, 1030});
  fluid->Gather();
  ASSERT_EQ(fluid->GetHeldCount(), 3u);
  // The held list stores plain pointers, so a destroyed particle has to leave it at once. The
  // others close the gap without being reordered: c moves from index 2 to 1.
  factory->DestroyObject(b);
  ASSERT_EQ(fluid->GetHeldCount(), 2u);
  EXPECT_EQ(fluid->GetHeld()[0], a);
  EXPECT_EQ(fluid->GetHeld()[1], c);
}

TEST_F(FluidControlTest, WithTwentyHeldOnlyOneWithinReachOfThePlayerIsThrown) {
  std::vector<GameObject*> held;
  for (int i = 0; i < 20; ++i) held.push_back(Particle({1000 + 40.0f + i, 1000}));
  fluid->Gather();
  PointMouseAt({1500, 1000});
  SampleInput();
  // Gathering took them at 40 to 59 from the player. Now all sit exactly 40 away, outside the
  // throwing reach of 32, and since no frame runs they stay there.
  for (GameObject* p : held) Body(p)->SetPosition(Vec2(1040, 1000));
  fluid->Throw();
  EXPECT_EQ(fluid->GetHeldCount(), 20u);  // nothing within 32 pixels
  // Only this one is now within reach, 10 from the player, so it must be the one thrown.
  Body(held[7])->SetPosition(Vec2(1010, 1000));
  fluid->Throw();
  EXPECT_EQ(fluid->GetHeldCount(), 19u);
  EXPECT_TRUE(held[7]->GetComponent<FluidParticleSettings>("FluidParticleSettings")->IsThrown());
}

struct ThrowCase {
  const char* what;
  Vec2 mouseOffset;  // from the particle
};

class FluidThrow : public FluidControlTest, public ::testing::WithParamInterface<ThrowCase> {};

// More than twenty held: the one nearest the mouse goes, straight towards the mouse, at full
// speed, in a camera that is zoomed and moved away from the origin.
TEST_P(FluidThrow, GoesTowardsTheMouseInTheWorld) {
  g_graphics->m_camera.SetZoom(0.75f);
  g_graphics->m_camera.MoveTo(1100, 900);
  // A 5 by 5 grid from (1000, 1000) to (1080, 1080), centred on (1040, 1040). For "right" the
  // mouse is at (1340, 1040), so the nearest particle is the one at (1080, 1040) and it should
  // leave with a velocity of about (1000, 0).
  for (int i = 0; i < 25; ++i) Particle({1000 + (i % 5) * 20.0f, 1000 + (i / 5) * 20.0f});
  fluid->Gather();
  ASSERT_EQ(fluid->GetHeldCount(), 25u);
  const Vec2 mouse = Vec2(1040, 1040) + GetParam().mouseOffset;
  PointMouseAt(mouse);
  SampleInput();
  std::vector<Vec2> before;
  for (GameObject* p : fluid->GetHeld()) before.push_back(p->GetComponent<Transform>()->pos);
  // A copy, because Throw changes the held list; the particle missing afterwards is the thrown
  // one.
  std::vector<GameObject*> heldBefore = fluid->GetHeld();
  fluid->Throw();
  ASSERT_EQ(fluid->GetHeldCount(), 24u);
  GameObject* thrown = nullptr;
  for (GameObject* p : heldBefore)
    if (std::find(fluid->GetHeld().begin(), fluid->GetHeld().end(), p) == fluid->GetHeld().end()) thrown = p;
  ASSERT_NE(thrown, nullptr);
  const Vec2 from = thrown->GetComponent<Transform>()->pos;
  // Aimed at the cursor position the input reports rather than at the requested one, so pixel
  // rounding does not spoil the exact comparison. The looser direction check below, with a cosine
  // above 0.98 or roughly 11 degrees, allows for that rounding.
  const Vec2 expected = Normalized(input->GetCursorWorld() - from) * 1000;
  const Vec2 velocity = Body(thrown)->GetVelocity();
  EXPECT_NEAR(velocity.x, expected.x, 1);
  EXPECT_NEAR(velocity.y, expected.y, 1);
  // and roughly the way the case says
  EXPECT_GT(Dot(Normalized(velocity), Normalized(GetParam().mouseOffset)), 0.98f);
  EXPECT_TRUE(Body(thrown)->IsAffectedByGravity());
  // Green is 0.5 while held and 1 once thrown; a particle let go by ReleaseAll ends at 0 instead.
  EXPECT_FLOAT_EQ(thrown->GetComponent<Sprite>()->GetColor().g, 1);
}

INSTANTIATE_TEST_SUITE_P(Directions, FluidThrow,
                         ::testing::Values(ThrowCase{"right", {300, 0}}, ThrowCase{"left", {-300, 0}},
                                           ThrowCase{"above", {0, 250}}, ThrowCase{"below", {0, -250}}),
                         Testing::CaseName<ThrowCase>);

TEST_F(FluidControlTest, TheUltimateGatherConjuresOneParticleAFrameNearThePlayerUpToFifty) {
  const size_t before = factory->GetObjectGroup("fluid").size();
  fluid->UltimateGather();
  ASSERT_EQ(fluid->GetHeldCount(), 1u);
  EXPECT_EQ(factory->GetObjectGroup("fluid").size(), before + 1);
  const Vec2 at = fluid->GetHeld()[0]->GetComponent<Transform>()->pos;
  // The extra 0.01 allows for float rounding at the very edge of the radius.
  EXPECT_LE(Length(at - Vec2(1000, 1000)), 320.01f);
  // With the call above this makes 71 calls, yet the fluid group grows by only fifty: at the cap,
  // no more particles are created.
  for (int i = 0; i < 70; ++i) fluid->UltimateGather();
  EXPECT_EQ(fluid->GetHeldCount(), FluidControl::kMaxHeld);
  EXPECT_EQ(factory->GetObjectGroup("fluid").size(), before + FluidControl::kMaxHeld);
}

TEST_F(FluidControlTest, ReleasingLetsEveryParticleFallAgain) {
  GameObject* a = Particle({1000, 1010});
  fluid->Gather();
  fluid->ReleaseAll();
  EXPECT_EQ(fluid->GetHeldCount(), 0u);
  EXPECT_FALSE(IsHeld(a));
  EXPECT_TRUE(Body(a)->IsAffectedByGravity());
  EXPECT_FLOAT_EQ(a->GetComponent<Sprite>()->GetColor().b, 1);
  EXPECT_FLOAT_EQ(a->GetComponent<Sprite>()->GetColor().g, 0);
}

}  // namespace
}  // namespace Tenvik
