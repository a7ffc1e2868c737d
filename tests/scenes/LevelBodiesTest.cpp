/*
 * Loads a level that holds one body with odd or unusable numbers beside sound water, a floor and a
 * crate, then runs it and checks that no registered body's position or velocity stops being
 * finite. String helpers build the XML of the objects, and a table pairs each broken body with
 * whether the world should step it and what warning should be heard. Physics is added to the
 * engine before the test adds its scene, so the world exists by the time the level's bodies are
 * read.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "physics/Physics.h"
#include "physics/PhysicsBody.h"
#include "physics/PhysicsWorld.h"
#include "tests/scenes/SceneFixture.h"

namespace Tenvik::Testing {
namespace {

// A level file whose objects' bodies carry unusable or out-of-range numbers, read and stepped
// as the game reads and steps a level: beside them, a pool of water on a floor and a crate.
class LevelBodiesTest : public SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    physics = new Physics();
    engine->AddSystem(physics);
    physics->Initialize();
  }

  // Dereferences physics unchecked, so it can be called only once SetUp has run.
  PhysicsWorld& World() { return *physics->GetWorld(); }

  // Both arguments are pasted in as raw XML without escaping. With no transform given, an empty
  // Transform element is still written.
  static std::string Body(const std::string& members, const std::string& transform = "") {
    return "<Transform>" + transform + "</Transform><PhysicsBody>" + members + "</PhysicsBody>";
  }
  static std::string Position(const std::string& x, const std::string& y) {
    return "<Vec2 name=\"pos\"><float name=\"x\">" + x + "</float><float name=\"y\">" + y +
           "</float></Vec2>";
  }
  // Sound water and bodies for the broken one to fall among.
  static std::vector<std::string> SoundObjects() {
    std::vector<std::string> objects;
    // The corners span 800 by 64 units around the object's position, in order from the top left.
    // Layer 2 is the one the drops, the crate and the broken body list in collidesWith.
    objects.push_back(ObjectXml("floor", "tiles",
                                Body("<bool name=\"static\">1</bool><int name=\"collisionLayer\">2"
                                     "</int><Vec2 name=\"vertex[0]\"><float name=\"x\">-400</float>"
                                     "<float name=\"y\">32</float></Vec2><Vec2 name=\"vertex[1]\">"
                                     "<float name=\"x\">400</float><float name=\"y\">32</float>"
                                     "</Vec2><Vec2 name=\"vertex[2]\"><float name=\"x\">400</float>"
                                     "<float name=\"y\">-32</float></Vec2><Vec2 name=\"vertex[3]\">"
                                     "<float name=\"x\">-400</float><float name=\"y\">-32</float>"
                                     "</Vec2>")));
    for (int i = 0; i < 30; ++i) {
      // Ten columns by three rows, 12 apart: drop 0 is at (-60, 44) and drop 29 at (-60 + 9 * 12,
      // 44 + 2 * 12) = (48, 68). With a radius of 8, neighbours overlap from the start, so the
      // water pushes on itself at once.
      const std::string x = std::to_string(-60 + (i % 10) * 12);
      const std::string y = std::to_string(44 + (i / 10) * 12);
      objects.push_back(ObjectXml("drop", "fluid",
                                  Body("<int name=\"shape\">2</int><float name=\"radius\">8"
                                       "</float><int name=\"collidesWith[0]\">2</int>",
                                       Position(x, y))));
    }
    objects.push_back(ObjectXml("crate", "default",
                                Body("<float name=\"mass\">2</float><int name=\"collidesWith[0]\">"
                                     "2</int><int name=\"collidesWith[1]\">0</int>",
                                     Position("100", "80"))));
    return objects;
  }

  // Looks only at bodies the world has filed, so a refused body may keep its bad numbers. A NaN or
  // infinity that spread to a neighbour shows up under that neighbour's name.
  void ExpectEveryRegisteredBodyFinite() {
    // The braces hold addresses, so the lists are not copied; this needs all three to have the
    // same type.
    for (const auto* list : {&World().GetStaticBodies(), &World().GetDynamicBodies(),
                             &World().GetParticles()}) {
      for (PhysicsBody* body : *list) {
        const std::string who = body->GetObject() ? body->GetObject()->GetName() : "?";
        EXPECT_TRUE(std::isfinite(body->GetPosition().x) && std::isfinite(body->GetPosition().y))
            << who;
        EXPECT_TRUE(std::isfinite(body->GetVelocity().x) && std::isfinite(body->GetVelocity().y))
            << who;
      }
    }
  }

  Physics* physics = nullptr;
};

struct BrokenBody {
  // Also becomes the end of the test's name, so it must be unique and hold only letters, digits
  // and underscores.
  const char* what;
  std::string components;
  bool inWorld;         // the body is stepped (as read, or repaired)
  const char* message;  // empty: the data is usable as it is, nothing is said
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of BrokenBody;
// without it a failure would print the raw bytes of the case.
void PrintTo(const BrokenBody& body, std::ostream* out) { *out << body.what; }

class BrokenLevelBodyTest : public LevelBodiesTest,
                            public ::testing::WithParamInterface<BrokenBody> {};

TEST_P(BrokenLevelBodyTest, IsNamedAndNeverSpoilsTheRestOfTheLevel) {
  const BrokenBody& broken = GetParam();
  std::vector<std::string> objects = SoundObjects();
  objects.push_back(ObjectXml("broken", "default", broken.components));
  WriteScene("Level", SceneXml("", objects));
  // Created before the scene is added, so that what is said while the level is read is recorded.
  WarningRecorder warnings;
  AddScenes({"Level"});
  ASSERT_TRUE(FramesUntilLoaded());
  ASSERT_NE(Find("broken"), nullptr);
  const auto* body = Find("broken")->GetComponent<PhysicsBody>("PhysicsBody");
  ASSERT_NE(body, nullptr);
  // The component exists even when the world refuses the body, so being registered is tested by
  // looking for its pointer in the three lists.
  bool registered = false;
  for (const auto* list : {&World().GetStaticBodies(), &World().GetDynamicBodies(),
                           &World().GetParticles()})
    for (PhysicsBody* filed : *list) registered = registered || filed == body;
  EXPECT_EQ(registered, broken.inWorld);
  // True when the text has at least one character. Otherwise no warning may mention the broken
  // object at all.
  if (*broken.message) {
    EXPECT_TRUE(warnings.SawContaining("PhysicsBody of \"broken\"")) << broken.what;
    EXPECT_TRUE(warnings.SawContaining(broken.message)) << broken.what;
  } else {
    EXPECT_FALSE(warnings.SawContaining("\"broken\"")) << broken.what;
  }
  // Bad numbers need steps to spread through contacts and fluid pairs, so the check comes after
  // these frames.
  Frames(60);
  ExpectEveryRegisteredBodyFinite();
  // The 30 sound drops must all still be there. Shape 2 is a particle, so a broken one counts only
  // if accepted: particle_radius_negative is refused and leaves 30 + 0.
  EXPECT_EQ(World().GetParticles().size(), 30u + (broken.inWorld && body->GetShape() == 2 ? 1 : 0));
}

// In the middle of the pool, between its rows at y 56 and 68, so an accepted body touches water
// from the start.
const std::string kAt = "<Vec2 name=\"pos\"><float name=\"x\">0</float><float name=\"y\">60</float></Vec2>";
// Passing a transform replaces the default position altogether. The layers are appended after the
// case's own members, so a case should not set collidesWith 0 or 1 itself.
std::string Members(const std::string& members, const std::string& transform = kAt) {
  return "<Transform>" + transform + "</Transform><PhysicsBody>" + members +
         "<int name=\"collidesWith[0]\">2</int><int name=\"collidesWith[1]\">0</int></PhysicsBody>";
}
// Writes a single corner, so a case can spoil one and leave the others unwritten.
std::string Vertex(int i, const std::string& x, const std::string& y) {
  return "<Vec2 name=\"vertex[" + std::to_string(i) + "]\"><float name=\"x\">" + x +
         "</float><float name=\"y\">" + y + "</float></Vec2>";
}

// Takes text rather than floats, so that a case can write what a float cannot hold, such as 1e39.
std::string At(const std::string& x, const std::string& y) {
  return "<Vec2 name=\"pos\"><float name=\"x\">" + x + "</float><float name=\"y\">" + y +
         "</float></Vec2>";
}
// Repeats kAt because the result replaces the default transform. A scale of 1e38 still fits a
// float, whose limit is about 3.4e38, but multiplied by a vertex coordinate of 4 it no longer
// does; 1e20 leaves ample room.
std::string Scaled(const std::string& x, const std::string& y) {
  return kAt + "<Vec2 name=\"scale\"><float name=\"x\">" + x + "</float><float name=\"y\">" + y +
         "</float></Vec2>";
}
// The radius is usable, so in a case built on this only the position is at fault.
const std::string kParticle = "<int name=\"shape\">2</int><float name=\"radius\">8</float>";

// A number too large for a float reads as the largest float, and "nan" or "inf" as 0: the
// first is unusable, the second is read as what the reader gives.
INSTANTIATE_TEST_SUITE_P(
    Files, BrokenLevelBodyTest,
    ::testing::Values(
        BrokenBody{"circle_radius_zero", Members("<int name=\"shape\">0</int>"), false, "radius"},
        BrokenBody{"circle_radius_negative",
                   Members("<int name=\"shape\">0</int><float name=\"radius\">-3</float>"), false,
                   "radius"},
        BrokenBody{"particle_radius_negative",
                   Members("<int name=\"shape\">2</int><float name=\"radius\">-8</float>"), false,
                   "radius"},
        BrokenBody{"one_vertex", Members("<int name=\"vertexCount\">1</int>"), true, ""},
        BrokenBody{"two_vertices", Members("<int name=\"vertexCount\">2</int>"), true, ""},
        BrokenBody{"no_vertices", Members("<int name=\"vertexCount\">0</int>"), true, "below 1"},
        BrokenBody{"nine_vertices", Members("<int name=\"vertexCount\">9</int>"), true, "above 8"},
        BrokenBody{"mass_negative", Members("<float name=\"mass\">-2</float>"), false, "mass"},
        BrokenBody{"mass_nan_text", Members("<float name=\"mass\">nan</float>"), true, ""},
        BrokenBody{"position_inf_text", Members("", At("inf", "-inf")), true, ""},
        BrokenBody{"mass_overflowing", Members("<float name=\"mass\">1e39</float>"), false, "mass"},
        BrokenBody{"mass_too_heavy", Members("<float name=\"mass\">1e31</float>"), false, "mass"},
        BrokenBody{"mass_heaviest", Members("<float name=\"mass\">1e30</float>"), true, ""},
        BrokenBody{"position_overflowing", Members("", At("1e39", "-1e39")), false, "transform"},
        BrokenBody{"particle_position_overflowing", Members(kParticle, At("0", "1e39")), false,
                   "transform"},
        BrokenBody{"scale_overflowing", Members("", Scaled("1e39", "1e39")), false, "transform"},
        BrokenBody{"scale_times_vertex_overflowing", Members("", Scaled("1e38", "1")), false,
                   "too large for the world"},
        BrokenBody{"scale_huge", Members("", Scaled("1e20", "1e20")), true, ""},
        BrokenBody{"vertex_overflowing", Members(Vertex(1, "1e39", "1e39")), false, "vertex 1"},
        BrokenBody{"max_velocity_overflowing", Members("<float name=\"maxVelocity\">1e39</float>"),
                   false, "maxVelocity"},
        BrokenBody{"layer_far_outside",
                   Members("<int name=\"collisionLayer\">2000000000</int><int "
                           "name=\"collidesWith[6]\">-2000000000</int>"),
                   true, ""}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace Tenvik::Testing
