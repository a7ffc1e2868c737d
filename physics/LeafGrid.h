#pragma once
#include <cstdint>
#include <vector>

namespace Tenvik {

// A uniform grid over the leaves of a tree that seldom changes (the static bodies'): a box
// asks it for the leaves that share a cell with it, each once, rather than descending a tree
// that, never rebalanced, can be hundreds of nodes deep. It only narrows the search: the
// caller still tests the boxes and puts the leaves in the tree's order.
class LeafGrid {
 public:
  struct Leaf {
    float minX, minY, maxX, maxY;
    int node;
    std::uint32_t rank;  // the leaf's place in the tree's walk order
  };

  // False, and the grid unusable, when the leaves would fill too many cells.
  bool Build(const std::vector<Leaf>& leaves);
  // Appends the leaves whose cells the box shares, each once; false when the box is not
  // finite or covers too many cells for the grid to be of use.
  bool Collect(float minX, float minY, float maxX, float maxY, std::vector<Leaf>& out) const;

 private:
  struct Entry {
    std::uint32_t leaf;
    int firstColumn, firstRow;  // of the leaf: a leaf is reported from one cell only
  };
  // The cells a box covers, first and last column and row.
  struct Span {
    int firstColumn, lastColumn, firstRow, lastRow;
    std::size_t Cells() const {
      return static_cast<std::size_t>(lastColumn - firstColumn + 1) *
             static_cast<std::size_t>(lastRow - firstRow + 1);
    }
  };
  // Room for the largest grid count leaves can make.
  void Reserve(std::size_t count);
  int Column(float x) const;
  int Row(float y) const;
  Span CellsOf(float minX, float minY, float maxX, float maxY) const;
  std::size_t CellIndex(int column, int row) const;

  std::vector<Leaf> m_leaves;
  std::vector<std::uint32_t> m_cellStart;  // per cell: its entries (and one more)
  std::vector<Entry> m_entries;
  std::vector<std::uint32_t> m_cursor;     // per cell: where its entries are being filled
  float m_originX = 0, m_originY = 0, m_perCell = 1;
  int m_columns = 0, m_rows = 0;
};

}  // namespace Tenvik
