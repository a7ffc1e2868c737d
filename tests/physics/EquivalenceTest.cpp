/*
 * Plays the same random scene twice with different world switches and compares the recorded
 * traces. Run sets the switches, builds the scene from a fixed seed, steps 60 frames and logs
 * motion, fluid values, event counts and outline colours. Between two runs a test destroys the
 * objects and clears the world, so the second starts empty like the first. Numbers are compared
 * exactly, so even a different rounding caused by handling pairs in another order would be
 * noticed.
 */
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "graphics/Graphics.h"
#include "tests/physics/PhysicsFixture.h"

namespace Tenvik {
namespace {

using Testing::BodySpec;

// Skipping the particle-particle candidates changes nothing but debug colours: the same
// scene, stepped with and without them, moves every body alike and sends the same events.
class ParticlePairSkipTest : public Testing::PhysicsFixture {
 protected:
  struct Trace {
    std::vector<float> numbers;
    // Running totals, one per object after every step, so a difference also shows in which step it
    // began.
    std::vector<int> events;
    std::vector<float> colours;  // each body's outline colours after the step and after DrawDebug
    std::size_t outlineVertices = 0;
  };

  static void AddColours(const PhysicsBody& body, std::vector<float>& out) {
    for (const Color& c : {body.GetShapeColor(), body.GetAABBColor()})
      for (float n : {c.r, c.g, c.b, c.a}) out.push_back(n);
  }

  Trace Run(bool colourParticlePairs, bool queueOutlines = false) {
    World().SetParticlePairColouring(colourParticlePairs);
    World().SetDebugOutlinesQueued(queueOutlines);
    // Both runs must draw the same numbers in the same order. A draw that depended on one of the
    // switches would shift all later ones and give a different scene.
    std::mt19937 random(9);
    std::uniform_real_distribution<float> place(100, 700), speed(-300, 300);
    std::vector<GameObject*> objects;
    for (int c = 0; c < 14; ++c) objects.push_back(Tile(Vec2(c * 64 + 32.0f, 32)));
    for (int i = 0; i < 6; ++i) {
      BodySpec crate;
      crate.position = Vec2(place(random), 300);
      crate.mass = 1;
      crate.collidesWith = {2, 0, 3};
      objects.push_back(Spawn("crate", crate));
    }
    for (int i = 0; i < 300; ++i) {
      BodySpec drop;
      drop.shape = Particle;
      drop.radius = 8;
      drop.layer = 3;
      drop.collidesWith = {2, 0};
      // Heights come out between 130 and 430, above the tile row, whose upper edge is at 64.
      drop.position = Vec2(place(random), place(random) * 0.5f + 80);
      GameObject* object = Spawn("drop", drop);
      Body(object).SetVelocity(speed(random), speed(random));
      objects.push_back(object);
    }
    // The vector has its full size before the first Listen, so no recorder moves in memory while
    // it is listening.
    std::vector<Testing::EventRecorder> recorders(objects.size());
    for (size_t i = 0; i < objects.size(); ++i) recorders[i].Listen(objects[i]);
    Trace trace;
    for (int step = 0; step < 60; ++step) {
      Frame();
      for (GameObject* object : objects) AddColours(Body(object), trace.colours);
      // Taking the difference counts what this one DrawDebug call queued, whatever was collected
      // before. Without a graphics object the total stays 0.
      const std::size_t linesBefore = g_graphics ? g_graphics->GetDebugLineVertexCount() : 0;
      World().DrawDebug();
      // Colours are logged a second time because DrawDebug may change them, and such a change has
      // to match as well.
      for (GameObject* object : objects) AddColours(Body(object), trace.colours);
      if (g_graphics) trace.outlineVertices += g_graphics->GetDebugLineVertexCount() - linesBefore;
      for (GameObject* object : objects) {
        const PhysicsBody& body = Body(object);
        for (float n : {body.GetPosition().x, body.GetPosition().y, body.GetVelocity().x,
                        body.GetVelocity().y, body.GetDensity(), body.GetNearPressure()})
          trace.numbers.push_back(n);
      }
      for (auto& recorder : recorders) trace.events.push_back(static_cast<int>(recorder.records.size()));
    }
    for (auto& recorder : recorders) recorder.Forget();
    return trace;
  }
};

TEST_F(ParticlePairSkipTest, StepsExactlyAsWithTheCandidates) {
  const Trace with = Run(true);
  factory->DestroyAll();
  World().Clear();
  const Trace without = Run(false);
  // The sizes must agree before the loop below indexes both lists with one counter.
  ASSERT_EQ(with.numbers.size(), without.numbers.size());
  for (size_t k = 0; k < with.numbers.size(); ++k)
    ASSERT_EQ(with.numbers[k], without.numbers[k]) << "value " << k;
  // The colours are left out here, since they are what the candidates may change.
  EXPECT_EQ(with.events, without.events);
  long events = 0;
  // Guards against an empty success: two runs in which nothing collided would agree as well.
  for (int count : with.events) events += count;
  EXPECT_GT(events, 0);
}

// The debug outlines are queued only when asked for; skipping them changes nothing else, the
// outline colours included.
TEST_F(ParticlePairSkipTest, DebugOutlinesQueuedOnlyWhenAskedAndNothingElseChanges) {
  // Run counts outlines through g_graphics, so this object has to live across both runs.
  Graphics graphics;  // not started: it only collects the outlines
  const Trace queued = Run(true, true);
  factory->DestroyAll();
  World().Clear();
  // Pair colouring stays on in both runs, so unlike in the test above the colours can be compared
  // too.
  const Trace skipped = Run(true, false);
  EXPECT_GT(queued.outlineVertices, 0u);
  EXPECT_EQ(skipped.outlineVertices, 0u);
  EXPECT_EQ(queued.numbers, skipped.numbers);
  EXPECT_EQ(queued.events, skipped.events);
  EXPECT_EQ(queued.colours, skipped.colours);
}

}  // namespace
}  // namespace Tenvik
