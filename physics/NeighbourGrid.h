#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Tenvik {

// One neighbour of the fluid search: particle indices into the list searched, first < second.
struct NeighbourPair {
  std::uint32_t first;
  std::uint32_t second;
};

// Finds the fluid solver's neighbour pairs: for each particle in list order, the first
// maxPerParticle later particles in list order whose squared distance is below rangeSquared.
// A uniform grid of cells at least as wide as the range limits the search to the nine cells
// around a particle. Every cell in use keeps one list of the particles of its nine cells in
// list order, so a particle reads its later neighbours in list order from one list and stops
// at the last one it needs: the pairs are exactly those of the plain scan
// (ScanNeighbourPairs), at a cost that grows with the particle count, not its square. Storage
// grows to the largest pool seen and is then reused: a search allocates nothing.
class NeighbourGrid {
 public:
  // x and y hold the positions, one entry per particle; pairs is emptied first.
  void FindPairs(const std::vector<float>& x, const std::vector<float>& y, float rangeSquared,
                 int maxPerParticle, std::vector<NeighbourPair>& pairs);

 private:
  struct Slot {
    std::int64_t key;
    std::uint32_t cell;  // kNoCell when the slot is free
  };
  struct Square {
    std::uint32_t stamp;  // the search that last used it
    std::uint32_t cell;
  };
  static constexpr std::uint32_t kNoCell = 0xFFFFFFFFu;
  static constexpr int kAround = 9;

  // Cell coordinates of every particle; false when no particle has a usable position.
  bool FindCellCoordinates(const std::vector<float>& x, const std::vector<float>& y,
                           double cellSize);
  // Numbers the cells in use: through a square per grid cell when the pool is compact enough,
  // else through a hash table of the cells' coordinates.
  void NumberCellsDensely(std::size_t count);
  void NumberCellsByTable(std::size_t count);
  std::uint32_t FindCell(std::int64_t key) const;
  std::uint32_t FindOrAddCell(std::int64_t cx, std::int64_t cy);
  std::uint32_t CellAt(std::int64_t cx, std::int64_t cy) const;
  // The square of a cell counted from the grid's corner.
  std::size_t SquareIndex(std::int64_t sx, std::int64_t sy) const;
  // For every cell in use, the cells in use among the nine around it.
  void FindCellsAround();
  // Every cell's list of the particles of its nine cells, in list order.
  void ListNeighbourhoods(std::size_t count);

  // Per particle: its cell coordinates and its cell's number (kNoCell: not a number).
  std::vector<std::int64_t> m_particleX, m_particleY;
  std::vector<std::uint32_t> m_particleCell;
  std::int64_t m_minX = 0, m_minY = 0, m_width = 0, m_height = 0;
  bool m_dense = false;

  std::uint32_t m_cellCount = 0;
  std::vector<std::int64_t> m_cellX, m_cellY;  // per cell in use: its coordinates
  std::vector<Square> m_squares;               // dense numbering: grid square -> cell
  std::uint32_t m_stamp = 0;
  std::vector<Slot> m_slots;                   // table numbering: cell key -> cell
  std::vector<std::uint32_t> m_around;         // per cell: kAround cells, kNoCell-padded
  std::vector<std::uint32_t> m_population;     // per cell: its particles
  std::vector<std::uint32_t> m_listStart;      // per cell: its list in m_lists (and one more)
  std::vector<std::uint32_t> m_listCursor;     // per cell: where its list is being filled
  std::vector<std::uint32_t> m_lists;          // particle indices, list by list
  std::vector<std::uint32_t> m_nextInList;     // per particle: its successor in its cell's list
  std::vector<std::uint32_t> m_inRange;        // one particle's later neighbours in range
};

// The plain scan the grid reproduces: quadratic, kept as the reference.
void ScanNeighbourPairs(const std::vector<float>& x, const std::vector<float>& y,
                        float rangeSquared, int maxPerParticle, std::vector<NeighbourPair>& pairs);

}  // namespace Tenvik
