#pragma once
#include <string>
#include <vector>

namespace Tenvik {

// Writes RGBA8 pixels, top row first, as a PNG file. False when the file cannot be written or
// the pixels do not fill width x height.
bool WritePngFile(const std::string& path, const std::vector<unsigned char>& rgba,
                  unsigned int width, unsigned int height);

// Writes RGBA8 pixels, top row first, in the format the extension names: ".png", ".jpg" (quality
// 95) or ".bmp". False for any other extension or a failed write.
bool WriteImageFile(const std::string& path, const std::vector<unsigned char>& rgba,
                    unsigned int width, unsigned int height);

// The one image decoder: reads a PNG, JPEG or BMP as RGBA8, top row first. On failure, reason
// (when given) says why.
bool ReadImageFile(const std::string& path, std::vector<unsigned char>& rgba, unsigned int& width,
                   unsigned int& height, std::string* reason = nullptr);

}  // namespace Tenvik
