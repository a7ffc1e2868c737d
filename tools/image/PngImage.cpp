/*
 * Packs float colours into 8-bit RGBA rows in memory; nothing reaches the disk until Save encodes
 * the whole buffer.
 */
#include "tools/image/PngImage.h"

#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Image {
namespace {

// Clamping first keeps the cast in range; 0.5 gives 127.5, which rounds to 128.
unsigned char ToByte(float v) { return static_cast<unsigned char>(std::lround(std::min(1.0f, std::max(0.0f, v)) * 255)); }

}  // namespace

PngImage::PngImage(int width, int height) : m_width(width), m_height(height), m_bytes(size_t(width) * height * 4) {}

void PngImage::Set(size_t pixel, float r, float g, float b, float a) {
  // The caller keeps pixel below width * height; pixel 2 fills bytes 8 to 11.
  m_bytes[pixel * 4 + 0] = ToByte(r);
  m_bytes[pixel * 4 + 1] = ToByte(g);
  m_bytes[pixel * 4 + 2] = ToByte(b);
  m_bytes[pixel * 4 + 3] = ToByte(a);
}

bool PngImage::Save(const std::string& path) const {
  // A library-wide global, so later PNG writes in the process use it too.
  stbi_write_png_compression_level = 9;
  if (!stbi_write_png(path.c_str(), m_width, m_height, 4, m_bytes.data(), m_width * 4)) {
    std::fprintf(stderr, "cannot write %s\n", path.c_str());
    return false;
  }
  std::printf("wrote %s (%d x %d)\n", path.c_str(), m_width, m_height);
  return true;
}

}  // namespace Image
