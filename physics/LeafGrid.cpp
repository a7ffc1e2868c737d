#include "physics/LeafGrid.h"

#include <algorithm>
#include <cmath>

namespace Tenvik {

namespace {

// Cells per leaf at most, and cell entries per leaf at most, before the grid gives up.
constexpr double kCellsPerLeaf = 4;
constexpr std::size_t kEntriesPerLeaf = 16;
constexpr std::size_t kEntriesMinimum = 1024;
// A box covering more cells than this is answered faster by the tree.
constexpr std::size_t kMostCellsPerQuery = 64;

bool Finite(float minX, float minY, float maxX, float maxY) {
  return std::isfinite(minX) && std::isfinite(minY) && std::isfinite(maxX) && std::isfinite(maxY);
}

}  // namespace

// Rounding keeps the cell numbers monotonic in the coordinate: a box overlapping a leaf
// shares at least the cell of the overlap's corner with it.
int LeafGrid::Column(float x) const {
  const float c = std::clamp((x - m_originX) * m_perCell, 0.0f, static_cast<float>(m_columns - 1));
  return static_cast<int>(c);
}

int LeafGrid::Row(float y) const {
  const float r = std::clamp((y - m_originY) * m_perCell, 0.0f, static_cast<float>(m_rows - 1));
  return static_cast<int>(r);
}

LeafGrid::Span LeafGrid::CellsOf(float minX, float minY, float maxX, float maxY) const {
  return {Column(minX), Column(maxX), Row(minY), Row(maxY)};
}

std::size_t LeafGrid::CellIndex(int column, int row) const {
  return static_cast<std::size_t>(row) * static_cast<std::size_t>(m_columns) + static_cast<std::size_t>(column);
}

bool LeafGrid::Build(const std::vector<Leaf>& leaves) {
  Reserve(leaves.size());
  m_leaves = leaves;
  m_entries.clear();
  m_columns = m_rows = 0;
  if (leaves.empty()) return false;
  double minX = leaves[0].minX, minY = leaves[0].minY, maxX = leaves[0].maxX, maxY = leaves[0].maxY;
  double extent = 0;
  for (const Leaf& leaf : leaves) {
    if (!Finite(leaf.minX, leaf.minY, leaf.maxX, leaf.maxY)) return false;
    minX = std::min<double>(minX, leaf.minX);
    minY = std::min<double>(minY, leaf.minY);
    maxX = std::max<double>(maxX, leaf.maxX);
    maxY = std::max<double>(maxY, leaf.maxY);
    extent += std::max(leaf.maxX - leaf.minX, leaf.maxY - leaf.minY);
  }
  // Cells about as wide as a leaf, wider when that would make too many.
  const double count = static_cast<double>(leaves.size());
  const double width = maxX - minX, height = maxY - minY;
  double cell = std::max(extent / count, 1e-3);
  cell = std::max(cell, std::sqrt(width * height / (kCellsPerLeaf * count)));
  cell = std::max({cell, width / (kCellsPerLeaf * count), height / (kCellsPerLeaf * count)});
  m_perCell = static_cast<float>(1 / cell);
  if (!(m_perCell > 0) || !std::isfinite(m_perCell)) return false;
  m_originX = static_cast<float>(minX);
  m_originY = static_cast<float>(minY);
  m_columns = static_cast<int>(width / cell) + 2;
  m_rows = static_cast<int>(height / cell) + 2;

  const std::size_t cells = static_cast<std::size_t>(m_columns) * static_cast<std::size_t>(m_rows);
  m_cellStart.assign(cells + 1, 0);
  std::size_t total = 0;
  const std::size_t most = std::max(kEntriesPerLeaf * leaves.size(), kEntriesMinimum);
  for (const Leaf& leaf : leaves) {
    const Span span = CellsOf(leaf.minX, leaf.minY, leaf.maxX, leaf.maxY);
    total += span.Cells();
    if (total > most) return false;
    for (int r = span.firstRow; r <= span.lastRow; ++r)
      for (int c = span.firstColumn; c <= span.lastColumn; ++c) ++m_cellStart[CellIndex(c, r) + 1];
  }
  for (std::size_t k = 0; k < cells; ++k) m_cellStart[k + 1] += m_cellStart[k];
  m_entries.resize(total);
  m_cursor.assign(m_cellStart.begin(), m_cellStart.end() - 1);
  std::vector<std::uint32_t>& cursor = m_cursor;
  for (std::uint32_t i = 0; i < leaves.size(); ++i) {
    const Leaf& leaf = leaves[i];
    const Span span = CellsOf(leaf.minX, leaf.minY, leaf.maxX, leaf.maxY);
    for (int r = span.firstRow; r <= span.lastRow; ++r)
      for (int c = span.firstColumn; c <= span.lastColumn; ++c)
        m_entries[cursor[CellIndex(c, r)]++] = {i, span.firstColumn, span.firstRow};
  }
  return true;
}

void LeafGrid::Reserve(std::size_t count) {
  // The cell width keeps the cells within (w/c + 2)(h/c + 2) <= 4n + 16n + 4 for n leaves: with
  // room for that, a tree of as many leaves that moves never grows the grid.
  const std::size_t cells = static_cast<std::size_t>(5 * kCellsPerLeaf) * count + 5;
  m_leaves.reserve(count);
  m_cellStart.reserve(cells + 1);
  m_cursor.reserve(cells);
  m_entries.reserve(std::max(kEntriesPerLeaf * count, kEntriesMinimum));
}

bool LeafGrid::Collect(float minX, float minY, float maxX, float maxY, std::vector<Leaf>& out) const {
  if (m_columns == 0 || !Finite(minX, minY, maxX, maxY)) return false;
  const Span span = CellsOf(minX, minY, maxX, maxY);
  if (span.Cells() > kMostCellsPerQuery) return false;
  const int c0 = span.firstColumn, c1 = span.lastColumn, r0 = span.firstRow, r1 = span.lastRow;
  for (int r = r0; r <= r1; ++r)
    for (int c = c0; c <= c1; ++c) {
      const std::size_t cell = CellIndex(c, r);
      for (std::uint32_t k = m_cellStart[cell]; k < m_cellStart[cell + 1]; ++k) {
        const Entry& entry = m_entries[k];
        // Reported from the first cell the leaf and the box share.
        if (c != std::max(c0, entry.firstColumn) || r != std::max(r0, entry.firstRow)) continue;
        out.push_back(m_leaves[entry.leaf]);
      }
    }
  return true;
}

}  // namespace Tenvik
