/*
 * Checks how a PhysicsBody takes its data and what it then shows to the world. Bodies are spawned
 * from a BodySpec, loaded from XML written to a temporary directory, or assembled by hand, then
 * read back directly or after Update or Frame. Two parameterised suites supply unusable values and
 * use the world's body lists to see whether the body was let in, with a healthy neighbour that
 * must keep finite numbers. Bad values have to be in place before Initialize, because the lists
 * and warnings are read right after it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/BlockNew.h"
#include "objects/Transform.h"
#include "objects/XmlLoader.h"
#include "physics/FluidParticleSettings.h"
#include "tests/physics/PhysicsFixture.h"

namespace Tenvik {
namespace {

using Testing::BodySpec;
using Testing::HooksGuard;

class BodyTest : public Testing::PhysicsFixture {
 protected:
  // An object read from an XML file on disk, initialised.
  GameObject* Load(const std::string& xml) {
    const std::string path = dir.Write("body.xml", xml);
    // The result may be null and is passed on as null, so a caller has to assert on it before
    // asking for its body.
    GameObject* object = factory->CreateObject(path);
    if (object) object->Initialize();
    return object;
  }
  Testing::TempDir dir;
};

TEST_F(BodyTest, DefaultBodyIsAUnitMassDynamicBoxCollidingWithNothing) {
  PhysicsBody& body = Body(Spawn("crate", BodySpec{}));
  EXPECT_EQ(body.GetShape(), Polygon);
  EXPECT_EQ(body.GetVertexCount(), 4);
  EXPECT_EQ(body.GetAABB().minimum, Vec2(-32, -32));
  EXPECT_EQ(body.GetAABB().maximum, Vec2(32, 32));
  EXPECT_FALSE(body.IsStatic());
  // The mass reads 0 while the inverse mass is 1: on a dynamic body a mass of 0 acts as unit mass,
  // not as something immovable.
  EXPECT_EQ(body.GetMass(), 0);
  EXPECT_EQ(body.GetInverseMass(), 1);
  EXPECT_TRUE(body.IsAffectedByGravity());
  EXPECT_TRUE(body.IsSolid());
  EXPECT_EQ(body.GetCollisionLayer(), 0);
  for (int layer = 0; layer < 10; ++layer) EXPECT_FALSE(body.CollidesWith(layer));
  // Layer -1 matches even though none of the real layers above do, so a true answer for -1 does
  // not mean that a layer was listed.
  EXPECT_TRUE(body.CollidesWith(-1));
  EXPECT_FLOAT_EQ(body.GetRestitution(), 0.01f);
  ASSERT_EQ(World().GetDynamicBodies().size(), 1u);
}

TEST_F(BodyTest, VelocityIsClampedPerComponent) {
  PhysicsBody& body = Body(Spawn("crate", BodySpec{}));
  body.SetVelocity(5000, -5000);
  // The limit is 2000 on each axis, not on the length: (2000, -2000) is about 2828 long and still
  // allowed.
  EXPECT_EQ(body.GetVelocity(), Vec2(2000, -2000));
  body.SetVelocity(1999, 3);
  EXPECT_EQ(body.GetVelocity(), Vec2(1999, 3));
  // A velocity that is not a number never reaches the step: it becomes a limit.
  body.SetVelocity(std::nanf(""), -INFINITY);
  // NaN fails every ordered comparison, so its result depends on how the clamp orders its tests.
  // It has to come out as +2000, while minus infinity goes to the lower limit.
  EXPECT_EQ(body.GetVelocity(), Vec2(2000, -2000));
}

TEST_F(BodyTest, StaticBodyFromAFileHasNoInverseMassWhateverItsMass) {
  GameObject* object = Load(R"(<GameObject><string name="name">rock</string><Components>
      <Transform/><PhysicsBody><bool name="static">1</bool><float name="mass">5</float>
      <int name="collidesWith[3]">4</int><Vec2 name="vertex[1]"><float name="x">40</float>
      <float name="y">32</float></Vec2></PhysicsBody></Components></GameObject>)");
  ASSERT_NE(object, nullptr);
  PhysicsBody& body = Body(object);
  // The 5 from the file is not kept: a static body reads 0 for both mass and inverse mass.
  EXPECT_EQ(body.GetMass(), 0);
  EXPECT_EQ(body.GetInverseMass(), 0);
  EXPECT_TRUE(body.CollidesWith(4));
  // Only vertex 1 is given in the file. Its x of 40 replaces the default 32 and so widens the box
  // to the right.
  EXPECT_EQ(body.GetAABB().maximum.x, 40);
  EXPECT_EQ(World().GetStaticBodies().size(), 1u);
}

TEST_F(BodyTest, WalkingPlayerLandsOnWholePixelsButARidingOneDoesNot) {
  HooksGuard guard;
  bool riding = false;
  // The hook refers to the local riding, so flipping that variable below changes the answer at
  // once, and the hook must not stay installed after this test.
  GetPhysicsGameHooks().isRiding = [&](GameObject&) { return riding; };
  PhysicsBody& player = Body(Spawn("player", BodySpec{}, {"RideAnimal"}));
  player.SetPosition(Vec2(10.6f, -3.7f));
  EXPECT_EQ(player.GetTransform()->pos.x, 11);
  // Not the nearest whole number, which would be -4: adding a half gives -3.2, and dropping the
  // fraction leaves -3.
  EXPECT_EQ(player.GetTransform()->pos.y, -3);
  riding = true;
  player.SetPosition(Vec2(10.6f, -3.7f));
  EXPECT_FLOAT_EQ(player.GetTransform()->pos.x, 10.6f);
  PhysicsBody& other = Body(Spawn("crate", BodySpec{}, {"RideAnimal"}));
  other.SetPosition(Vec2(10.6f, -3.7f));
  EXPECT_FLOAT_EQ(other.GetTransform()->pos.x, 10.6f);
}

TEST_F(BodyTest, CollisionLayerIsFixedFromSevenUp) {
  PhysicsBody& body = Body(Spawn("crate", BodySpec{}));
  body.SetCollisionLayer(6);
  EXPECT_EQ(body.GetCollisionLayer(), 6);
  body.SetCollisionLayer(7);
  EXPECT_EQ(body.GetCollisionLayer(), 7);
  body.SetCollisionLayer(1);
  // The 1 is ignored because the layer is already 7; the change from 6 to 7 above was still
  // allowed.
  EXPECT_EQ(body.GetCollisionLayer(), 7);
}

TEST_F(BodyTest, SetBoxGivesTheBoxItsOwnNormals) {
  BodySpec octagon;
  for (int i = 0; i < 8; ++i) {
    const float angle = -static_cast<float>(i) * 3.1415927f / 4;  // clockwise
    octagon.vertices.push_back(Vec2(40 * std::cos(angle), 40 * std::sin(angle)));
  }
  PhysicsBody& body = Body(Spawn("animal", octagon));
  // Eight vertices become four here. Normals left over from the octagon would be too many and
  // partly slanted, and would give wrong separating axes.
  body.SetBox(AABB(Vec2(-10, -20), Vec2(10, 20)));
  body.Update(0);
  ASSERT_EQ(body.GetWorldNormals().size(), 4u);
  // Up, right, down, left: one outward normal for each edge, going clockwise from the top one.
  const Vec2 expected[] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(body.GetWorldNormals()[i].x, expected[i].x, 1e-6) << i;
    EXPECT_NEAR(body.GetWorldNormals()[i].y, expected[i].y, 1e-6) << i;
  }
  EXPECT_EQ(body.GetAABB().maximum, Vec2(10, 20));
}

TEST_F(BodyTest, CloneIsDetachedAndADegenerateSourceGivesTheDefaultBox) {
  PhysicsBody source;
  source.m_vertexCount = 0;
  // An unusual radius shows that replacing the unusable vertices does not throw away the rest of
  // the copied data.
  source.m_radius = 7;
  auto* copy = static_cast<PhysicsBody*>(source.Clone());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetVertexCount(), 4);
  EXPECT_EQ(copy->m_vertex[0], Vec2(-32, 32));
  EXPECT_EQ(copy->GetRadius(), 7);
  // A clone must start without a leaf handle or transform, since inherited ones would refer to
  // another body's.
  EXPECT_EQ(copy->GetTreeProxy(), -1);
  EXPECT_EQ(copy->GetTransform(), nullptr);
  // The copy was never added to an object, so the test still owns it and has to free it.
  DeleteComponent(copy);
}

TEST_F(BodyTest, PolygonWorldVerticesFollowScaleRotationAndPosition) {
  BodySpec spec;
  spec.position = Vec2(100, 50);
  GameObject* object = Spawn("crate", spec);
  auto* transform = object->GetComponent<Transform>("Transform");
  transform->scale = Vec2(2, 1);
  // Degrees, counter-clockwise with y up.
  transform->angle = 90;
  Body(object).Update(0);
  // (32, 32) scaled to (64, 32), turned a quarter to (-32, 64), moved.
  EXPECT_NEAR(Body(object).GetWorldVertex(1).x, 68, 1e-3);
  // The move adds (100, 50): -32 + 100 = 68 and 64 + 50 = 114.
  EXPECT_NEAR(Body(object).GetWorldVertex(1).y, 114, 1e-3);
}

// Unusable or out-of-range data from a file: the object is named, nothing crashes, and the
// bodies that are fine keep stepping with numbers.
struct BadBody {
  const char* what;
  const char* members;
  bool registered;  // usable after repair
  const char* message;
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the fixture's.
class BadBodyTest : public BodyTest, public ::testing::WithParamInterface<BadBody> {};

TEST_P(BadBodyTest, IsRepairedOrLeftOutWithoutHarmingOthers) {
  const BadBody& bad = GetParam();
  BodySpec good;
  good.position = Vec2(0, 300);
  PhysicsBody& fine = Body(Spawn("fine", good));
  // Created before Load so that it is listening while the object is both read and initialised.
  Testing::WarningRecorder warnings;
  GameObject* object = Load(std::string("<GameObject><string name=\"name\">broken</string>"
                                        "<Components><Transform/><PhysicsBody>") +
                            bad.members + "</PhysicsBody></Components></GameObject>");
  ASSERT_NE(object, nullptr);
  // Particles are counted too, so a bad particle that slipped in would not go unnoticed.
  const size_t bodies = World().GetDynamicBodies().size() + World().GetParticles().size();
  EXPECT_EQ(bodies, bad.registered ? 2u : 1u);
  EXPECT_TRUE(warnings.SawContaining("PhysicsBody of \"broken\""));
  EXPECT_TRUE(warnings.SawContaining(bad.message)) << bad.message;
  Frame(20);
  EXPECT_TRUE(std::isfinite(fine.GetPosition().y));
  EXPECT_TRUE(std::isfinite(fine.GetVelocity().y));
  if (bad.registered) {
    EXPECT_TRUE(std::isfinite(Body(object).GetPosition().y));
  }
}

// A bad vertex count or shape can be repaired, so those four bodies join the world; a bad radius
// or mass keeps the body out.
INSTANTIATE_TEST_SUITE_P(
    FromFiles, BadBodyTest,
    ::testing::Values(
        BadBody{"twelve vertices", "<int name=\"vertexCount\">12</int>", true, "above 8"},
        BadBody{"no vertices", "<int name=\"vertexCount\">0</int>", true, "below 1"},
        BadBody{"negative vertices", "<int name=\"vertexCount\">-3</int>", true, "below 1"},
        BadBody{"shape seven", "<int name=\"shape\">7</int>", true, "not 0, 1 or 2"},
        BadBody{"circle radius zero", "<int name=\"shape\">0</int>", false, "radius"},
        BadBody{"particle negative radius",
                "<int name=\"shape\">2</int><float name=\"radius\">-4</float>", false, "radius"},
        BadBody{"negative mass", "<float name=\"mass\">-1</float>", false, "mass"}),
    Testing::CaseName<BadBody>);

// A remembered sibling stays right across other objects' changes and follows its own object's:
// found once added, gone once deleted.
TEST_F(BodyTest, SiblingLookupsFollowTheObjectsComponents) {
  using Sibling = PhysicsBody::Sibling;
  PhysicsBody& body = Body(Spawn("drop", BodySpec()));
  GameObject& object = *body.GetObject();
  // This miss may be remembered, so adding the component below has to make the body look again.
  EXPECT_EQ(body.FindSibling(Sibling::FluidParticleSettings), nullptr);
  Spawn("other", BodySpec());
  EXPECT_EQ(body.FindSibling(Sibling::FluidParticleSettings), nullptr);
  auto* settings = BlockNew<FluidParticleSettings>();
  object.AddComponent(settings);
  EXPECT_EQ(body.FindSibling(Sibling::FluidParticleSettings), settings);
  EXPECT_EQ(body.FindSibling(Sibling::Buoyancy), nullptr);
  Spawn("another", BodySpec());
  EXPECT_EQ(body.FindSibling(Sibling::FluidParticleSettings), settings);
  object.DestroyComponent(settings);
  // The lookup is checked after this second call, when a remembered pointer to the component would
  // no longer be usable.
  object.DeleteDestroyedComponents();
  EXPECT_EQ(body.FindSibling(Sibling::FluidParticleSettings), nullptr);
}

// Numbers that are not numbers never reach the world, wherever they came from.
struct NotANumber {
  const char* what;
  // Runs on loose components, before they are added to the object, so Initialize already meets the
  // bad value.
  void (*spoil)(PhysicsBody& body, Transform& transform);
  const char* message;
};

class NotANumberTest : public BodyTest, public ::testing::WithParamInterface<NotANumber> {};

TEST_P(NotANumberTest, LeavesTheBodyOutAndNamesTheObject) {
  BodySpec good;
  PhysicsBody& fine = Body(Spawn("fine", good));
  GameObject* object = factory->NewObject();
  object->m_name = "lost";
  auto* transform = BlockNew<Transform>();
  auto* body = BlockNew<PhysicsBody>();
  GetParam().spoil(*body, *transform);
  Testing::WarningRecorder warnings;
  object->AddComponent(transform);
  object->AddComponent(body);
  factory->AddObject(object, false);
  object->Initialize();
  EXPECT_EQ(World().GetDynamicBodies().size(), 1u);
  EXPECT_TRUE(warnings.SawContaining("PhysicsBody of \"lost\""));
  EXPECT_TRUE(warnings.SawContaining(GetParam().message));
  Frame(5);
  EXPECT_TRUE(std::isfinite(fine.GetPosition().y));
}

// At namespace scope the lambdas below can use these without capturing, which lets them convert to
// plain function pointers.
const float kNan = std::nanf("");
const float kInf = INFINITY;

INSTANTIATE_TEST_SUITE_P(
    Values, NotANumberTest,
    ::testing::Values(
        NotANumber{"nan position", [](PhysicsBody&, Transform& t) { t.pos.x = kNan; }, "transform"},
        NotANumber{"infinite angle", [](PhysicsBody&, Transform& t) { t.angle = kInf; },
                   "transform"},
        NotANumber{"nan mass", [](PhysicsBody& b, Transform&) { b.m_mass = kNan; }, "mass"},
        NotANumber{"infinite mass", [](PhysicsBody& b, Transform&) { b.m_mass = kInf; }, "mass"},
        NotANumber{"nan vertex", [](PhysicsBody& b, Transform&) { b.m_vertex[2].x = kNan; },
                   "vertex 2"},
        NotANumber{"nan radius",
                   [](PhysicsBody& b, Transform&) {
                     // A default body is a polygon, so it is made a circle to bring the radius
                     // into its shape.
                     b.m_shape = Circle;
                     b.m_radius = kNan;
                   },
                   "radius"},
        NotANumber{"infinite max velocity",
                   [](PhysicsBody& b, Transform&) { b.m_maxVelocity = kInf; }, "maxVelocity"}),
    Testing::CaseName<NotANumber>);

TEST_F(BodyTest, ALayerOutsideTheCollideListIsSimplyNotListed) {
  BodySpec spec;
  spec.layer = 1000000;
  // Layers are compared as plain values: used as an index or a shift count, these would be out of
  // range.
  spec.collidesWith = {-5, 2000000000};
  PhysicsBody& body = Body(Spawn("odd", spec));
  EXPECT_FALSE(body.CollidesWith(7));
  EXPECT_TRUE(body.CollidesWith(-5));
  Frame(3);
}

}  // namespace
}  // namespace Tenvik
