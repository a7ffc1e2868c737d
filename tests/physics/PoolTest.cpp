#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "tests/physics/PhysicsFixture.h"

namespace Tenvik {
namespace {

using Testing::BodySpec;

// A basin of static tiles twelve tiles wide with water `depth` rows deep, 24 units apart: about
// the spacing water keeps at rest. (Poured from 30 apart, forty rows first fall 250 units and
// slosh for some eight seconds.)
class PoolTest : public Testing::PhysicsFixture, public ::testing::WithParamInterface<int> {
 protected:
  static constexpr int kColumns = 12;
  static constexpr float kSpacing = 24;

  void Fill(int depth) {
    for (int c = 0; c <= kColumns + 1; ++c) Tile(Vec2(c * 64 + 32.0f, 32));
    for (int r = 1; r < 40; ++r) {
      Tile(Vec2(32, r * 64 + 32.0f));
      Tile(Vec2((kColumns + 1) * 64 + 32.0f, r * 64 + 32.0f));
    }
    const int wide = static_cast<int>((kColumns * 64 - 16) / kSpacing);
    for (int r = 0; r < depth; ++r)
      for (int c = 0; c < wide; ++c) {
        BodySpec drop;
        drop.shape = Particle;
        drop.radius = 8;
        drop.layer = 3;
        drop.collidesWith = {2};
        drop.position = Vec2(72 + c * kSpacing, 72 + r * kSpacing);
        Spawn("drop", drop);
      }
  }
  // The fastest velocity component of any particle over the next second.
  float FastestOverASecond() {
    float fastest = 0;
    for (int frame = 0; frame < 62; ++frame) {
      Frame();
      for (PhysicsBody* p : World().GetParticles())
        fastest = std::max({fastest, std::fabs(p->GetVelocity().x), std::fabs(p->GetVelocity().y)});
    }
    return fastest;
  }
  int Escaped() {
    int escaped = 0;
    for (PhysicsBody* p : World().GetParticles()) {
      const Vec2 at = p->GetPosition();
      if (!(at.x > 56 && at.x < (kColumns + 1) * 64 + 8 && at.y > 56)) ++escaped;
    }
    return escaped;
  }
};

TEST_P(PoolTest, ComesToRestAndStaysInTheBasin) {
  Fill(GetParam());
  Frame(62 * 5);
  for (int second = 0; second < 3; ++second) {
    EXPECT_LT(FastestOverASecond(), 100.0f) << "second " << second;
    EXPECT_EQ(Escaped(), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Shallow, PoolTest, ::testing::Values(1, 2, 5));
INSTANTIATE_TEST_SUITE_P(Deep, PoolTest, ::testing::Values(10, 20, 40));

}  // namespace
}  // namespace Tenvik
