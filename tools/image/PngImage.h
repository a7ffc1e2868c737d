#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace Image {

// A picture of 8-bit RGBA pixels, filled from channel values in 0..1 and written as a PNG.
class PngImage {
 public:
  PngImage(int width, int height);

  // Pixels count row by row from the top left.
  void Set(size_t pixel, float r, float g, float b, float a);

  // Writes at the strongest compression and reports the file on stdout; on failure says so on
  // stderr and returns false.
  bool Save(const std::string& path) const;

 private:
  int m_width, m_height;
  std::vector<unsigned char> m_bytes;
};

}  // namespace Image
