#include "physics/NeighbourGrid.h"

#include <algorithm>
#include <cmath>

namespace Tenvik {

namespace {

// Cells a little wider than the range, so that rounding in the cell numbers can never put two
// particles within range more than one cell apart.
constexpr double kCellWidening = 1.01;
// Cell numbers stay far inside 32 bits; clamping only merges far-away cells, which adds
// candidates and never loses one.
constexpr double kCellLimit = 1 << 30;

float SquaredDistance(float ax, float ay, float bx, float by) {
  const float dx = ax - bx, dy = ay - by;
  return dx * dx + dy * dy;
}

std::int64_t PackKey(std::int64_t cx, std::int64_t cy) {
  return static_cast<std::int64_t>((static_cast<std::uint64_t>(cx) << 32) ^
                                   static_cast<std::uint32_t>(cy));
}

std::uint64_t Hash(std::int64_t key) {
  std::uint64_t h = static_cast<std::uint64_t>(key) * 0x9E3779B97F4A7C15ull;
  return h ^ (h >> 29);
}

bool CellNumber(float coordinate, double cellSize, std::int64_t& cell) {
  if (!std::isfinite(coordinate)) return false;
  const double c = std::floor(static_cast<double>(coordinate) / cellSize);
  cell = static_cast<std::int64_t>(std::clamp(c, -kCellLimit, kCellLimit));
  return true;
}

}  // namespace

void ScanNeighbourPairs(const std::vector<float>& x, const std::vector<float>& y,
                        float rangeSquared, int maxPerParticle, std::vector<NeighbourPair>& pairs) {
  pairs.clear();
  const std::uint32_t count = static_cast<std::uint32_t>(x.size());
  for (std::uint32_t i = 0; i < count; ++i) {
    int found = 0;
    for (std::uint32_t j = i + 1; j < count && found < maxPerParticle; ++j) {
      if (SquaredDistance(x[i], y[i], x[j], y[j]) < rangeSquared) {
        pairs.push_back({i, j});
        ++found;
      }
    }
  }
}

std::uint32_t NeighbourGrid::FindCell(std::int64_t key) const {
  const std::size_t mask = m_slots.size() - 1;
  for (std::size_t slot = Hash(key) & mask;; slot = (slot + 1) & mask) {
    const Slot& entry = m_slots[slot];
    if (entry.cell == kNoCell) return kNoCell;
    if (entry.key == key) return entry.cell;
  }
}

std::uint32_t NeighbourGrid::FindOrAddCell(std::int64_t key) {
  const std::size_t mask = m_slots.size() - 1;
  for (std::size_t slot = Hash(key) & mask;; slot = (slot + 1) & mask) {
    Slot& entry = m_slots[slot];
    if (entry.cell == kNoCell) {
      entry = {key, m_cellCount};
      m_cellKeys[m_cellCount] = key;
      return m_cellCount++;
    }
    if (entry.key == key) return entry.cell;
  }
}

void NeighbourGrid::PlaceParticles(const std::vector<float>& x, const std::vector<float>& y,
                                   float cellSize) {
  const std::size_t count = x.size();
  std::size_t tableSize = 16;
  while (tableSize < count * 2) tableSize *= 2;
  if (m_slots.size() < tableSize) m_slots.resize(tableSize);
  // The table keeps its largest size; a smaller pool leaves part of it unused.
  std::fill(m_slots.begin(), m_slots.end(), Slot{0, kNoCell});
  if (m_cellKeys.size() < count) m_cellKeys.resize(count);
  if (m_particleCell.size() < count) m_particleCell.resize(count);
  if (m_cellParticles.size() < count) m_cellParticles.resize(count);
  if (m_cellStart.size() < count + 1) m_cellStart.resize(count + 1);
  if (m_cellCursor.size() < count) m_cellCursor.resize(count);

  m_cellCount = 0;
  for (std::size_t i = 0; i < count; ++i) {
    std::int64_t cx = 0, cy = 0;
    if (!CellNumber(x[i], cellSize, cx) || !CellNumber(y[i], cellSize, cy)) {
      m_particleCell[i] = kNoCell;  // a position that is not a number is near nothing
      continue;
    }
    const std::uint32_t cell = FindOrAddCell(PackKey(cx, cy));
    m_particleCell[i] = cell;
  }

  // Counting sort: every cell's particles in list order.
  std::fill(m_cellStart.begin(), m_cellStart.begin() + m_cellCount + 1, 0u);
  for (std::size_t i = 0; i < count; ++i)
    if (m_particleCell[i] != kNoCell) ++m_cellStart[m_particleCell[i] + 1];
  for (std::uint32_t c = 0; c < m_cellCount; ++c) m_cellStart[c + 1] += m_cellStart[c];
  std::copy(m_cellStart.begin(), m_cellStart.begin() + m_cellCount, m_cellCursor.begin());
  for (std::size_t i = 0; i < count; ++i)
    if (m_particleCell[i] != kNoCell)
      m_cellParticles[m_cellCursor[m_particleCell[i]]++] = static_cast<std::uint32_t>(i);
  std::copy(m_cellStart.begin(), m_cellStart.begin() + m_cellCount, m_cellCursor.begin());
}

void NeighbourGrid::FindNeighbourCells() {
  if (m_neighbours.size() < static_cast<std::size_t>(m_cellCount) * 9)
    m_neighbours.resize(static_cast<std::size_t>(m_cellCount) * 9);
  for (std::uint32_t c = 0; c < m_cellCount; ++c) {
    const std::int64_t key = m_cellKeys[c];
    const std::int64_t cx = key >> 32;
    const std::int64_t cy = static_cast<std::int32_t>(static_cast<std::uint32_t>(key));
    std::uint32_t* out = &m_neighbours[static_cast<std::size_t>(c) * 9];
    for (int dx = -1; dx <= 1; ++dx)
      for (int dy = -1; dy <= 1; ++dy) *out++ = FindCell(PackKey(cx + dx, cy + dy));
  }
}

void NeighbourGrid::FindPairs(const std::vector<float>& x, const std::vector<float>& y,
                              float rangeSquared, int maxPerParticle,
                              std::vector<NeighbourPair>& pairs) {
  pairs.clear();
  if (!(rangeSquared > 0) || maxPerParticle <= 0) return;  // nothing can be in range
  if (!std::isfinite(rangeSquared)) {
    ScanNeighbourPairs(x, y, rangeSquared, maxPerParticle, pairs);
    return;
  }
  const double cellSize = std::sqrt(static_cast<double>(rangeSquared)) * kCellWidening;
  PlaceParticles(x, y, static_cast<float>(cellSize));
  FindNeighbourCells();

  const std::uint32_t count = static_cast<std::uint32_t>(x.size());
  // Per open list: its next particle index, where it is and where the list ends.
  std::uint32_t values[9], heads[9], ends[9];
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::uint32_t cell = m_particleCell[i];
    if (cell == kNoCell) continue;
    // Each cell's cursor passes the particles up to i once, as i only grows.
    int lists = 0;
    const std::uint32_t* around = &m_neighbours[static_cast<std::size_t>(cell) * 9];
    for (int k = 0; k < 9; ++k) {
      const std::uint32_t n = around[k];
      if (n == kNoCell) continue;
      std::uint32_t& cursor = m_cellCursor[n];
      const std::uint32_t end = m_cellStart[n + 1];
      while (cursor < end && m_cellParticles[cursor] <= i) ++cursor;
      if (cursor == end) continue;
      values[lists] = m_cellParticles[cursor];
      heads[lists] = cursor;
      ends[lists] = end;
      ++lists;
    }
    // Merge the lists: later particles in list order, the nearest index first.
    const float xi = x[i], yi = y[i];
    int found = 0;
    while (lists > 0) {
      int best = 0;
      for (int k = 1; k < lists; ++k)
        if (values[k] < values[best]) best = k;
      const std::uint32_t j = values[best];
      if (SquaredDistance(xi, yi, x[j], y[j]) < rangeSquared) {
        pairs.push_back({i, j});
        if (++found == maxPerParticle) break;
      }
      if (++heads[best] == ends[best]) {
        --lists;
        values[best] = values[lists];
        heads[best] = heads[lists];
        ends[best] = ends[lists];
      } else {
        values[best] = m_cellParticles[heads[best]];
      }
    }
  }
}

}  // namespace Tenvik
