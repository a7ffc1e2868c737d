#pragma once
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
// around a particle, and a merge of their index-ordered lists visits later particles in list
// order, so the pairs are exactly those of the plain scan (ScanNeighbourPairs) at a cost that
// grows with the particle count, not its square. Storage grows to the largest pool seen and
// is then reused: a search allocates nothing.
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
  static constexpr std::uint32_t kNoCell = 0xFFFFFFFFu;

  void PlaceParticles(const std::vector<float>& x, const std::vector<float>& y, float cellSize);
  std::uint32_t FindCell(std::int64_t key) const;
  std::uint32_t FindOrAddCell(std::int64_t key);
  void FindNeighbourCells();

  std::vector<Slot> m_slots;                 // open-addressed table: cell key -> cell number
  std::vector<std::int64_t> m_cellKeys;      // per cell
  std::vector<std::uint32_t> m_cellStart;    // per cell: first entry in m_cellParticles
  std::vector<std::uint32_t> m_cellCursor;   // per cell: first entry not yet passed
  std::vector<std::uint32_t> m_neighbours;   // per cell: nine cell numbers (kNoCell if empty)
  std::vector<std::uint32_t> m_cellParticles;  // particle indices, cell by cell, ascending
  std::vector<std::uint32_t> m_particleCell;   // per particle; kNoCell when not placed
  std::uint32_t m_cellCount = 0;
};

// The plain scan the grid reproduces: quadratic, kept as the reference.
void ScanNeighbourPairs(const std::vector<float>& x, const std::vector<float>& y,
                        float rangeSquared, int maxPerParticle, std::vector<NeighbourPair>& pairs);

}  // namespace Tenvik
