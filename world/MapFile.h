#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Tenvik {

struct MapCell {
  std::int32_t type = 0;
  std::int32_t index = 0;
};

// The ".map" tile-map file: the bytes 'M', 'A', 'P', 0; rows and columns as unsigned 32-bit
// integers; then one record per cell, row 0 first and column 0 first within a row: type and
// index as signed 32-bit integers. Every integer is little-endian.
class MapFile {
 public:
  static constexpr std::size_t kHeaderSize = 12;
  static constexpr std::size_t kRecordSize = 8;
  // Larger maps are refused: no level comes near, and the grid is allocated up front.
  static constexpr std::uint64_t kMaxCells = std::uint64_t{1} << 24;
  // Keeps the extent in world units (64 per cell) inside an int.
  static constexpr std::uint32_t kMaxSide = 0x7FFFFFFF / 64;

  struct Header {
    std::uint32_t rows = 0;
    std::uint32_t columns = 0;
  };

  // False when the bytes do not start with the magic.
  static bool DecodeHeader(const unsigned char* bytes, Header& header);
  static bool IsSupportedSize(const Header& header);
  static MapCell DecodeRecord(const unsigned char* bytes);

  // The whole file for a grid of rows x columns cells, given row by row.
  static std::string Encode(std::uint32_t rows, std::uint32_t columns,
                            const std::vector<MapCell>& cells);
};

}  // namespace Tenvik
