#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/AABB.h"
#include "physics/BodyPair.h"
#include "physics/LeafGrid.h"

namespace Tenvik {

class PhysicsBody;

// The broad phase: a binary tree of boxes whose leaves each hold one body, widened by a margin
// so that small moves need no relinking. Nodes live in one array addressed by index, so leaf
// handles survive growth. There is no rebalancing: boxes on a descent path only grow.
class BoundingTree {
 public:
  static constexpr int kInitialCapacity = 1024;
  static constexpr int kReservedWalkStack = 256;
  static constexpr float kMargin = 5.0f;
  static constexpr int kNull = -1;

  // A node is half a cache line: its box and links, what the descents and walks read. The
  // bodies of the leaves are kept apart, in the same order.
  struct alignas(32) Node {
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    int child1 = kNull;
    int child2 = kNull;
    int parent = kNull;  // for a free node: the next free node

    bool IsLeaf() const { return child1 == kNull; }
    float Area() const { return (maxX - minX) * (maxY - minY); }
  };

  BoundingTree();

  // The new leaf's handle; the box is stored widened by the margin.
  int InsertLeaf(PhysicsBody* body, const AABB& box);
  // Relinks the leaf only when box has left its stored box.
  void UpdateLeaf(int leaf, const AABB& box);
  void RemoveLeaf(int leaf);
  void Reset();

  // For a tree that seldom changes: its leaves are also kept in a grid, rebuilt by the first
  // walk after a change, so that a walk below a leaf of another tree looks up the leaves near
  // it instead of descending. The pairs and their order are the same either way.
  void SetLeafGrid(bool kept) {
    if (kept != m_leafGridKept) m_leafGridVersion = ~0ul;
    m_leafGridKept = kept;
  }

  // Calls callback(body) for every leaf whose box overlaps box, until it returns false.
  template <typename Callback>
  void QueryBox(Callback&& callback, const AABB& box);
  // Appends a pair for every two overlapping leaves, the body under the first child first.
  void SelfPairs(std::vector<BodyPair>& out);
  // Appends a pair for every overlapping leaf of treeA and leaf of treeB, treeA's body first.
  static void CrossPairs(BoundingTree& treeA, BoundingTree& treeB, std::vector<BodyPair>& out);
  // The same walks one node pair at a time, every pair pushed and tested when popped: slower,
  // kept as the reference the walks above must match pair for pair, in order.
  void SelfPairsAsWritten(std::vector<BodyPair>& out);
  static void CrossPairsAsWritten(BoundingTree& treeA, BoundingTree& treeB,
                                  std::vector<BodyPair>& out);

  int GetRoot() const { return m_root; }
  int GetCapacity() const { return static_cast<int>(m_nodes.size()); }
  int GetNodeCount() const { return m_nodeCount; }
  const Node& GetNode(int index) const { return m_nodes[static_cast<size_t>(index)]; }
  // The body of a leaf; null for an internal or free node.
  PhysicsBody* GetBody(int index) const { return m_bodies[static_cast<size_t>(index)]; }
  // Edges on the longest path from the root to a leaf; 0 for a single leaf or an empty tree.
  int ComputeHeight() const;

 private:
  int AllocateNode();
  void FreeNode(int index);
  void Grow();
  void ChainFreeSlots(int from, int to);
  // Asks for the children of an internal node to be brought into the cache.
  void Prefetch(const Node& node) const;
  void LinkLeaf(int leaf);
  void UnlinkLeaf(int leaf);
  static bool Overlap(const Node& a, const Node& b);
  static bool Overlap(const Node& a, const AABB& box);
  void SetBox(int index, const AABB& box);
  static void PairWalk(BoundingTree& treeA, int a, BoundingTree& treeB, int b,
                       std::vector<std::pair<int, int>>& stack, std::vector<BodyPair>& out);
  // The pair walk below an overlapping pair of an internal node (from, in tree) and a leaf
  // of the other tree: pairs of the leaf with the subtree's leaves that overlap it.
  static void LeafWalk(const BoundingTree& tree, int from, const Node& leaf, PhysicsBody* leafBody,
                       bool leafFirst, BoundingTree& scratch, std::vector<BodyPair>& out);
  // Makes the leaf grid match the tree, if one is kept and the tree changed since.
  void PrepareLeafGrid();
  // Walk order numbers of every node; false when some node's box does not hold its
  // children's (or is not finite), which the grid's answers rely on.
  bool RankNodes();
  // LeafWalk through the grid; false when the grid cannot answer for this leaf.
  bool GridLeafWalk(int from, const Node& leaf, PhysicsBody* leafBody, bool leafFirst,
                    std::vector<LeafGrid::Leaf>& found, std::vector<BodyPair>& out) const;
  static void PairWalkAsWritten(BoundingTree& treeA, int a, BoundingTree& treeB, int b,
                                std::vector<std::pair<int, int>>& stack,
                                std::vector<BodyPair>& out);

  std::vector<Node> m_nodes;
  std::vector<PhysicsBody*> m_bodies;  // per node
  int m_nodeCount = 0;
  int m_freeList = kNull;
  int m_root = kNull;
  // Walk stacks, kept between walks so that walking allocates nothing once they have grown;
  // a walk started from inside another walk's callback gets stacks of its own.
  std::vector<int> m_queryStack;
  std::vector<int> m_nodeStack;
  std::vector<std::pair<int, int>> m_pairStack;
  std::vector<int> m_leafStack;
  bool m_querying = false;

  // Counts changes of the tree's shape or leaves.
  unsigned long m_version = 0;
  bool m_leafGridKept = false;
  bool m_leafGridUsable = false;
  unsigned long m_leafGridVersion = ~0ul;
  LeafGrid m_leafGrid;
  // Per node, in the order LeafWalk visits them: its number and its subtree's last number.
  std::vector<std::uint32_t> m_rankFirst, m_rankLast;
  std::vector<int> m_rankOrder;                // nodes in that order
  std::vector<LeafGrid::Leaf> m_gridLeaves;    // the leaves handed to the grid
  std::vector<LeafGrid::Leaf> m_foundLeaves;   // a grid walk's leaves
};

template <typename Callback>
void BoundingTree::QueryBox(Callback&& callback, const AABB& box) {
  if (m_root == kNull) return;
  std::vector<int> ownStack;
  std::vector<int>& stack = m_querying ? ownStack : m_queryStack;
  const bool outermost = !m_querying;
  m_querying = true;
  stack.clear();
  stack.push_back(m_root);
  while (!stack.empty()) {
    const int index = stack.back();
    stack.pop_back();
    const Node& node = m_nodes[static_cast<size_t>(index)];
    if (!Overlap(node, box)) continue;
    if (!node.IsLeaf()) {
      const int child1 = node.child1, child2 = node.child2;
      stack.push_back(child1);
      stack.push_back(child2);
      continue;
    }
    if (!callback(m_bodies[static_cast<size_t>(index)])) break;
  }
  if (outermost) m_querying = false;
}

}  // namespace Tenvik
