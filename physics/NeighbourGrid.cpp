#include "physics/NeighbourGrid.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Tenvik {

namespace {

// Cells a little wider than the range, so that rounding in the cell numbers can never put two
// particles within range more than one cell apart.
constexpr double kCellWidening = 1.01;
// Cell numbers stay far inside 32 bits; clamping only merges far-away cells, which adds
// candidates and never loses one.
constexpr double kCellLimit = 1 << 30;
// A pool whose grid has at most this many squares per particle (or at most the minimum) gets a
// square for every cell, empty or not; a wider one numbers only the cells in use.
constexpr std::int64_t kDenseSquaresPerParticle = 32;
constexpr std::int64_t kDenseSquaresMinimum = 1 << 16;
// Later neighbours are tested this many at a time between checks for enough.
constexpr std::uint32_t kBlock = 8;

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

// perCell is one over the cell width; the widening absorbs its rounding.
std::int64_t CellNumber(float coordinate, double perCell) {
  const double c = std::clamp(static_cast<double>(coordinate) * perCell, -kCellLimit, kCellLimit);
  // Rounded down without a library call.
  const std::int64_t truncated = static_cast<std::int64_t>(c);
  return truncated - (static_cast<double>(truncated) > c ? 1 : 0);
}

template <typename T>
void GrowTo(std::vector<T>& v, std::size_t size) {
  if (v.size() < size) v.resize(size);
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

std::uint32_t NeighbourGrid::FindOrAddCell(std::int64_t cx, std::int64_t cy) {
  const std::int64_t key = PackKey(cx, cy);
  const std::size_t mask = m_slots.size() - 1;
  for (std::size_t slot = Hash(key) & mask;; slot = (slot + 1) & mask) {
    Slot& entry = m_slots[slot];
    if (entry.cell == kNoCell) {
      entry = {key, m_cellCount};
      m_cellX[m_cellCount] = cx;
      m_cellY[m_cellCount] = cy;
      return m_cellCount++;
    }
    if (entry.key == key) return entry.cell;
  }
}

bool NeighbourGrid::FindCellCoordinates(const std::vector<float>& x, const std::vector<float>& y,
                                        double cellSize) {
  const std::size_t count = x.size();
  GrowTo(m_particleX, count);
  GrowTo(m_particleY, count);
  GrowTo(m_particleCell, count);
  const double perCell = 1 / cellSize;
  bool any = false;
  constexpr std::int64_t kLow = std::numeric_limits<std::int64_t>::min();
  constexpr std::int64_t kHigh = std::numeric_limits<std::int64_t>::max();
  std::int64_t minX = kHigh, minY = kHigh, maxX = kLow, maxY = kLow;
  for (std::size_t i = 0; i < count; ++i) {
    if (!std::isfinite(x[i]) || !std::isfinite(y[i])) {
      m_particleCell[i] = kNoCell;  // a position that is not a number is near nothing
      continue;
    }
    const std::int64_t cx = CellNumber(x[i], perCell), cy = CellNumber(y[i], perCell);
    m_particleX[i] = cx;
    m_particleY[i] = cy;
    m_particleCell[i] = 0;
    any = true;
    minX = std::min(minX, cx);
    maxX = std::max(maxX, cx);
    minY = std::min(minY, cy);
    maxY = std::max(maxY, cy);
  }
  if (!any) return false;
  m_minX = minX;
  m_minY = minY;
  m_width = maxX - minX + 1;
  m_height = maxY - minY + 1;
  return true;
}

void NeighbourGrid::NumberCellsDensely(std::size_t count) {
  GrowTo(m_squares, static_cast<std::size_t>(m_width * m_height));
  // A square belongs to this search only when it carries this search's stamp: the squares are
  // never cleared, only when the stamps wrap round.
  if (++m_stamp == 0) {
    std::fill(m_squares.begin(), m_squares.end(), Square{0, kNoCell});
    m_stamp = 1;
  }
  m_cellCount = 0;
  for (std::size_t i = 0; i < count; ++i) {
    if (m_particleCell[i] == kNoCell) continue;
    const std::int64_t cx = m_particleX[i], cy = m_particleY[i];
    Square& square = m_squares[SquareIndex(cx - m_minX, cy - m_minY)];
    if (square.stamp != m_stamp) {
      m_cellX[m_cellCount] = cx;
      m_cellY[m_cellCount] = cy;
      square = {m_stamp, m_cellCount++};
    }
    m_particleCell[i] = square.cell;
  }
}

void NeighbourGrid::NumberCellsByTable(std::size_t count) {
  std::size_t tableSize = 16;
  while (tableSize < count * 2) tableSize *= 2;
  GrowTo(m_slots, tableSize);
  // The table keeps its largest size; a smaller pool leaves part of it unused.
  std::fill(m_slots.begin(), m_slots.end(), Slot{0, kNoCell});
  m_cellCount = 0;
  for (std::size_t i = 0; i < count; ++i)
    if (m_particleCell[i] != kNoCell) m_particleCell[i] = FindOrAddCell(m_particleX[i], m_particleY[i]);
}

std::size_t NeighbourGrid::SquareIndex(std::int64_t sx, std::int64_t sy) const {
  // Along the longer side first, so that the nine squares around one lie close together.
  return static_cast<std::size_t>(m_width >= m_height ? sx * m_height + sy : sy * m_width + sx);
}

std::uint32_t NeighbourGrid::CellAt(std::int64_t cx, std::int64_t cy) const {
  if (!m_dense) return FindCell(PackKey(cx, cy));
  const std::int64_t sx = cx - m_minX, sy = cy - m_minY;
  if (sx < 0 || sy < 0 || sx >= m_width || sy >= m_height) return kNoCell;
  const Square& square = m_squares[SquareIndex(sx, sy)];
  return square.stamp == m_stamp ? square.cell : kNoCell;
}

void NeighbourGrid::FindCellsAround() {
  GrowTo(m_around, static_cast<std::size_t>(m_cellCount) * kAround);
  for (std::uint32_t c = 0; c < m_cellCount; ++c) {
    std::uint32_t* out = &m_around[static_cast<std::size_t>(c) * kAround];
    std::uint32_t* const end = out + kAround;
    *out++ = c;  // its own first
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) {
        if (dx == 0 && dy == 0) continue;
        const std::uint32_t cell = CellAt(m_cellX[c] + dx, m_cellY[c] + dy);
        if (cell != kNoCell) *out++ = cell;
      }
    std::fill(out, end, kNoCell);
  }
}

void NeighbourGrid::ListNeighbourhoods(std::size_t count) {
  GrowTo(m_population, m_cellCount);
  GrowTo(m_listStart, static_cast<std::size_t>(m_cellCount) + 1);
  GrowTo(m_listCursor, m_cellCount);
  std::fill(m_population.begin(), m_population.begin() + m_cellCount, 0u);
  for (std::size_t i = 0; i < count; ++i)
    if (m_particleCell[i] != kNoCell) ++m_population[m_particleCell[i]];
  // A cell's list holds the particles of the cells around it; being around is mutual, so each
  // particle goes into the lists of the cells around its own.
  m_listStart[0] = 0;
  for (std::uint32_t c = 0; c < m_cellCount; ++c) {
    const std::uint32_t* around = &m_around[static_cast<std::size_t>(c) * kAround];
    std::uint32_t length = 0;
    for (int k = 0; k < kAround && around[k] != kNoCell; ++k) length += m_population[around[k]];
    m_listStart[c + 1] = m_listStart[c] + length;
  }
  GrowTo(m_lists, m_listStart[m_cellCount]);
  std::copy(m_listStart.begin(), m_listStart.begin() + m_cellCount, m_listCursor.begin());
  GrowTo(m_nextInList, count);
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint32_t cell = m_particleCell[i];
    if (cell == kNoCell) continue;
    const std::uint32_t* around = &m_around[static_cast<std::size_t>(cell) * kAround];
    // Its own cell comes first: the entries after it there are the later particles around it.
    m_nextInList[i] = m_listCursor[cell] + 1;
    for (int k = 0; k < kAround && around[k] != kNoCell; ++k)
      m_lists[m_listCursor[around[k]]++] = static_cast<std::uint32_t>(i);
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
  const std::size_t count = x.size();
  const double cellSize = std::sqrt(static_cast<double>(rangeSquared)) * kCellWidening;
  if (!FindCellCoordinates(x, y, cellSize)) return;
  GrowTo(m_cellX, count);
  GrowTo(m_cellY, count);
  // Clamped cell numbers keep the product of the spans far inside 64 bits.
  m_dense = m_width * m_height <= std::max(kDenseSquaresPerParticle * static_cast<std::int64_t>(count),
                                          kDenseSquaresMinimum);
  if (m_dense) NumberCellsDensely(count);
  else NumberCellsByTable(count);
  FindCellsAround();
  ListNeighbourhoods(count);

  const std::uint32_t* lists = m_lists.data();
  const float* px = x.data();
  const float* py = y.data();
  const std::uint32_t wanted = static_cast<std::uint32_t>(maxPerParticle);
  // A block can run past the number wanted, never past the longest list.
  GrowTo(m_inRange, std::min<std::size_t>(wanted, m_listStart[m_cellCount]) + kBlock);
  std::uint32_t* inRange = m_inRange.data();
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::uint32_t cell = m_particleCell[i];
    if (cell == kNoCell) continue;
    const std::uint32_t end = m_listStart[cell + 1];
    const float xi = px[i], yi = py[i];
    // The later particles in list order, a block at a time without a branch per particle,
    // until enough are in range.
    std::uint32_t found = 0;
    for (std::uint32_t entry = m_nextInList[i]; entry < end && found < wanted;) {
      const std::uint32_t blockEnd = std::min(entry + kBlock, end);
      for (; entry < blockEnd; ++entry) {
        const std::uint32_t j = lists[entry];
        inRange[found] = j;
        found += SquaredDistance(xi, yi, px[j], py[j]) < rangeSquared ? 1 : 0;
      }
    }
    found = std::min(found, wanted);
    for (std::uint32_t k = 0; k < found; ++k) pairs.push_back({i, inRange[k]});
  }
}

}  // namespace Tenvik
