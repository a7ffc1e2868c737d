#include <gtest/gtest.h>

#include <cmath>

#include "engine/BlockNew.h"
#include "objects/Transform.h"
#include "physics/CollisionQueries.h"
#include "physics/NarrowPhase.h"
#include "tests/physics/PhysicsFixture.h"

namespace Tenvik {
namespace {

using Testing::BodySpec;
using Testing::EventRecorder;

// The last argument lists the layers this body looks for; the default finds bodies that were left
// on layer 0.
BodySpec CircleAt(Vec2 position, float radius, std::vector<int> collides = {0}) {
  BodySpec spec;
  spec.shape = Circle;
  spec.radius = radius;
  spec.position = position;
  spec.gravity = false;
  spec.collidesWith = std::move(collides);
  return spec;
}

// The shape is left at the default of BodySpec, a 64 x 64 box, so the half size of 32 is behind
// most of the numbers below.
BodySpec BoxAt(Vec2 position, std::vector<int> collides = {0}) {
  BodySpec spec;
  spec.position = position;
  spec.gravity = false;
  spec.collidesWith = std::move(collides);
  return spec;
}

class CollisionTest : public Testing::PhysicsFixture {};

TEST_F(CollisionTest, TouchingCirclesAreInContactWithPenetrationZero) {
  PhysicsBody& a = Body(Spawn("a", CircleAt(Vec2(0, 0), 10)));
  PhysicsBody& b = Body(Spawn("b", CircleAt(Vec2(20, 0), 10)));
  // The centres are 20 apart and the radii add up to 20, so the depth is 20 - 20 = 0, and exact
  // touching still counts as contact. At 20.01 it no longer does.
  const Manifold m = NarrowPhase({&a, &b});
  EXPECT_TRUE(m.hasContact);
  EXPECT_EQ(m.penetration, 0);
  EXPECT_EQ(m.normal, Vec2(1, 0));
  EXPECT_FLOAT_EQ(m.restitution, 0.01f);
  b.SetPosition(Vec2(20.01f, 0));
  EXPECT_FALSE(NarrowPhase({&a, &b}).hasContact);
  // Coincident centres give no direction. The normal has to stay zero, since dividing by a
  // distance of 0 would fill it with NaN.
  b.SetPosition(Vec2(0, 0));
  const Manifold same = NarrowPhase({&a, &b});
  EXPECT_TRUE(same.hasContact);
  EXPECT_EQ(same.normal, Vec2(0, 0));
}

TEST_F(CollisionTest, OneSidedLayerListsStillCollide) {
  // Here just one of the two bodies names the other's layer. Passing the silent one first shows
  // that the check looks at both lists.
  BodySpec listed = CircleAt(Vec2(0, 0), 10, {3});
  BodySpec unlisted = CircleAt(Vec2(5, 0), 10, {});
  unlisted.layer = 3;
  PhysicsBody& a = Body(Spawn("a", listed));
  PhysicsBody& b = Body(Spawn("b", unlisted));
  EXPECT_TRUE(NarrowPhase({&b, &a}).hasContact);
  // The circles still overlap, but c looks for layer 4 while b sits on layer 3 and lists nothing,
  // so neither side asks for the pair.
  listed.collidesWith = {4};
  PhysicsBody& c = Body(Spawn("c", listed));
  EXPECT_FALSE(NarrowPhase({&b, &c}).hasContact);
}

struct AxisCase {
  const char* what;
  Vec2 second;         // the second box's centre; both are 64 x 64
  bool contact;
  // Points from the first box to the second, along the axis with the smallest overlap.
  Vec2 normal;
  float penetration;
};

class SeparatingAxisTest : public CollisionTest, public ::testing::WithParamInterface<AxisCase> {};

TEST_P(SeparatingAxisTest, BoxAgainstBox) {
  PhysicsBody& a = Body(Spawn("a", BoxAt(Vec2(0, 0))));
  PhysicsBody& b = Body(Spawn("b", BoxAt(GetParam().second)));
  const Manifold m = NarrowPhase({&a, &b});
  ASSERT_EQ(m.hasContact, GetParam().contact);
  // Without a contact the case gives no meaningful normal or depth to compare with.
  if (!m.hasContact) return;
  EXPECT_EQ(m.bodyA, &a);
  EXPECT_NEAR(m.normal.x, GetParam().normal.x, 1e-5);
  EXPECT_NEAR(m.normal.y, GetParam().normal.y, 1e-5);
  EXPECT_NEAR(m.penetration, GetParam().penetration, 1e-4);
}

// The overlap on an axis is 64 minus the distance of the centres on it. For {60, 10} that is 4 in
// x and 54 in y, so x wins with depth 4; for {5, -50} it is 59 and 14, so y wins and the normal
// points down. A distance of 64 leaves overlap 0 and still touches, while 64.5 leaves a gap.
INSTANTIATE_TEST_SUITE_P(
    Boxes, SeparatingAxisTest,
    ::testing::Values(AxisCase{"overlap from the right", {60, 10}, true, {1, 0}, 4},
                      AxisCase{"overlap from below", {5, -50}, true, {0, -1}, 14},
                      AxisCase{"edges touching", {64, 0}, true, {1, 0}, 0},
                      AxisCase{"apart", {64.5f, 0}, false, {}, 0},
                      AxisCase{"apart diagonally", {70, 70}, false, {}, 0}),
    Testing::CaseName<AxisCase>);

TEST_F(CollisionTest, PolygonAndCircleHaveTheCircleFirstInEitherOrder) {
  PhysicsBody& box = Body(Spawn("box", BoxAt(Vec2(0, 0))));
  PhysicsBody& ball = Body(Spawn("ball", CircleAt(Vec2(0, 40), 10)));
  // The ball's lowest point is 40 - 10 = 30 and the box ends at 32, hence the depth of 2. The
  // result must be the same for both orders, since the response code relies on which body the
  // normal starts from.
  for (const BodyPair& pair : {BodyPair{&box, &ball}, BodyPair{&ball, &box}}) {
    const Manifold m = NarrowPhase(pair);
    ASSERT_TRUE(m.hasContact);
    EXPECT_EQ(m.bodyA, &ball);
    EXPECT_EQ(m.bodyB, &box);
    EXPECT_NEAR(m.normal.y, -1, 1e-5);  // from the ball towards the box
    EXPECT_NEAR(m.penetration, 2, 1e-4);
  }
  ball.SetPosition(Vec2(45, 45));  // beyond the corner, inside the box's own axes
  EXPECT_FALSE(NarrowPhase({&box, &ball}).hasContact);
  // The extra axis runs from the last vertex (bottom left), not the nearest one: off the top
  // left corner, 11.4 from it, the ball of radius 10 still counts as touching.
  ball.SetPosition(Vec2(-41, 39));
  // On the box's own axes the ball reaches x = -31 and y = 29, which is 1 and 3 inside the box, so
  // the extra axis alone could have separated them.
  EXPECT_TRUE(NarrowPhase({&box, &ball}).hasContact);
}

TEST_F(CollisionTest, AnUnknownShapeTouchesNothing) {
  BodySpec odd = BoxAt(Vec2(0, 0));
  // The centres are only 10 apart, so two real boxes would overlap deeply here; the shape value is
  // what prevents the contact.
  odd.shape = 7;
  PhysicsBody& a = Body(Spawn("odd", odd));
  PhysicsBody& b = Body(Spawn("box", BoxAt(Vec2(10, 0))));
  EXPECT_FALSE(NarrowPhase({&a, &b}).hasContact);
  // Whole frames also take the odd body through the rest of the step, where it must do no harm.
  Frame(3);
}

TEST_F(CollisionTest, OverlappingPairSendsBothEventsFourTimesAStep) {
  GameObject* a = Spawn("a", BoxAt(Vec2(0, 0)));
  GameObject* b = Spawn("b", BoxAt(Vec2(60, 0)));
  EventRecorder ra, rb;
  ra.Listen(a);
  rb.Listen(b);
  // The boxes overlap by 4 and are at rest, so there is no impulse. Positions are corrected in the
  // last pass, so the overlap is still there whenever a pass looks for it.
  World().Step(0.016f);
  EXPECT_EQ(ra.Count("HandleDetections"), 4);
  EXPECT_EQ(ra.Count("HandleManifolds"), 4);
  EXPECT_EQ(rb.Count("HandleDetections"), 4);
  EXPECT_EQ(rb.Count("HandleManifolds"), 4);
  ra.Forget();
  rb.Forget();
}

TEST_F(CollisionTest, ASecondBodyOnLayerTwoHearsNothing) {
  GameObject* a = Spawn("a", BoxAt(Vec2(0, 0)));
  BodySpec quiet = BoxAt(Vec2(60, 0));
  // The first box looks for layer 0 and does not ask for this one. The pair exists because this
  // box's own list names layer 0, and yet it is the one that gets no events.
  quiet.layer = 2;
  quiet.isStatic = true;  // static bodies always come second
  GameObject* b = Spawn("b", quiet);
  EventRecorder ra, rb;
  ra.Listen(a);
  rb.Listen(b);
  World().Step(0.016f);
  EXPECT_EQ(ra.Count("HandleDetections"), 4);
  EXPECT_EQ(rb.records.size(), 0u);
  ra.Forget();
  rb.Forget();
}

TEST_F(CollisionTest, NonSolidBodyIsDetectedButNeverTouchedOrPushed) {
  GameObject* ghost = Spawn("ghost", BoxAt(Vec2(0, 0)));
  Body(ghost).SetSolid(false);
  PhysicsBody& box = Body(Spawn("box", BoxAt(Vec2(60, 0))));
  // The box moves 1.6 in this step, from 60 to 58.4, and so stays in overlap. An impulse would
  // change its speed and a correction would move the ghost; the checks below exclude both.
  box.SetVelocity(-100, 0);
  EventRecorder recorder;
  recorder.Listen(ghost);
  World().Step(0.016f);
  EXPECT_EQ(recorder.Count("HandleDetections"), 4);
  EXPECT_EQ(recorder.Count("HandleManifolds"), 0);
  EXPECT_EQ(Body(ghost).GetPosition(), Vec2(0, 0));
  EXPECT_EQ(box.GetVelocity().x, -100);
  recorder.Forget();
}

TEST_F(CollisionTest, ParticlesNeverSendEventsToEachOther) {
  BodySpec drop = CircleAt(Vec2(0, 0), 8);
  drop.shape = Particle;
  GameObject* a = Spawn("drop", drop);
  drop.position = Vec2(4, 0);
  GameObject* b = Spawn("drop", drop);
  // Colouring makes the world handle particle pairs that it otherwise skips, so this covers the
  // case in which such a pair really is looked at.
  World().SetParticlePairColouring(true);
  EventRecorder ra, rb;
  ra.Listen(a);
  rb.Listen(b);
  World().Step(0.016f);
  EXPECT_TRUE(ra.records.empty());
  EXPECT_TRUE(rb.records.empty());
  ra.Forget();
  rb.Forget();
}

TEST_F(CollisionTest, ImpulseStopsApproachAndSparesWhatThePlayerStandsOn) {
  BodySpec crate = BoxAt(Vec2(0, 0));
  crate.mass = 1;
  PhysicsBody& below = Body(Spawn("crate", crate));
  crate.position = Vec2(0, 63);
  PhysicsBody& player = Body(Spawn("player", crate));
  player.SetVelocity(0, -100);
  // The closing speed is 100, and with restitution 0.01 it has to change by 101. Equal masses
  // halve that, so the player goes from -100 to -49.5. The crate would have received the other
  // half.
  World().CollisionPass(0);
  // The player takes its share of the impulse (restitution 0.01); the crate gets nothing.
  EXPECT_NEAR(player.GetVelocity().y, -100 + 101 / 2.0f, 1e-3);
  EXPECT_EQ(below.GetVelocity(), Vec2(0, 0));

  // The same pair without the player: both bodies share the impulse.
  GameObject* other = Spawn("other", BoxAt(Vec2(300, 63), {0}));
  Body(other).SetVelocity(0, -100);
  PhysicsBody& floor = Body(Spawn("floor", BoxAt(Vec2(300, 0))));
  // The first pair takes part again but stands 300 away and is not read any more. These two have
  // equal default masses, so they end at -49.5 and -50.5.
  World().CollisionPass(0);
  EXPECT_NEAR(Body(other).GetVelocity().y, -100 + 101 / 2.0f, 1e-3);
  EXPECT_NEAR(floor.GetVelocity().y, -101 / 2.0f, 1e-3);
}

TEST_F(CollisionTest, FourthPassRemovesEightyPercentOfTheOverlap) {
  BodySpec ground = BoxAt(Vec2(0, 0));
  ground.isStatic = true;
  Spawn("ground", ground);
  PhysicsBody& box = Body(Spawn("box", BoxAt(Vec2(0, 54))));  // 10 deep
  // Pass 2 is the third one and must leave the position alone; the correction belongs to pass 3.
  // The static ground takes no share of it, so the box rises by the full 0.8 x 10 = 8, from 54 to
  // 62.
  World().CollisionPass(2);
  EXPECT_EQ(box.GetPosition().y, 54);
  World().CollisionPass(3);
  EXPECT_NEAR(box.GetPosition().y, 62, 1e-4);
}

struct CorrectionCase {
  const char* what;
  int shape;
  Vec2 position;            // of the body, overlapping the tiles
  std::vector<Vec2> tiles;  // static 64 x 64 boxes
  Vec2 corrected;
};

class CorrectionTest : public CollisionTest, public ::testing::WithParamInterface<CorrectionCase> {};

// Each contact removes 80 % of the overlap that is left when its turn comes: a body on the seam
// of two tiles is not pushed out twice over, and contacts along different normals each count.
TEST_P(CorrectionTest, FourthPassCorrectsEachContactByWhatIsLeftOfItsOverlap) {
  const CorrectionCase& c = GetParam();
  for (const Vec2& at : c.tiles) {
    BodySpec tile = BoxAt(at);
    tile.isStatic = true;
    Spawn("tile", tile);
  }
  // Everything but a polygon is built as a circle of radius 8 and then gets its real shape, so a
  // particle keeps that radius.
  BodySpec spec = c.shape == Polygon ? BoxAt(c.position) : CircleAt(c.position, 8);
  spec.shape = c.shape;
  PhysicsBody& body = Body(Spawn("body", spec));
  // Pass 3 is enough on its own because it does the correction, and the body starts at rest, so no
  // approach speed needs to be stopped first.
  World().CollisionPass(3);
  EXPECT_NEAR(body.GetPosition().x, c.corrected.x, 1e-4);
  EXPECT_NEAR(body.GetPosition().y, c.corrected.y, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(
    Contacts, CorrectionTest,
    ::testing::Values(
        // 10 deep in both: 8 up for the first, then 80 % of the 2 left for the second.
        CorrectionCase{"box across a seam", Polygon, {0, 54}, {{-32, 0}, {32, 0}}, {0, 63.6f}},
        // 4 deep in both: 3.2, then 80 % of 0.8.
        CorrectionCase{"particle on a seam", Particle, {0, 36}, {{-32, 0}, {32, 0}}, {0, 39.84f}},
        // 2 into the floor and 2 into the wall: each pushes its own way, 1.6.
        CorrectionCase{"particle in a corner", Particle, {6, 70}, {{32, 32}, {-32, 96}},
                       {7.6f, 71.6f}}),
    Testing::CaseName<CorrectionCase>);

class RiderTest : public CollisionTest, public ::testing::WithParamInterface<bool> {};

TEST_P(RiderTest, RiderIsCarriedWhicheverBodyThePairListsFirst) {
  const bool riderFirst = GetParam();
  BodySpec platformSpec = BoxAt(Vec2(3, 0));
  // The huge mass keeps the rider's contact from noticeably moving the platform.
  platformSpec.mass = 1000000;
  BodySpec riderSpec = BoxAt(Vec2(0, 62));
  auto* queries = BlockNew<CollisionQueries>();
  queries->m_checkForGroundCollision = true;
  GameObject* rider = nullptr;
  GameObject* platform = nullptr;
  const auto spawnRider = [&] {
    // The stub gives the rider a component under the name SnapToDynamicGround, without any real
    // component of that kind.
    rider = SpawnWith("rider", riderSpec, {queries, BlockNew<Testing::NamedStub>("SnapToDynamicGround")});
  };
  // The order of spawning decides which body the pair lists first. Exactly one of the two
  // conditions holds, so the rider is spawned once and the queries component is handed over once.
  if (riderFirst) spawnRider();
  platform = Spawn("platform", platformSpec);
  if (!riderFirst) spawnRider();
  Body(platform).SetPreviousPosition(Vec2(0, 0));  // it moved 3 right this step
  // The contact is seen in four passes, but the rider must be carried by 3 in total and not by 4 x
  // 3 = 12. It starts 2 deep in the platform, so it must also end higher than 62.
  for (int pass = 0; pass < 4; ++pass) World().CollisionPass(pass);
  EXPECT_NEAR(Body(rider).GetPosition().x, 3, 1e-3);
  EXPECT_GT(Body(rider).GetPosition().y, 62);
  queries->Update(0.016f);
  EXPECT_TRUE(queries->IsOnGround());
  EXPECT_FALSE(queries->IsOnStaticGround());
}

INSTANTIATE_TEST_SUITE_P(Orders, RiderTest, ::testing::Bool());

TEST_F(CollisionTest, PlayerTouchingTenBodiesGetsFortyContactsAStep) {
  BodySpec player = BoxAt(Vec2(0, 0));
  GameObject* object = Spawn("player", player);
  for (int i = 0; i < 10; ++i) {
    // Steps of 0.628 spread ten tiles evenly round a circle of radius 50. No centre is more than
    // 50 away on either axis, which is less than 64, so every tile overlaps the player: 10 tiles x
    // 4 passes = 40.
    BodySpec tile = BoxAt(Vec2(std::cos(i * 0.628f) * 50, std::sin(i * 0.628f) * 50));
    tile.isStatic = true;
    Spawn("tile", tile);
  }
  EventRecorder recorder;
  recorder.Listen(object);
  World().Step(0.016f);
  EXPECT_EQ(recorder.Count("HandleManifolds"), 40);
  recorder.Forget();
}

// The count of collide layers is kept but never asked: only the listed layers count.
TEST_F(CollisionTest, TheCountOfCollideLayersIsNeverConsulted) {
  BodySpec listed = BoxAt(Vec2(0, 0), {0});
  BodySpec unlisted = BoxAt(Vec2(60, 0), {});
  PhysicsBody& a = Body(Spawn("a", listed));
  PhysicsBody& b = Body(Spawn("b", unlisted));
  a.m_numCollideLayers = 0;
  b.m_numCollideLayers = 7;
  EXPECT_TRUE(NarrowPhase({&a, &b}).hasContact);
  a.m_collidesWith[0] = PhysicsBody::kNoLayer;
  EXPECT_FALSE(NarrowPhase({&a, &b}).hasContact);
}

// A static body's leaf stays where the body was added: moved later, it is met only where its
// leaf and its current box both are, so at its new place nothing meets it.
TEST_F(CollisionTest, AStaticBodyIsMetWhereItWasAddedNotWhereItMoved) {
  GameObject* rock = Spawn("rock", [] {
    BodySpec spec = BoxAt(Vec2(0, 0));
    spec.isStatic = true;
    return spec;
  }());
  rock->GetComponent<Transform>("Transform")->pos = Vec2(500, 0);
  Body(rock).Update(0);
  GameObject* atNewPlace = Spawn("new", BoxAt(Vec2(520, 0)));
  GameObject* atOldPlace = Spawn("old", BoxAt(Vec2(20, 0)));
  EventRecorder rockEvents, newPlace, oldPlace;
  rockEvents.Listen(rock);
  newPlace.Listen(atNewPlace);
  oldPlace.Listen(atOldPlace);
  World().Step(0.016f);
  EXPECT_TRUE(rockEvents.records.empty());
  EXPECT_TRUE(newPlace.records.empty());
  EXPECT_TRUE(oldPlace.records.empty());
  const Color colour = Body(atOldPlace).GetAABBColor();  // a candidate, its boxes apart
  EXPECT_EQ(colour.r, 0);
  EXPECT_EQ(colour.b, 1);
  for (EventRecorder* recorder : {&rockEvents, &newPlace, &oldPlace}) recorder->Forget();
}

// Candidates are taken last to first: the pair with a static body, gathered last, is heard
// first in every pass, and its contact is reported first too.
TEST_F(CollisionTest, EachPassHearsTheCandidatesLastToFirst) {
  GameObject* box = Spawn("box", BoxAt(Vec2(0, 0), {0, 2}));
  PhysicsBody& crate = Body(Spawn("crate", BoxAt(Vec2(60, 0))));
  PhysicsBody& floor = Body(Tile(Vec2(0, -60)));
  EventRecorder recorder;
  recorder.Listen(box);
  World().Step(0.016f);
  auto other = [&](const Testing::EventRecorder::Record& r) {
    return r.bodyA == &Body(box) ? r.bodyB : r.bodyA;
  };
  ASSERT_EQ(recorder.records.size(), 16u);
  for (int pass = 0; pass < 4; ++pass) {
    const auto* records = &recorder.records[static_cast<size_t>(pass) * 4];
    EXPECT_EQ(records[0].name, "HandleDetections");
    EXPECT_EQ(other(records[0]), &floor) << pass;
    EXPECT_EQ(records[1].name, "HandleDetections");
    EXPECT_EQ(other(records[1]), &crate) << pass;
    EXPECT_EQ(records[2].name, "HandleManifolds");
    EXPECT_EQ(other(records[2]), &floor) << pass;
    EXPECT_EQ(other(records[3]), &crate) << pass;
  }
  recorder.Forget();
}

// A handler may add and destroy bodies in the middle of a pass (a player's death scatters
// debris): the pass goes on with what it gathered and the new bodies step from the next one.
TEST_F(CollisionTest, BodiesMadeAndDestroyedByAHandlerMidPassAreSafe) {
  GameObject* player = Spawn("player", BoxAt(Vec2(0, 0)));
  GameObject* crab = Spawn("crab", BoxAt(Vec2(60, 0)));
  Spawn("bystander", BoxAt(Vec2(-60, 0)));
  EventRecorder recorder;
  recorder.Listen(player);
  std::vector<GameObject*> debris;
  recorder.onEvent = [&] {
    if (!debris.empty()) return;
    for (int i = 0; i < 20; ++i) debris.push_back(Spawn("debris", BoxAt(Vec2(i * 3.0f, 10))));
    factory->DestroyObject(crab);
  };
  World().Step(0.016f);
  recorder.onEvent = nullptr;
  EXPECT_EQ(debris.size(), 20u);
  EXPECT_EQ(World().GetDynamicBodies().size(), 22u);
  Frame(3);
  for (GameObject* piece : debris) EXPECT_TRUE(std::isfinite(Body(piece).GetPosition().x));
  recorder.Forget();
}

TEST_F(CollisionTest, ThreeThousandStaticTilesUnderBodies) {
  // Lays 100 columns by 30 rows downwards from y = 0: the top row has its centres at -32 and its
  // upper edge at 0.
  for (int i = 0; i < 3000; ++i) Tile(Vec2(static_cast<float>(i % 100) * 64 + 32, static_cast<float>(i / 100) * -64 - 32));
  // The crate's lower edge starts at 40 - 32 = 8 above the tiles. It falls that far and should
  // rest with its centre at 32.
  BodySpec crate = BoxAt(Vec2(500, 40), {2});
  crate.gravity = true;
  PhysicsBody& body = Body(Spawn("crate", crate));
  Frame(120);
  EXPECT_EQ(World().GetStaticBodies().size(), 3000u);
  EXPECT_NEAR(body.GetPosition().y, 32, 2);  // resting on the top row
}

}  // namespace
}  // namespace Tenvik
