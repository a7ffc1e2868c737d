#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "physics/NarrowPhase.h"
#include "tests/physics/PhysicsFixture.h"

namespace Tenvik {
namespace {

using Testing::BodySpec;

// Floor tiles (layer 2) 64 wide: the left one spans x 704..768, the right one 768..832, y 0..64.
const Vec2 kLeftTile(736, 32);
const Vec2 kRightTile(800, 32);
const float kSeamX = 768;
const float kFloorTop = 64;

BodySpec Drop(Vec2 position) {
  BodySpec spec;
  spec.shape = Particle;
  spec.radius = 8;
  spec.position = position;
  spec.collidesWith = {2};
  return spec;
}

class TileSeamTest : public Testing::PhysicsFixture {
 protected:
  // The push the tile gives the body: against the normal, which points from the body into it.
  static Vec2 Push(PhysicsBody& body, GameObject* tile) {
    const Manifold m = NarrowPhase({&body, &Body(tile)});
    EXPECT_TRUE(m.hasContact);
    return -m.normal;
  }
};

// A particle 10 units deep in the floor, around the seam: each tile pushes it up, none out
// through the face the tiles share.
class SeamPushTest : public TileSeamTest, public ::testing::WithParamInterface<float> {};

TEST_P(SeamPushTest, BothTilesPushADeepParticleUpNotThroughTheSeam) {
  GameObject* left = Tile(kLeftTile);
  GameObject* right = Tile(kRightTile);
  PhysicsBody& drop = Body(Spawn("drop", Drop(Vec2(kSeamX + GetParam(), kFloorTop - 10))));
  for (GameObject* tile : {left, right}) {
    const Vec2 push = Push(drop, tile);
    EXPECT_GT(push.y, 0.5f) << "tile at " << Body(tile).GetPosition().x;
  }
}

INSTANTIATE_TEST_SUITE_P(AcrossTheSeam, SeamPushTest, ::testing::Values(-8.f, -4.f, 0.f, 4.f, 8.f));

TEST_F(TileSeamTest, ExactlyOverTheSeamTheTileItStandsOnPushesStraightUp) {
  Tile(kLeftTile);
  GameObject* right = Tile(kRightTile);
  PhysicsBody& drop = Body(Spawn("drop", Drop(Vec2(kSeamX, kFloorTop - 10))));
  const Manifold m = NarrowPhase({&drop, &Body(right)});
  ASSERT_TRUE(m.hasContact);
  EXPECT_EQ(m.normal, Vec2(0, -1));
  EXPECT_FLOAT_EQ(m.penetration, 18);
}

TEST_F(TileSeamTest, AParticleHeldDownOverTheSeamStaysOnTheFloor) {
  Tile(kLeftTile);
  Tile(kRightTile);
  PhysicsBody& drop = Body(Spawn("drop", Drop(Vec2(kSeamX, kFloorTop - 10))));
  for (int frame = 0; frame < 60; ++frame) {
    drop.SetVelocity(0, -300);  // the weight of the water above, every step
    Frame();
    ASSERT_GT(drop.GetPosition().y, kFloorTop) << "frame " << frame;
  }
}

// Without a neighbour the side face is an outer face: the particle leaves through it as before.
struct LoneCase {
  std::string name;
  Vec2 tile;
  Vec2 push;
};

class LoneTileTest : public TileSeamTest, public ::testing::WithParamInterface<LoneCase> {};

TEST_P(LoneTileTest, ALoneTilePushesTheParticleOutSideways) {
  GameObject* tile = Tile(GetParam().tile);
  PhysicsBody& drop = Body(Spawn("drop", Drop(Vec2(kSeamX, kFloorTop - 10))));
  const Manifold m = NarrowPhase({&drop, &Body(tile)});
  ASSERT_TRUE(m.hasContact);
  EXPECT_EQ(-m.normal, GetParam().push);
  EXPECT_FLOAT_EQ(m.penetration, 8);
}

INSTANTIATE_TEST_SUITE_P(
    Tiles, LoneTileTest,
    ::testing::Values(LoneCase{"left", kLeftTile, Vec2(1, 0)}, LoneCase{"right", kRightTile, Vec2(-1, 0)}),
    [](const auto& info) { return info.param.name; });

TEST_F(TileSeamTest, RemovingTheNeighbourMakesTheSharedFaceOuterAgain) {
  GameObject* left = Tile(kLeftTile);
  GameObject* right = Tile(kRightTile);
  PhysicsBody& drop = Body(Spawn("drop", Drop(Vec2(kSeamX, kFloorTop - 10))));
  factory->DestroyObject(left);
  EXPECT_EQ(Push(drop, right), Vec2(-1, 0));
}

TEST_F(TileSeamTest, ANeighbourOnAnotherLayerLeavesTheFaceOuter) {
  Tile(kLeftTile, 3);
  GameObject* right = Tile(kRightTile);
  PhysicsBody& drop = Body(Spawn("drop", Drop(Vec2(kSeamX, kFloorTop - 10))));
  EXPECT_EQ(Push(drop, right), Vec2(-1, 0));
}

// Bodies other than water meet the tiles exactly as without the neighbour.
struct OtherBodyCase {
  std::string name;
  int shape;
  float radius;
};

class OtherBodySeamTest : public TileSeamTest,
                          public ::testing::WithParamInterface<OtherBodyCase> {};

TEST_P(OtherBodySeamTest, ANeighbourChangesNothingForBodiesOtherThanWater) {
  BodySpec spec;
  spec.shape = GetParam().shape;
  spec.radius = GetParam().radius;
  spec.gravity = false;
  spec.collidesWith = {2};
  spec.vertices = {{-8, 8}, {8, 8}, {8, -8}, {-8, -8}};
  spec.position = Vec2(kSeamX, kFloorTop - 10);
  PhysicsBody& body = Body(Spawn("crate", spec));
  GameObject* right = Tile(kRightTile);
  UpdateObjects();
  const Manifold alone = NarrowPhase({&body, &Body(right)});
  GameObject* left = Tile(kLeftTile);
  ASSERT_NE(Body(left).GetInnerFaces(), 0u);  // the seam is there, and water would feel it
  const Manifold beside = NarrowPhase({&body, &Body(right)});
  ASSERT_TRUE(alone.hasContact);
  EXPECT_EQ(beside.hasContact, alone.hasContact);
  EXPECT_EQ(beside.normal, alone.normal);
  EXPECT_EQ(beside.penetration, alone.penetration);
  EXPECT_EQ(beside.bodyA, alone.bodyA);
}

INSTANTIATE_TEST_SUITE_P(Bodies, OtherBodySeamTest,
                         ::testing::Values(OtherBodyCase{"circle", Circle, 8},
                                           OtherBodyCase{"box", Polygon, 0}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace Tenvik
