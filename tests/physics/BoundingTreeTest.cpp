/*
 * Builds bounding trees from small boxes and checks their handles, stored boxes and pair walks
 * against slower references. InsertLeaf returns an integer handle that UpdateLeaf, RemoveLeaf and
 * the getters take, so the tests keep handles in vectors, with positions at the same index where
 * leaves move. Sets of pairs are compared with a brute-force search when only the content matters,
 * and lists with the AsWritten walks when the order matters too. The scene builders fill two trees
 * from a seeded generator, and one shared helper then compares the walks, with and without leaf
 * grids.
 */
#include "physics/BoundingTree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "physics/PhysicsBody.h"

namespace Tenvik {
namespace {

// Bodies are only names here: the tree never looks inside them.
PhysicsBody* Fake(size_t i) { return reinterpret_cast<PhysicsBody*>(0x1000 + i * 16); }

// The side is 2 * half. With the default 4 and the tree's margin of 5, stored edges lie 9 from the
// centre, which is where the 9s in the tests below come from.
AABB Box(float x, float y, float half = 4) { return AABB(Vec2(x - half, y - half), Vec2(x + half, y + half)); }

using PairSet = std::set<std::pair<PhysicsBody*, PhysicsBody*>>;

PairSet Unordered(const std::vector<BodyPair>& pairs) {
  PairSet set;
  // std::minmax puts the lower address first, so (A, B) and (B, A) become one entry. A set smaller
  // than its list therefore reveals a repeated pair.
  for (const BodyPair& p : pairs) set.insert(std::minmax(p.bodyA, p.bodyB));
  return set;
}

bool Overlap(const BoundingTree::Node& a, const BoundingTree::Node& b) {
  // The comparisons are strict, so boxes that share just an edge overlap, and a NaN edge never
  // separates two boxes.
  return !(b.maxX < a.minX || a.maxX < b.minX || b.maxY < a.minY || a.maxY < b.minY);
}

// Every overlapping pair of live leaves, by brute force.
PairSet AllPairs(const BoundingTree& tree, const std::vector<int>& leaves) {
  // GetNode gives the stored, widened boxes, which are what the walks compare; the boxes passed to
  // InsertLeaf would give fewer pairs.
  PairSet set;
  for (size_t i = 0; i < leaves.size(); ++i)
    for (size_t j = i + 1; j < leaves.size(); ++j)
      if (Overlap(tree.GetNode(leaves[i]), tree.GetNode(leaves[j])))
        set.insert(std::minmax(tree.GetBody(leaves[i]), tree.GetBody(leaves[j])));
  return set;
}

TEST(BoundingTreeTest, FirstLeafIsTheRootAndRemovingItEmptiesTheTree) {
  BoundingTree tree;
  const int leaf = tree.InsertLeaf(Fake(1), Box(0, 0));
  EXPECT_EQ(tree.GetRoot(), leaf);
  EXPECT_EQ(tree.GetNode(leaf).minX, -9);  // widened by 5
  tree.RemoveLeaf(leaf);
  // A lone leaf has no parent node, so removing it leaves no nodes and a root of -1.
  EXPECT_EQ(tree.GetRoot(), -1);
  EXPECT_EQ(tree.GetNodeCount(), 0);
}

TEST(BoundingTreeTest, GrowingKeepsEveryHandle) {
  BoundingTree tree;
  std::vector<int> leaves;
  int count = 0;
  while (tree.GetNodeCount() < 1021) {
    leaves.push_back(tree.InsertLeaf(Fake(count), Box(count * 20.0f, 0)));
    ++count;
  }
  EXPECT_EQ(tree.GetCapacity(), 1024);
  // Each insert after the first takes two nodes: the 1023rd node is taken next.
  leaves.push_back(tree.InsertLeaf(Fake(count), Box(count * 20.0f, 0)));
  // 511 leaves make 2 * 511 - 1 = 1021 nodes and the insert above makes 1023, so the capacity
  // doubles while one slot is still free.
  EXPECT_EQ(tree.GetCapacity(), 2048);
  for (size_t i = 0; i < leaves.size(); ++i) EXPECT_EQ(tree.GetBody(leaves[i]), Fake(i));
}

TEST(BoundingTreeTest, LeafIsRelinkedOnlyWhenItLeavesItsMargin) {
  BoundingTree tree;
  tree.InsertLeaf(Fake(0), Box(100, 0));
  const int leaf = tree.InsertLeaf(Fake(1), Box(0, 0));
  tree.UpdateLeaf(leaf, Box(4, 0));
  // The new box spans 0 to 8, still inside -9 to 9, so the stored box stays as it was.
  EXPECT_EQ(tree.GetNode(leaf).minX, -9);
  tree.UpdateLeaf(leaf, Box(6, 0));
  // The new box spans 2 to 10 and passes the old edge at 9, so the leaf is widened afresh: 2 - 5 =
  // -3. Its handle stays the same.
  EXPECT_EQ(tree.GetNode(leaf).minX, -3);
  EXPECT_EQ(tree.GetBody(leaf), Fake(1));
}

TEST(BoundingTreeTest, LeavesWhoseWidenedBoxesTouchFormAPair) {
  BoundingTree tree;
  tree.InsertLeaf(Fake(0), Box(0, 0));   // widened: -9 .. 9
  tree.InsertLeaf(Fake(1), Box(18, 0));  // widened: 9 .. 27
  tree.InsertLeaf(Fake(2), Box(50, 0));
  std::vector<BodyPair> pairs;
  tree.SelfPairs(pairs);
  ASSERT_EQ(pairs.size(), 1u);
  // The first two share the edge at 9; the third starts at 41, well past 27.
  EXPECT_EQ(Unordered(pairs), (PairSet{std::minmax(Fake(0), Fake(1))}));
}

TEST(BoundingTreeTest, QueryStopsAtOnceWhenTheCallbackSaysSo) {
  BoundingTree tree;
  for (int i = 0; i < 50; ++i) tree.InsertLeaf(Fake(i), Box(static_cast<float>(i), 0));
  int visits = 0;
  // The first visit makes visits 1, and 1 < 1 is false, which ends the walk.
  tree.QueryBox([&](PhysicsBody*) { return ++visits < 1; }, Box(25, 0, 100));
  EXPECT_EQ(visits, 1);
  visits = 0;
  tree.QueryBox([&](PhysicsBody*) { return ++visits, true; }, Box(25, 0, 100));
  EXPECT_EQ(visits, 50);
}

TEST(BoundingTreeTest, AQueryFromInsideAQueryDoesNotDisturbTheOuterOne) {
  BoundingTree tree;
  for (int i = 0; i < 30; ++i) tree.InsertLeaf(Fake(i), Box(i * 3.0f, 0));
  int outer = 0, inner = 0;
  tree.QueryBox(
      [&](PhysicsBody*) {
        ++outer;
        // If the tree kept one shared stack for its walks, this inner query would overwrite the
        // outer one's and the outer count would fall short of 30.
        tree.QueryBox([&](PhysicsBody*) { return ++inner, true; }, Box(0, 0, 1000));
        return true;
      },
      Box(0, 0, 1000));
  EXPECT_EQ(outer, 30);
  EXPECT_EQ(inner, 900);
}

TEST(BoundingTreeTest, CrossPairsOfSingleLeavesGiveAtMostOnePairFirstTreeFirst) {
  BoundingTree a, b;
  a.InsertLeaf(Fake(0), Box(0, 0));
  b.InsertLeaf(Fake(1), Box(3, 0));
  std::vector<BodyPair> pairs;
  BoundingTree::CrossPairs(a, b, pairs);
  ASSERT_EQ(pairs.size(), 1u);
  // bodyA comes from the first argument's tree and bodyB from the second's, so callers can tell
  // the sides apart.
  EXPECT_EQ(pairs[0].bodyA, Fake(0));
  EXPECT_EQ(pairs[0].bodyB, Fake(1));
  pairs.clear();
  BoundingTree empty;
  BoundingTree::CrossPairs(a, empty, pairs);
  EXPECT_TRUE(pairs.empty());
}

// Random inserts, moves and removals: handles stay valid and the pair walks find exactly the
// overlapping pairs, each once.
TEST(BoundingTreeTest, ChurnKeepsHandlesAndPairsExact) {
  std::mt19937 random(7);
  std::uniform_real_distribution<float> place(0, 600), nudge(-12, 12);
  BoundingTree tree, other;
  std::vector<int> leaves;
  std::vector<Vec2> positions;
  std::vector<size_t> ids;
  size_t nextId = 0;
  for (int round = 0; round < 1500; ++round) {
    // 0 and 1 insert, 2 moves, 3 removes. Inserts being twice as likely as removals makes the tree
    // grow, and fewer than five leaves always means an insert.
    const int action = static_cast<int>(random() % 4);
    if (action < 2 || leaves.size() < 5) {
      positions.push_back(Vec2(place(random), place(random)));
      // Erasing shifts the vectors, so an index soon stops matching its body's number; ids keeps
      // the number beside the handle.
      ids.push_back(nextId);
      leaves.push_back(tree.InsertLeaf(Fake(nextId++), Box(positions.back().x, positions.back().y)));
    } else if (action == 2) {
      const size_t k = random() % leaves.size();
      positions[k] = positions[k] + Vec2(nudge(random), nudge(random));
      tree.UpdateLeaf(leaves[k], Box(positions[k].x, positions[k].y));
    } else {
      const size_t k = random() % leaves.size();
      tree.RemoveLeaf(leaves[k]);
      leaves.erase(leaves.begin() + static_cast<long>(k));
      positions.erase(positions.begin() + static_cast<long>(k));
      ids.erase(ids.begin() + static_cast<long>(k));
    }
  }
  for (size_t k = 0; k < leaves.size(); ++k) ASSERT_EQ(tree.GetBody(leaves[k]), Fake(ids[k]));
  std::vector<BodyPair> pairs;
  tree.SelfPairs(pairs);
  EXPECT_EQ(pairs.size(), Unordered(pairs).size());  // each pair once
  EXPECT_EQ(Unordered(pairs), AllPairs(tree, leaves));

  // These numbers lie far above the at most 1500 used in the first tree, so the address alone
  // tells which tree a body came from.
  const int probe = other.InsertLeaf(Fake(100000), Box(300, 300, 60));
  const int second = other.InsertLeaf(Fake(100001), Box(50, 500, 30));
  pairs.clear();
  BoundingTree::CrossPairs(other, tree, pairs);
  size_t expected = 0;
  for (int leaf : leaves)
    for (int mine : {probe, second})
      expected += Overlap(other.GetNode(mine), tree.GetNode(leaf)) ? 1 : 0;
  EXPECT_EQ(pairs.size(), expected);
  for (const BodyPair& pair : pairs) EXPECT_GE(pair.bodyA, Fake(100000));
}

TEST(BoundingTreeTest, FiveThousandSortedLeavesMakeADeepTreeThatStillWalks) {
  BoundingTree tree;
  std::vector<int> leaves;
  // Rising x values make a lopsided tree: over 100 high, where a balanced one would need about 13
  // levels. A walk with a small fixed stack would fail on it.
  for (int i = 0; i < 5000; ++i) leaves.push_back(tree.InsertLeaf(Fake(i), Box(i * 6.0f, 0, 2)));
  EXPECT_GT(tree.ComputeHeight(), 100);
  std::vector<BodyPair> pairs;
  tree.SelfPairs(pairs);
  EXPECT_EQ(Unordered(pairs), AllPairs(tree, leaves));
  int found = 0;
  // The box reaches from -15000 to 45000, past both ends of the line, so each leaf must be
  // visited.
  tree.QueryBox([&](PhysicsBody*) { return ++found, true; }, Box(15000, 0, 30000));
  EXPECT_EQ(found, 5000);
}

// Two trees built the way a level builds them, for comparing the walks.
struct TreePair {
  BoundingTree a, b;
};

using TreeScene = void (*)(std::mt19937& random, TreePair& trees);

// Random inserts, moves and removals: ancestors' boxes grow looser than their leaves.
void Churned(std::mt19937& random, TreePair& trees) {
  std::uniform_real_distribution<float> place(0, 800), nudge(-15, 15), size(2, 30);
  for (BoundingTree* tree : {&trees.a, &trees.b}) {
    std::vector<int> leaves;
    std::vector<Vec2> positions;
    for (int round = 0; round < 3000; ++round) {
      const int action = static_cast<int>(random() % 4);
      if (action < 2 || leaves.size() < 5) {
        positions.push_back(Vec2(place(random), place(random)));
        // The vector's size is the body number, so numbers repeat after removals and across the
        // two trees. That is enough for comparing two walks of the same trees, but not for
        // identifying a leaf.
        leaves.push_back(tree->InsertLeaf(Fake(leaves.size()), Box(positions.back().x, positions.back().y, size(random))));
      } else if (action == 2) {
        const size_t k = random() % leaves.size();
        positions[k] = positions[k] + Vec2(nudge(random), nudge(random));
        tree->UpdateLeaf(leaves[k], Box(positions[k].x, positions[k].y, size(random)));
      } else {
        const size_t k = random() % leaves.size();
        tree->RemoveLeaf(leaves[k]);
        leaves.erase(leaves.begin() + static_cast<long>(k));
        positions.erase(positions.begin() + static_cast<long>(k));
      }
    }
  }
}

// Tiles inserted row by row (a tall, never rebalanced tree) and a pool of water that moves.
void TilesAndPool(std::mt19937& random, TreePair& trees) {
  for (int r = 0; r < 6; ++r)
    for (int c = 0; c < 120; ++c) trees.a.InsertLeaf(Fake(r * 120 + c), Box(c * 64.0f + 32, r * 64.0f + 32, 32));
  std::uniform_real_distribution<float> jitter(-3, 3);
  std::vector<int> leaves;
  std::vector<Vec2> positions;
  for (int i = 0; i < 1500; ++i) {
    // Five rows of 300, from y 400 down to 300. The tiles reach up to y 384, so the pool overlaps
    // them from the start.
    positions.push_back(Vec2(64 + (i % 300) * 25.0f, 400 - (i / 300) * 25.0f));
    leaves.push_back(trees.b.InsertLeaf(Fake(100000 + i), Box(positions[i].x, positions[i].y, 8)));
  }
  for (int step = 0; step < 40; ++step)
    for (size_t i = 0; i < leaves.size(); ++i) {
      // The jitter averages zero, so the leaves sink about 1.5 a step, some 60 in all, and leave
      // their margin of 5 again and again.
      positions[i] = positions[i] + Vec2(jitter(random), jitter(random) - 1.5f);
      trees.b.UpdateLeaf(leaves[i], Box(positions[i].x, positions[i].y, 8));
    }
}

// Equal boxes and boxes that only touch: every distance and area comparison ties.
void TiesAndTouches(std::mt19937& random, TreePair& trees) {
  std::uniform_int_distribution<int> spot(0, 11);
  // Widened boxes are 18 wide, the same as the spacing, so neighbours meet exactly at an edge.
  // With 144 spots for 400 boxes, some must coincide.
  for (int i = 0; i < 400; ++i) trees.a.InsertLeaf(Fake(i), Box(spot(random) * 18.0f, spot(random) * 18.0f));
  for (int i = 0; i < 300; ++i) trees.b.InsertLeaf(Fake(1000 + i), Box((i % 20) * 18.0f, (i / 20) * 18.0f));
}

// A long sorted line against a few wide boxes.
void LineAndWideBoxes(std::mt19937& random, TreePair& trees) {
  // Widened to 14 across at a spacing of 6, each box overlaps the next two on either side; the
  // widest boxes below span about 300 of them.
  for (int i = 0; i < 3000; ++i) trees.a.InsertLeaf(Fake(i), Box(i * 6.0f, 0, 2));
  std::uniform_real_distribution<float> place(0, 18000), half(10, 900);
  for (int i = 0; i < 40; ++i) trees.b.InsertLeaf(Fake(5000 + i), Box(place(random), 0, half(random)));
}

// Unlike Unordered, this keeps the sequence, the repeats and which body is bodyA, so a pair that
// is merely swapped counts as a difference.
std::vector<std::pair<PhysicsBody*, PhysicsBody*>> InOrder(const std::vector<BodyPair>& pairs) {
  std::vector<std::pair<PhysicsBody*, PhysicsBody*>> list;
  for (const BodyPair& p : pairs) list.emplace_back(p.bodyA, p.bodyB);
  return list;
}

class BoundingTreeWalkTest : public ::testing::TestWithParam<std::pair<const char*, TreeScene>> {};

// The walks give exactly the pairs of the walks as written, in the same order: the collision
// passes take them last to first, and their order shows in events and contacts.
void ExpectWalksAsWritten(TreePair& trees, bool crossPairsExpected = false) {
  for (BoundingTree* tree : {&trees.a, &trees.b}) {
    std::vector<BodyPair> fast, written;
    tree->SelfPairs(fast);
    tree->SelfPairsAsWritten(written);
    // A failed ASSERT leaves only this helper; the calling test carries on with its next step.
    ASSERT_EQ(InOrder(fast), InOrder(written));
  }
  // Both argument orders are tried, because swapping the trees swaps the sides of each pair and
  // may change the order of descent.
  for (auto [first, second] : {std::pair(&trees.a, &trees.b), std::pair(&trees.b, &trees.a)}) {
    std::vector<BodyPair> fast, written;
    BoundingTree::CrossPairs(*first, *second, fast);
    BoundingTree::CrossPairsAsWritten(*first, *second, written);
    if (crossPairsExpected) {
      // Two empty lists would compare equal and prove nothing.
      ASSERT_FALSE(written.empty());
    }
    ASSERT_EQ(InOrder(fast), InOrder(written));
  }
}

TEST_P(BoundingTreeWalkTest, GiveThePairsOfTheWalksAsWrittenInOrder) {
  for (unsigned int seed = 1; seed <= 3; ++seed) {
    std::mt19937 random(seed);
    TreePair trees;
    GetParam().second(random, trees);
    ExpectWalksAsWritten(trees, true);
  }
}


// With the leaves also kept in grids, the walks still match the walks as written, also after
// the trees change under the grids: leaves added, moved, removed, and a box that is not a number.
TEST_P(BoundingTreeWalkTest, WithLeafGridsGiveThePairsOfTheWalksAsWrittenInOrder) {
  for (unsigned int seed = 1; seed <= 3; ++seed) {
    std::mt19937 random(seed);
    TreePair trees;
    GetParam().second(random, trees);
    // The grids are switched on when the trees are already full, so they have to take in existing
    // leaves as well as those added later.
    trees.a.SetLeafGrid(true);
    trees.b.SetLeafGrid(true);
    ExpectWalksAsWritten(trees);
    std::uniform_real_distribution<float> place(0, 2000), size(1, 60);
    std::vector<int> added;
    for (int i = 0; i < 50; ++i)
      added.push_back(trees.a.InsertLeaf(Fake(900000 + i), Box(place(random), place(random) * 0.2f, size(random))));
    ExpectWalksAsWritten(trees);
    // Even indices are moved and odd ones removed, so no handle is used after its leaf is gone.
    for (int i = 0; i < 50; i += 2) trees.a.UpdateLeaf(added[i], Box(place(random), place(random) * 0.2f, size(random)));
    for (int i = 1; i < 50; i += 4) trees.a.RemoveLeaf(added[i]);
    ExpectWalksAsWritten(trees);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // No ordinary grid cell fits a NaN edge, yet the leaf must still be paired just as the plain
    // walk pairs it, and be found again for removal.
    const int odd = trees.a.InsertLeaf(Fake(990000), AABB(Vec2(nan, 0), Vec2(nan, 10)));
    ExpectWalksAsWritten(trees);
    trees.a.RemoveLeaf(odd);
    ExpectWalksAsWritten(trees);
  }
}

// Scene names use underscores because gtest accepts only letters, digits and underscores in a
// parameter's name.
INSTANTIATE_TEST_SUITE_P(
    Trees, BoundingTreeWalkTest,
    ::testing::Values(std::pair<const char*, TreeScene>{"churned", Churned},
                      std::pair<const char*, TreeScene>{"tiles_and_pool", TilesAndPool},
                      std::pair<const char*, TreeScene>{"ties_and_touches", TiesAndTouches},
                      std::pair<const char*, TreeScene>{"line_and_wide_boxes", LineAndWideBoxes}),
    [](const auto& info) { return std::string(info.param.first); });

TEST(BoundingTreeTest, ResetEmptiesButKeepsTheCapacity) {
  BoundingTree tree;
  // 2000 leaves need 3999 nodes, so the capacity has grown past its earlier 1024 and a Reset that
  // shrank it would show.
  for (int i = 0; i < 2000; ++i) tree.InsertLeaf(Fake(i), Box(i * 1.0f, 0));
  const int capacity = tree.GetCapacity();
  tree.Reset();
  EXPECT_EQ(tree.GetRoot(), -1);
  EXPECT_EQ(tree.GetCapacity(), capacity);
  const int leaf = tree.InsertLeaf(Fake(1), Box(0, 0));
  EXPECT_EQ(tree.GetRoot(), leaf);
}

}  // namespace
}  // namespace Tenvik
