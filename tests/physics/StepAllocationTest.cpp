#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/BlockNew.h"
#include "objects/EventHub.h"
#include "physics/CollisionQueries.h"
#include "tests/physics/PhysicsFixture.h"

// Counts the allocations of this test program while a test asks for it.
namespace {
std::atomic<bool> g_counting{false};
std::atomic<long> g_allocations{0};
}  // namespace

// GCC pairs the replaced operators with malloc and free it sees inlined; they do match.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  if (g_counting.load(std::memory_order_relaxed)) ++g_allocations;
  if (void* memory = std::malloc(size ? size : 1)) return memory;
  throw std::bad_alloc();
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { operator delete(memory); }

namespace Tenvik {
namespace {

using Testing::BodySpec;

class StepAllocationTest : public Testing::PhysicsFixture {
 protected:
  // Steps with the objects' updates in between (those may allocate); only the steps count.
  long CountStepAllocations(int steps) {
    long allocations = 0;
    for (int i = 0; i < steps; ++i) {
      UpdateObjects();
      g_allocations = 0;
      g_counting = true;
      World().Step(0.016f);
      g_counting = false;
      allocations += g_allocations.load();
    }
    return allocations;
  }

  // Rows of 100 drops from x = 80 and the given height, spacing apart.
  void SpawnDrops(int count, float bottom, float spacing) {
    for (int i = 0; i < count; ++i) {
      BodySpec drop;
      drop.shape = Particle;
      drop.radius = 8;
      drop.collidesWith = {2, 0};
      drop.position = Vec2(80 + (i % 100) * spacing, bottom + (i / 100) * spacing);
      Spawn("drop", drop);
    }
  }
};

TEST_F(StepAllocationTest, AStepAllocatesNothingOnceTheArraysHaveGrown) {
  for (int c = 0; c < 60; ++c) Tile(Vec2(c * 64 + 32, 32));
  for (int i = 0; i < 50; ++i) {
    BodySpec crate;
    crate.position = Vec2(100 + i * 70.0f, 200);
    crate.mass = 1;
    crate.collidesWith = {2, 0};
    Spawn("crate", crate);
  }
  SpawnDrops(3000, 300, 36);
  Frame(30);  // the work arrays grow to what this scene needs
  g_allocations = 0;
  g_counting = true;
  for (int i = 0; i < 10; ++i) World().Step(0.016f);
  g_counting = false;
  EXPECT_EQ(g_allocations.load(), 0);
  EXPECT_GT(World().GetFluidPairCount(), 0u);
}

// Objects that listen to the collision events (the game's collision queries) get them during
// the step without the step allocating on their behalf.
TEST_F(StepAllocationTest, EventsToListenersAllocateNothing) {
  for (int c = 0; c < 40; ++c) Tile(Vec2(c * 64 + 32, 32));
  // Walls keep the water in: water falling away for ever keeps widening the fluid's
  // neighbour grid, and the arrays would never be done growing.
  for (int row = 0; row < 13; ++row) {
    Tile(Vec2(-32, row * 64 + 32));
    Tile(Vec2(40 * 64 + 32, row * 64 + 32));
  }
  for (int i = 0; i < 20; ++i) {
    BodySpec crate;
    crate.position = Vec2(100 + i * 120.0f, 140);
    crate.mass = 1;
    crate.collidesWith = {2, 0};
    auto* queries = BlockNew<CollisionQueries>();
    queries->m_checkForFluidCollision = true;
    queries->m_checkForGroundCollision = true;
    SpawnWith(i == 0 ? "player" : "crate", crate, {queries});
  }
  SpawnDrops(1500, 90, 24);
  Frame(30);
  EXPECT_EQ(CountStepAllocations(10), 0);
  EXPECT_GT(EventConnectionCount(), 0u);
}

}  // namespace
}  // namespace Tenvik
