/*
 * Finds the pairs of bodies whose widened boxes overlap, within one tree or between two.
 * Inserting, moving and removing leaves goes through LinkLeaf and UnlinkLeaf and raises m_version,
 * by which PrepareLeafGrid knows whether the grid is out of date. SelfPairs and CrossPairs prepare
 * the grid, then hand node pairs to PairWalk, which leaves the cases with one leaf to LeafWalk.
 * Two rules carry the tree: an internal node has two children, and its box holds theirs. The order
 * of the pairs is part of the result, so the order of stack pushes matters.
 */
#include "physics/BoundingTree.h"

#include <algorithm>
#include <cmath>

namespace Tenvik {

BoundingTree::BoundingTree() {
  m_nodes.resize(kInitialCapacity);
  m_bodies.resize(kInitialCapacity);
  // The walks' stacks deepen as bodies come to rest against each other (water settling on a
  // floor): reserved here, so that a step does not grow them.
  m_queryStack.reserve(kReservedWalkStack);
  m_pairStack.reserve(kReservedWalkStack);
  m_leafStack.reserve(kReservedWalkStack);
  m_foundLeaves.reserve(kReservedWalkStack);
  // Comes last because it chains as many free slots as m_nodes has by then.
  Reset();
}

// Keeps the grown capacity, but handles given out earlier lose their meaning, as slots are handed
// out again from 0. The version goes up instead of back to zero, so a grid built for the old
// leaves cannot pass for current.
void BoundingTree::Reset() {
  std::fill(m_nodes.begin(), m_nodes.end(), Node());
  std::fill(m_bodies.begin(), m_bodies.end(), nullptr);
  ChainFreeSlots(0, static_cast<int>(m_nodes.size()));
  m_freeList = 0;
  m_nodeCount = 0;
  m_root = kNull;
  ++m_version;
}

// Free slots are linked through parent: for 0 to 1024, slot 0 points to 1 and slot 1023 ends the
// chain with kNull. Setting m_freeList, or joining the chain to an older one, is left to the
// caller.
void BoundingTree::ChainFreeSlots(int from, int to) {
  for (int i = from; i < to; ++i) m_nodes[static_cast<size_t>(i)].parent = i + 1 < to ? i + 1 : kNull;
}

void BoundingTree::Grow() {
  const int oldCapacity = static_cast<int>(m_nodes.size());
  // Every node reference is stale after this: callers hold indices only.
  m_nodes.resize(static_cast<size_t>(oldCapacity) * 2);
  // Bodies are found by node index, so both arrays must keep the same length.
  m_bodies.resize(m_nodes.size());
  ChainFreeSlots(oldCapacity, oldCapacity * 2);
  // The new slots go behind the free chain's last node, in index order.
  if (m_freeList == kNull) {
    m_freeList = oldCapacity;
    return;
  }
  int tail = m_freeList;
  while (m_nodes[static_cast<size_t>(tail)].parent != kNull) tail = m_nodes[static_cast<size_t>(tail)].parent;
  m_nodes[static_cast<size_t>(tail)].parent = oldCapacity;
}

int BoundingTree::AllocateNode() {
  if (m_freeList == kNull) Grow();
  const int index = m_freeList;
  Node& node = m_nodes[static_cast<size_t>(index)];
  // The next free slot is read before the node is wiped; the other way round, the rest of the
  // chain would be lost.
  m_freeList = node.parent;
  node = Node();
  m_bodies[static_cast<size_t>(index)] = nullptr;
  ++m_nodeCount;
  // Grows while one slot is still free: with 1024 slots, the 1023rd node, reached at 512 leaves,
  // doubles the array. A node reference held across a call can therefore dangle even though a free
  // slot was there.
  if (m_nodeCount + 1 >= static_cast<int>(m_nodes.size())) Grow();
  return index;
}

void BoundingTree::FreeNode(int index) {
  Node& node = m_nodes[static_cast<size_t>(index)];
  node = Node();
  m_bodies[static_cast<size_t>(index)] = nullptr;
  node.parent = m_freeList;
  m_freeList = index;
  --m_nodeCount;
}

void BoundingTree::SetBox(int index, const AABB& box) {
  Node& node = m_nodes[static_cast<size_t>(index)];
  node.minX = box.minimum.x - kMargin;
  node.minY = box.minimum.y - kMargin;
  node.maxX = box.maximum.x + kMargin;
  node.maxY = box.maximum.y + kMargin;
}

int BoundingTree::InsertLeaf(PhysicsBody* body, const AABB& box) {
  const int leaf = AllocateNode();
  SetBox(leaf, box);
  m_bodies[static_cast<size_t>(leaf)] = body;
  LinkLeaf(leaf);
  ++m_version;
  return leaf;
}

void BoundingTree::UpdateLeaf(int leaf, const AABB& box) {
  // Turns away kNull and indices beyond the array, nothing else: leaf must be a handle from
  // InsertLeaf that has not been removed since.
  if (leaf < 0 || leaf >= static_cast<int>(m_nodes.size())) return;
  const Node& node = m_nodes[static_cast<size_t>(leaf)];
  // A side from 0 to 10 is stored as -5 to 15. Moved to 4 to 14 it still fits and nothing changes;
  // moved to 6 to 16 it passes 15 and is stored anew as 1 to 21.
  if (box.minimum.x >= node.minX && box.minimum.y >= node.minY && box.maximum.x <= node.maxX &&
      box.maximum.y <= node.maxY)
    return;
  SetBox(leaf, box);
  // Unlinking frees the leaf's fork, and LinkLeaf takes that same slot from the head of the free
  // list, so a relink keeps the handle and does not grow the array. A lone root has no fork and
  // becomes the root again.
  UnlinkLeaf(leaf);
  LinkLeaf(leaf);
  ++m_version;
}

void BoundingTree::RemoveLeaf(int leaf) {
  if (leaf < 0 || leaf >= static_cast<int>(m_nodes.size())) return;
  // Must precede FreeNode, which overwrites the parent link that unlinking starts from.
  UnlinkLeaf(leaf);
  FreeNode(leaf);
  ++m_version;
}

namespace {

// The distances along x and y added up, which needs no square root: from (0, 0) to a centre at (3,
// 4) it gives 7, not 5. LinkLeaf only compares two such sums.
float CentreDistance(const BoundingTree::Node& node, float cx, float cy) {
  return std::fabs(cx - (node.minX + node.maxX) * 0.5f) +
         std::fabs(cy - (node.minY + node.maxY) * 0.5f);
}

}  // namespace

void BoundingTree::Prefetch(const Node& node) const {
  // A leaf's child links are kNull, which would index outside the array.
  if (node.IsLeaf()) return;
  __builtin_prefetch(&m_nodes[static_cast<size_t>(node.child1)]);
  __builtin_prefetch(&m_nodes[static_cast<size_t>(node.child2)]);
}

namespace {

void Enlarge(BoundingTree::Node& node, const BoundingTree::Node& with) {
  node.minX = std::min(node.minX, with.minX);
  node.minY = std::min(node.minY, with.minY);
  node.maxX = std::max(node.maxX, with.maxX);
  node.maxY = std::max(node.maxY, with.maxY);
}

}  // namespace

// Descends to one existing leaf and puts a fork in its place that holds both. The leaf's box must
// be set beforehand, since it steers the descent. The second leaf ever linked thus makes a fork
// the root, with the new leaf as first child and the old one as second.
void BoundingTree::LinkLeaf(int leaf) {
  {
    Node& node = m_nodes[static_cast<size_t>(leaf)];
    node.child1 = node.child2 = kNull;
    if (m_root == kNull) {
      node.parent = kNull;
      m_root = leaf;
      return;
    }
  }
  const Node leafBox = m_nodes[static_cast<size_t>(leaf)];
  const float cx = (leafBox.minX + leafBox.maxX) * 0.5f;
  const float cy = (leafBox.minY + leafBox.maxY) * 0.5f;
  int current = m_root;
  while (!m_nodes[static_cast<size_t>(current)].IsLeaf()) {
    Node& node = m_nodes[static_cast<size_t>(current)];
    // The leaf will end up somewhere below this node. Without widening it, a walk could reject the
    // node and miss the leaf.
    Enlarge(node, leafBox);
    const Node& first = m_nodes[static_cast<size_t>(node.child1)];
    const Node& second = m_nodes[static_cast<size_t>(node.child2)];
    // Whichever child the descent takes, its children are read next: fetch all four now.
    Prefetch(first);
    Prefetch(second);
    const float d1 = CentreDistance(first, cx, cy);
    const float d2 = CentreDistance(second, cx, cy);
    // A leaf centred at (10, 0) between children centred at (0, 0) and (30, 0) gets 10 and 20 and
    // goes to the first. A tie goes to the second; choosing otherwise would change the tree's
    // shape and with it the order of the pairs.
    current = d2 <= d1 ? node.child2 : node.child1;
  }

  const int sibling = current;
  const int branch = AllocateNode();  // may move the node array
  Node& fork = m_nodes[static_cast<size_t>(branch)];
  Node& siblingNode = m_nodes[static_cast<size_t>(sibling)];
  Node& leafNode = m_nodes[static_cast<size_t>(leaf)];
  fork.child1 = leaf;
  fork.child2 = sibling;
  fork.minX = std::min(leafNode.minX, siblingNode.minX);
  fork.minY = std::min(leafNode.minY, siblingNode.minY);
  fork.maxX = std::max(leafNode.maxX, siblingNode.maxX);
  fork.maxY = std::max(leafNode.maxY, siblingNode.maxY);
  // The sibling's old parent is taken over here, before the sibling is pointed at the fork below.
  fork.parent = siblingNode.parent;
  if (fork.parent == kNull) {
    m_root = branch;
  } else {
    Node& above = m_nodes[static_cast<size_t>(fork.parent)];
    (above.child1 == sibling ? above.child1 : above.child2) = branch;
  }
  siblingNode.parent = branch;
  leafNode.parent = branch;
}

// The leaf's parent goes too: the sibling moves up into its place, so no node is left with one
// child. The leaf's own slot stays in use with its old links, for LinkLeaf to reset or RemoveLeaf
// to free.
void BoundingTree::UnlinkLeaf(int leaf) {
  if (leaf == m_root) {
    m_root = kNull;
    return;
  }
  const int parent = m_nodes[static_cast<size_t>(leaf)].parent;
  const Node& parentNode = m_nodes[static_cast<size_t>(parent)];
  const int grandparent = parentNode.parent;
  const int sibling = parentNode.child1 == leaf ? parentNode.child2 : parentNode.child1;
  if (grandparent == kNull) {
    m_root = sibling;
    m_nodes[static_cast<size_t>(sibling)].parent = kNull;
  } else {
    Node& above = m_nodes[static_cast<size_t>(grandparent)];
    (above.child1 == parent ? above.child1 : above.child2) = sibling;
    m_nodes[static_cast<size_t>(sibling)].parent = grandparent;
    // Only the grandparent shrinks; higher ancestors keep their larger boxes.
    const Node& c1 = m_nodes[static_cast<size_t>(above.child1)];
    const Node& c2 = m_nodes[static_cast<size_t>(above.child2)];
    above.minX = std::min(c1.minX, c2.minX);
    above.minY = std::min(c1.minY, c2.minY);
    above.maxX = std::max(c1.maxX, c2.maxX);
    above.maxY = std::max(c1.maxY, c2.maxY);
  }
  FreeNode(parent);
}

// Touching counts as overlapping. Bodies at 0 to 10 and 20 to 30 are stored as -5 to 15 and 15 to
// 35, and 15 < 15 is false, so a gap of twice the margin still gives a pair.
bool BoundingTree::Overlap(const Node& a, const Node& b) {
  return !(b.maxX < a.minX || a.maxX < b.minX || b.maxY < a.minY || a.maxY < b.minY);
}

bool BoundingTree::Overlap(const Node& a, const AABB& box) {
  return !(box.maximum.x < a.minX || a.maxX < box.minimum.x || box.maximum.y < a.minY ||
           a.maxY < box.minimum.y);
}

// The node at from must be internal and already known to overlap the leaf; only its descendants
// are tested. The stacks come from scratch because tree is const, and they are separate from the
// pair stack that PairWalk is still using.
void BoundingTree::LeafWalk(const BoundingTree& tree, int from, const Node& leaf,
                            PhysicsBody* leafBody, bool leafFirst, BoundingTree& scratch,
                            std::vector<BodyPair>& out) {
  if (tree.m_leafGridUsable &&
      tree.GridLeafWalk(from, leaf, leafBody, leafFirst, scratch.m_foundLeaves, out))
    return;
  std::vector<int>& stack = scratch.m_leafStack;
  stack.clear();
  stack.push_back(from);
  while (!stack.empty()) {
    const int index = stack.back();
    stack.pop_back();
    const Node& node = tree.m_nodes[static_cast<size_t>(index)];
    if (node.IsLeaf()) {
      PhysicsBody* body = tree.GetBody(index);
      // Keeps treeA's body first, whichever side the leaf came from.
      out.push_back(leafFirst ? BodyPair{leafBody, body} : BodyPair{body, leafBody});
      continue;
    }
    const int c1 = node.child1, c2 = node.child2;
    const Node& first = tree.m_nodes[static_cast<size_t>(c1)];
    const Node& second = tree.m_nodes[static_cast<size_t>(c2)];
    // A child taken is tested against its own children when its turn comes: fetch them now.
    if (Overlap(first, leaf)) {
      stack.push_back(c1);
      tree.Prefetch(first);
    }
    if (Overlap(second, leaf)) {
      stack.push_back(c2);
      tree.Prefetch(second);
    }
  }
}

void BoundingTree::PairWalk(BoundingTree& treeA, int a, BoundingTree& treeB, int b,
                            std::vector<std::pair<int, int>>& stack, std::vector<BodyPair>& out) {
  // Only overlapping pairs go on the stack: the others would be popped and dropped, so the
  // pairs come out in the same order either way.
  const auto node = [](BoundingTree& tree, int index) -> const Node& {
    return tree.m_nodes[static_cast<size_t>(index)];
  };
  stack.clear();
  if (!Overlap(node(treeA, a), node(treeB, b))) return;
  stack.emplace_back(a, b);
  while (!stack.empty()) {
    // Copied, not referenced, because pop_back destroys the entry.
    const auto [ia, ib] = stack.back();
    stack.pop_back();
    const Node& na = node(treeA, ia);
    const Node& nb = node(treeB, ib);
    const bool leafA = na.IsLeaf(), leafB = nb.IsLeaf();
    if (leafA && leafB) {
      out.push_back({treeA.GetBody(ia), treeB.GetBody(ib)});
    } else if (leafB) {
      // Below a pair with one leaf only the other side splits: its whole walk is done here,
      // before the pairs beneath it on the stack, as the stack would do it.
      LeafWalk(treeA, ia, nb, treeB.GetBody(ib), false, treeA, out);
    } else if (leafA) {
      LeafWalk(treeB, ib, na, treeA.GetBody(ia), true, treeA, out);
    } else if (na.Area() > nb.Area()) {
      // The larger box is split, so 400 against 100 splits treeA's node; equal areas split
      // treeB's. The second child is pushed last and so walked first. PairWalkAsWritten follows
      // the same rules, and a change to one alone would make their orders differ.
      const int c1 = na.child1, c2 = na.child2;
      if (Overlap(node(treeA, c1), nb)) stack.emplace_back(c1, ib);
      if (Overlap(node(treeA, c2), nb)) stack.emplace_back(c2, ib);
    } else {
      const int c1 = nb.child1, c2 = nb.child2;
      if (Overlap(na, node(treeB, c1))) stack.emplace_back(ia, c1);
      if (Overlap(na, node(treeB, c2))) stack.emplace_back(ia, c2);
    }
  }
}

// Two leaves part at exactly one node, one below each child, so pairing the children of each
// internal node finds a pair once and never a leaf with itself. Four leaves make three internal
// nodes and at most six pairs.
void BoundingTree::SelfPairs(std::vector<BodyPair>& out) {
  if (m_root == kNull) return;
  // Must run before m_nodeStack is filled, since RankNodes uses the same stack.
  PrepareLeafGrid();
  m_nodeStack.clear();
  m_nodeStack.push_back(m_root);
  while (!m_nodeStack.empty()) {
    const int index = m_nodeStack.back();
    m_nodeStack.pop_back();
    const Node& node = m_nodes[static_cast<size_t>(index)];
    if (node.IsLeaf()) continue;
    const int child1 = node.child1, child2 = node.child2;
    PairWalk(*this, child1, *this, child2, m_pairStack, out);
    m_nodeStack.push_back(child1);
    m_nodeStack.push_back(child2);
  }
}

void BoundingTree::CrossPairs(BoundingTree& treeA, BoundingTree& treeB, std::vector<BodyPair>& out) {
  if (treeA.m_root == kNull || treeB.m_root == kNull) return;
  // Both trees need this, because PairWalk may meet a leaf on either side and then walk the other
  // tree below it.
  treeA.PrepareLeafGrid();
  treeB.PrepareLeafGrid();
  PairWalk(treeA, treeA.m_root, treeB, treeB.m_root, treeA.m_pairStack, out);
}

void BoundingTree::PrepareLeafGrid() {
  if (!m_leafGridKept) {
    m_leafGridUsable = false;
    return;
  }
  if (m_leafGridVersion == m_version) return;
  // Noted before the build, so a tree that cannot have a grid is not tried again until it changes;
  // its walks descend meanwhile.
  m_leafGridVersion = m_version;
  m_leafGridUsable = RankNodes() && m_leafGrid.Build(m_gridLeaves);
}

// Say the root has leaf A as first child and node B as second, and B has leaves C and D. The
// numbers are root 0, B 1, D 2, C 3, A 4, so B's subtree is the unbroken range 1 to 3.
// GridLeafWalk relies on such ranges to tell which leaves lie below a node.
bool BoundingTree::RankNodes() {
  m_rankFirst.resize(m_nodes.size());
  m_rankLast.resize(m_nodes.size());
  m_rankOrder.clear();
  m_gridLeaves.clear();
  // Room for every node, so that a tree that only moves never grows them.
  m_rankOrder.reserve(m_nodes.size());
  m_gridLeaves.reserve(m_nodes.size());
  m_nodeStack.reserve(m_nodes.size());
  if (m_root == kNull) return false;
  // LeafWalk's order: a node, then its second child's subtree, then its first child's.
  std::vector<int>& stack = m_nodeStack;
  stack.clear();
  stack.push_back(m_root);
  while (!stack.empty()) {
    const int index = stack.back();
    stack.pop_back();
    const Node& node = m_nodes[static_cast<size_t>(index)];
    if (!std::isfinite(node.minX) || !std::isfinite(node.minY) || !std::isfinite(node.maxX) ||
        !std::isfinite(node.maxY))
      return false;
    const std::uint32_t rank = static_cast<std::uint32_t>(m_rankOrder.size());
    m_rankFirst[static_cast<size_t>(index)] = rank;
    m_rankOrder.push_back(index);
    if (node.IsLeaf()) {
      m_gridLeaves.push_back({node.minX, node.minY, node.maxX, node.maxY, index, rank});
      continue;
    }
    // The first child is pushed first so that the second is numbered first, as LeafWalk visits
    // them; swapped, the ranks would no longer give the pair order.
    for (const int child : {node.child1, node.child2}) {
      const Node& c = m_nodes[static_cast<size_t>(child)];
      // Only a box that holds its children's lets the grid skip testing the ancestors.
      if (c.minX < node.minX || c.minY < node.minY || c.maxX > node.maxX || c.maxY > node.maxY)
        return false;
      stack.push_back(child);
    }
  }
  // Last numbers from the bottom up: a subtree ends where its first child's subtree ends.
  for (size_t k = m_rankOrder.size(); k-- > 0;) {
    const size_t index = static_cast<size_t>(m_rankOrder[k]);
    const Node& node = m_nodes[index];
    // Going backwards reaches children before their parents, so the first child's last number is
    // already known. In the example above, B takes 3 from C and the root takes 4 from A.
    m_rankLast[index] = node.IsLeaf() ? m_rankFirst[index] : m_rankLast[static_cast<size_t>(node.child1)];
  }
  return true;
}

// Both false returns come before out is touched, so LeafWalk can fall back to its own descent
// without reporting a pair twice.
bool BoundingTree::GridLeafWalk(int from, const Node& leaf, PhysicsBody* leafBody, bool leafFirst,
                                std::vector<LeafGrid::Leaf>& found,
                                std::vector<BodyPair>& out) const {
  const Node& top = m_nodes[static_cast<size_t>(from)];
  if (top.IsLeaf()) return false;
  found.clear();
  if (!m_leafGrid.Collect(leaf.minX, leaf.minY, leaf.maxX, leaf.maxY, found)) return false;
  // The leaves below from that overlap the leaf: with every box holding its children's, the
  // walk reaches exactly these, in walk order.
  const std::uint32_t first = m_rankFirst[static_cast<size_t>(from)];
  const std::uint32_t last = m_rankLast[static_cast<size_t>(from)];
  size_t kept = 0;
  for (size_t i = 0; i < found.size(); ++i) {
    // Copied because the insertion below may overwrite this slot. For a range of 1 to 3 and found
    // ranks 4, 3, 2, the 4 is dropped, the 3 goes to slot 0, then the 2 shifts it to slot 1.
    const LeafGrid::Leaf candidate = found[i];
    // The grid holds the leaves of the whole tree, the walk only those below from. In SelfPairs
    // this also keeps the leaf from being paired with itself.
    if (candidate.rank < first || candidate.rank > last) continue;
    if (!Overlap(m_nodes[static_cast<size_t>(candidate.node)], leaf)) continue;
    // Few leaves: kept in order by insertion.
    size_t at = kept++;
    for (; at > 0 && found[at - 1].rank > candidate.rank; --at) found[at] = found[at - 1];
    found[at] = candidate;
  }
  for (size_t k = 0; k < kept; ++k) {
    PhysicsBody* body = GetBody(found[k].node);
    out.push_back(leafFirst ? BodyPair{leafBody, body} : BodyPair{body, leafBody});
  }
  return true;
}

// Children are pushed untested and rejected when popped. A rejected pair adds nothing to out,
// which is why the order can equal PairWalk's.
void BoundingTree::PairWalkAsWritten(BoundingTree& treeA, int a, BoundingTree& treeB, int b,
                                     std::vector<std::pair<int, int>>& stack,
                                     std::vector<BodyPair>& out) {
  stack.clear();
  stack.emplace_back(a, b);
  while (!stack.empty()) {
    const auto [ia, ib] = stack.back();
    stack.pop_back();
    const Node& na = treeA.m_nodes[static_cast<size_t>(ia)];
    const Node& nb = treeB.m_nodes[static_cast<size_t>(ib)];
    if (!Overlap(na, nb)) continue;
    const bool leafA = na.IsLeaf(), leafB = nb.IsLeaf();
    if (leafA && leafB) {
      out.push_back({treeA.GetBody(ia), treeB.GetBody(ib)});
    } else if (leafB) {
      stack.emplace_back(na.child1, ib);
      stack.emplace_back(na.child2, ib);
    } else if (leafA) {
      stack.emplace_back(ia, nb.child1);
      stack.emplace_back(ia, nb.child2);
    } else if (na.Area() > nb.Area()) {
      stack.emplace_back(na.child1, ib);
      stack.emplace_back(na.child2, ib);
    } else {
      stack.emplace_back(ia, nb.child1);
      stack.emplace_back(ia, nb.child2);
    }
  }
}

void BoundingTree::SelfPairsAsWritten(std::vector<BodyPair>& out) {
  if (m_root == kNull) return;
  // Local stacks and no grid, so the reference result does not depend on the state the faster
  // walks keep.
  std::vector<int> nodes{m_root};
  std::vector<std::pair<int, int>> pairs;
  while (!nodes.empty()) {
    const int index = nodes.back();
    nodes.pop_back();
    const Node& node = m_nodes[static_cast<size_t>(index)];
    if (node.IsLeaf()) continue;
    const int child1 = node.child1, child2 = node.child2;
    PairWalkAsWritten(*this, child1, *this, child2, pairs, out);
    nodes.push_back(child1);
    nodes.push_back(child2);
  }
}

void BoundingTree::CrossPairsAsWritten(BoundingTree& treeA, BoundingTree& treeB,
                                       std::vector<BodyPair>& out) {
  if (treeA.m_root == kNull || treeB.m_root == kNull) return;
  std::vector<std::pair<int, int>> pairs;
  PairWalkAsWritten(treeA, treeA.m_root, treeB, treeB.m_root, pairs, out);
}

// Carries each node's depth on the stack instead of recursing, as an unbalanced tree can be deep:
// four leaves in a chain give 3, where an even tree gives 2.
int BoundingTree::ComputeHeight() const {
  if (m_root == kNull) return 0;
  int height = 0;
  std::vector<std::pair<int, int>> stack{{m_root, 0}};
  while (!stack.empty()) {
    const auto [index, depth] = stack.back();
    stack.pop_back();
    height = std::max(height, depth);
    const Node& node = m_nodes[static_cast<size_t>(index)];
    if (node.IsLeaf()) continue;
    stack.emplace_back(node.child1, depth + 1);
    stack.emplace_back(node.child2, depth + 1);
  }
  return height;
}

}  // namespace Tenvik
