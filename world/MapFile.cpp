/*
 * Converts between map-file bytes and header or cell values, without doing any file access itself.
 * The decoders trust the caller to supply kHeaderSize or kRecordSize bytes, and IsSupportedSize is
 * a separate check to make before allocating a grid.
 */
#include "world/MapFile.h"

namespace Tenvik {

namespace {

const unsigned char kMagic[4] = {'M', 'A', 'P', 0};

std::uint32_t ReadUint32(const unsigned char* bytes) {
  // Assembled byte by byte, so the host's byte order does not matter: 2C 01 00 00 gives 300.
  return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
         static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

void AppendUint32(std::string& out, std::uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) out += static_cast<char>((value >> shift) & 0xFF);
}

}  // namespace

bool MapFile::DecodeHeader(const unsigned char* bytes, Header& header) {
  // On a mismatch the header is left untouched.
  for (int i = 0; i < 4; ++i)
    if (bytes[i] != kMagic[i]) return false;
  header.rows = ReadUint32(bytes + 4);
  header.columns = ReadUint32(bytes + 8);
  return true;
}

bool MapFile::IsSupportedSize(const Header& header) {
  // Multiplied in 64 bits: 65536 x 65536 would wrap to 0 in 32 bits and pass.
  const std::uint64_t cells = std::uint64_t{header.rows} * header.columns;
  return header.rows <= kMaxSide && header.columns <= kMaxSide && cells <= kMaxCells;
}

MapCell MapFile::DecodeRecord(const unsigned char* bytes) {
  MapCell cell;
  cell.type = static_cast<std::int32_t>(ReadUint32(bytes));
  cell.index = static_cast<std::int32_t>(ReadUint32(bytes + 4));
  return cell;
}

std::string MapFile::Encode(std::uint32_t rows, std::uint32_t columns,
                            const std::vector<MapCell>& cells) {
  // The explicit length keeps the magic's final zero byte.
  std::string out(reinterpret_cast<const char*>(kMagic), sizeof(kMagic));
  AppendUint32(out, rows);
  AppendUint32(out, columns);
  for (const MapCell& cell : cells) {
    AppendUint32(out, static_cast<std::uint32_t>(cell.type));
    AppendUint32(out, static_cast<std::uint32_t>(cell.index));
  }
  return out;
}

}  // namespace Tenvik
