/*
 * Checks that NeighbourGrid returns the same list as ScanNeighbourPairs, pair for pair and in the
 * same order, on clouds that are dense, sparse, clustered, coincident, on the edge of the range or
 * not finite. A maker fills a Cloud from a seeded generator, and ExpectSamePairs runs both
 * searches on it. Other tests vary the range and the limit, reuse one grid, and compare the pairs
 * of a world after Relax with a scan of the positions just before it.
 */
#include "physics/NeighbourGrid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "tests/physics/PhysicsFixture.h"

namespace Tenvik {
namespace {

constexpr float kRangeSquared = 1800;  // 2 x 30 x 30
constexpr int kMaxNeighbours = 6;

struct Cloud {
  std::vector<float> x, y;
  void Add(float px, float py) {
    x.push_back(px);
    y.push_back(py);
  }
};

// Order counts as well as content, because the lists are compared index by index. The sizes are
// asserted first so that found[k] stays in bounds. A failed ASSERT leaves only this helper, so the
// caller goes on with its next seed, range or limit.
void ExpectSamePairs(const Cloud& cloud, float rangeSquared = kRangeSquared,
                     int maxNeighbours = kMaxNeighbours) {
  std::vector<NeighbourPair> reference, found;
  ScanNeighbourPairs(cloud.x, cloud.y, rangeSquared, maxNeighbours, reference);
  NeighbourGrid grid;
  grid.FindPairs(cloud.x, cloud.y, rangeSquared, maxNeighbours, found);
  ASSERT_EQ(found.size(), reference.size());
  for (size_t k = 0; k < reference.size(); ++k) {
    ASSERT_EQ(found[k].first, reference[k].first) << "pair " << k;
    ASSERT_EQ(found[k].second, reference[k].second) << "pair " << k;
  }
}

struct CloudCase {
  const char* what;
  Cloud (*make)(std::mt19937& random);
};

Cloud DensePool(std::mt19937& random) {
  // Two columns and two rows apart is still under 30 on each axis, so under 1800 squared: an inner
  // particle has at least 24 others in range, and the limit of six has to cut.
  std::uniform_real_distribution<float> jitter(-3, 3);
  Cloud cloud;
  for (int r = 0; r < 40; ++r)
    for (int c = 0; c < 50; ++c) cloud.Add(c * 12.0f + jitter(random), r * 12.0f + jitter(random));
  // Shuffle the list order: the pairs follow the list, not the layout.
  std::vector<size_t> order(cloud.x.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::shuffle(order.begin(), order.end(), random);
  Cloud shuffled;
  // Moves x and y together through one permutation, so each particle keeps its place and only its
  // index changes.
  for (size_t i : order) shuffled.Add(cloud.x[i], cloud.y[i]);
  return shuffled;
}

Cloud SparseSpray(std::mt19937& random) {
  std::uniform_real_distribution<float> place(-3000, 3000);
  Cloud cloud;
  // One particle per 18000 square units against a range circle of about 5650 gives roughly 0.3
  // neighbours each, so many particles have none.
  for (int i = 0; i < 2000; ++i) cloud.Add(place(random), place(random));
  return cloud;
}

Cloud Clusters(std::mt19937& random) {
  std::uniform_real_distribution<float> centre(-2000, 2000);
  // The offset between two particles of a cluster has a deviation of about 21 on each axis, so
  // some 86 in 100 of such pairs are in range.
  std::normal_distribution<float> spread(0, 15);
  Cloud cloud;
  for (int c = 0; c < 20; ++c) {
    const float cx = centre(random), cy = centre(random);
    for (int i = 0; i < 100; ++i) cloud.Add(cx + spread(random), cy + spread(random));
  }
  return cloud;
}

Cloud EqualPositions(std::mt19937& random) {
  // 600 particles share 100 spots, about six to a spot, so many distances are exactly zero. Spots
  // side by side (625) and diagonal (1250) are in range, those two steps apart (2500) are not.
  std::uniform_int_distribution<int> spot(0, 9);
  Cloud cloud;
  for (int i = 0; i < 600; ++i) cloud.Add(spot(random) * 25.0f, spot(random) * 25.0f);
  return cloud;
}

// Every neighbour lies exactly on the range (1800 = 30^2 + 30^2 = 42^2 + 6^2) or just inside it.
Cloud OnTheBoundary(std::mt19937& random) {
  std::uniform_int_distribution<int> pick(0, 3);
  Cloud cloud;
  for (int r = 0; r < 30; ++r)
    for (int c = 0; c < 30; ++c) {
      const float x = c * 30.0f, y = r * 30.0f;  // diagonal neighbours exactly 1800 away
      cloud.Add(x, y);
      // Whole numbers this small are exact in a float, so the squared distance is 1800 without
      // rounding, and a grid that treats the limit itself differently from the scan shows up here.
      if (pick(random) == 0) cloud.Add(x + 42, y + 6);
      if (pick(random) == 0) cloud.Add(x + 42, y + 5.99f);
    }
  return cloud;
}

// A resting pool listed row by row, most particles with fewer than six later neighbours, and
// a few strays far below it (water that fell out of the level).
Cloud RowsWithStrays(std::mt19937& random) {
  std::uniform_real_distribution<float> jitter(-4, 4), fall(-90000, -2000);
  Cloud cloud;
  for (int r = 0; r < 8; ++r)
    for (int c = 0; c < 300; ++c) cloud.Add(c * 30.0f + jitter(random), r * 30.0f + jitter(random));
  // The strays stretch the cloud's height from about 220 units to as much as 90000 while adding
  // only 20 particles.
  for (int i = 0; i < 20; ++i) cloud.Add(jitter(random) * 500, fall(random));
  return cloud;
}

Cloud FarAndNotANumber(std::mt19937& random) {
  Cloud cloud = Clusters(random);
  // Distances to NAN are NAN, and so is the distance between the two infinite twins. The 3e38
  // twins are zero apart, and so are the last two, since adding 1 to -1e20f is lost in rounding.
  // None of these coordinates fits an int, where a plain cast would be undefined.
  cloud.Add(NAN, 0);
  cloud.Add(INFINITY, 10);
  cloud.Add(INFINITY, 10);
  cloud.Add(3e38f, -3e38f);
  cloud.Add(3e38f, -3e38f);
  cloud.Add(-1e20f, 5);
  cloud.Add(-1e20f + 1, 5);
  return cloud;
}

class NeighbourGridTest : public ::testing::TestWithParam<CloudCase> {};

TEST_P(NeighbourGridTest, FindsExactlyThePairsOfThePlainScan) {
  for (unsigned int seed = 1; seed <= 5; ++seed) {
    std::mt19937 random(seed);
    ExpectSamePairs(GetParam().make(random));
  }
}

INSTANTIATE_TEST_SUITE_P(Clouds, NeighbourGridTest,
                         ::testing::Values(CloudCase{"dense pool", DensePool},
                                           CloudCase{"sparse spray", SparseSpray},
                                           CloudCase{"clusters", Clusters},
                                           CloudCase{"equal positions", EqualPositions},
                                           CloudCase{"on the boundary", OnTheBoundary},
                                           CloudCase{"rows with strays", RowsWithStrays},
                                           CloudCase{"far and not a number", FarAndNotANumber}),
                         Testing::CaseName<CloudCase>);

TEST(NeighbourGridOddRanges, MatchTheScanToo) {
  std::mt19937 random(3);
  const Cloud cloud = Clusters(random);
  // No squared distance is below 0 or -5, and the root of -5 is NAN. 1e6 reaches 1000 units,
  // across clusters, and INFINITY admits every pair of finite positions up to the limit.
  for (float range : {0.0f, -5.0f, 0.5f, 1e6f, INFINITY}) ExpectSamePairs(cloud, range);
}

TEST(NeighbourGridLimits, MatchTheScanForAnyNumberOfNeighbours) {
  std::mt19937 random(4);
  // 100000 is more than any of these clouds holds, so there the limit never cuts.
  for (Cloud cloud : {DensePool(random), Clusters(random), EqualPositions(random)})
    for (int limit : {1, 2, 5, 7, 9, 50, 100000}) ExpectSamePairs(cloud, kRangeSquared, limit);
}

TEST(NeighbourGridReuse, ASecondSearchOfAnotherPoolIsAsExact) {
  std::mt19937 random(11);
  // The grid outlives the loop while both lists are new each time, so anything left from an
  // earlier cloud can only come from the grid. The last cloud is smaller, 600 after 2000.
  NeighbourGrid grid;
  for (Cloud cloud : {DensePool(random), SparseSpray(random), EqualPositions(random)}) {
    std::vector<NeighbourPair> reference, found;
    ScanNeighbourPairs(cloud.x, cloud.y, kRangeSquared, kMaxNeighbours, reference);
    grid.FindPairs(cloud.x, cloud.y, kRangeSquared, kMaxNeighbours, found);
    ASSERT_EQ(found.size(), reference.size());
    for (size_t k = 0; k < found.size(); ++k) {
      ASSERT_EQ(found[k].first, reference[k].first);
      ASSERT_EQ(found[k].second, reference[k].second);
    }
  }
}

// The world's relaxation pairs are the scan's pairs of the positions the collision passes left.
class RelaxationPairsTest : public Testing::PhysicsFixture {};

TEST_F(RelaxationPairsTest, WorldPairsAreTheScanOfThePositionsBeforeRelaxing) {
  std::mt19937 random(5);
  std::uniform_real_distribution<float> place(0, 400);
  for (int i = 0; i < 800; ++i) {
    Testing::BodySpec spec;
    spec.shape = Particle;
    spec.radius = 8;
    spec.position = Vec2(place(random), place(random));
    Spawn("drop", spec);
  }
  for (int step = 0; step < 5; ++step) {
    // Runs the stages by hand up to Relax, because the positions have to be copied between the
    // last collision pass and the relaxation.
    World().MarkOffScreen();
    World().IntegrateParticles(0.016f);
    World().RefitParticles();
    World().IntegrateDynamics(0.016f);
    for (int pass = 0; pass < 4; ++pass) World().CollisionPass(pass);
    Cloud cloud;
    for (PhysicsBody* p : World().GetParticles()) cloud.Add(p->GetPosition().x, p->GetPosition().y);
    std::vector<NeighbourPair> reference;
    // The limit comes from the world but the range is the constant above, so the test also holds
    // the world to a squared range of 1800.
    ScanNeighbourPairs(cloud.x, cloud.y, kRangeSquared, World().GetFluidParameters().maxNeighbours, reference);
    World().Relax(0.016f);
    ASSERT_EQ(World().GetFluidPairCount(), reference.size());
    const auto& particles = World().GetParticles();
    for (size_t k = 0; k < reference.size(); ++k) {
      // The scan yields indices into the particle list and the world yields bodies, so the list
      // must keep its order through Relax.
      ASSERT_EQ(World().GetFluidPairs()[k].bodyA, particles[reference[k].first]);
      ASSERT_EQ(World().GetFluidPairs()[k].bodyB, particles[reference[k].second]);
    }
  }
}

}  // namespace
}  // namespace Tenvik
