/*
 * Writes float samples as a WAV file with the plain 44-byte header, putting out numbers byte by
 * byte so the result does not depend on the machine's byte order.
 */
#include "tests/support/WavFile.h"

#include <algorithm>
#include <cstdint>
#include <fstream>

namespace Tenvik::Testing {

namespace {

// Lowest byte first: 48000 is 0xBB80, so four bytes come out as 80 BB 00 00.
void PutLittleEndian(std::ofstream& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
}

}  // namespace

void WriteWav(const std::string& path, int rate, int channels, const std::vector<float>& samples) {
  std::ofstream out(path, std::ios::binary);
  const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  out.write("RIFF", 4);
  // The RIFF size leaves out the first 8 of the 44 header bytes, hence 36.
  PutLittleEndian(out, 36 + dataBytes, 4);
  out.write("WAVEfmt ", 8);
  PutLittleEndian(out, 16, 4);
  PutLittleEndian(out, 1, 2);
  PutLittleEndian(out, static_cast<std::uint32_t>(channels), 2);
  PutLittleEndian(out, static_cast<std::uint32_t>(rate), 4);
  PutLittleEndian(out, static_cast<std::uint32_t>(rate * channels * 2), 4);
  PutLittleEndian(out, static_cast<std::uint32_t>(channels * 2), 2);
  PutLittleEndian(out, 16, 2);
  out.write("data", 4);
  PutLittleEndian(out, dataBytes, 4);
  for (float s : samples) {
    // Clamping keeps the product within 16 bits: 1.5 becomes 32767, where 49150 would not fit. The
    // cast cuts off the fraction, so 0.2 becomes 6553.
    const auto value = static_cast<std::int16_t>(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
    PutLittleEndian(out, static_cast<std::uint16_t>(value), 2);
  }
}

}  // namespace Tenvik::Testing
