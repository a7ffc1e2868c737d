/*
 * Moves RGBA8 pixels between memory and image files through the stb libraries. Both writers check
 * the buffer against the size before they touch the disk, and WriteImageFile picks the encoder by
 * the path's extension. ReadImageFile has stb expand whatever the file holds to four channels and
 * copies the result into the caller's vector.
 */
#include "graphics/ImageFile.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include "engine/ResourcePath.h"
#include "platform/FileSystem.h"

namespace Tenvik {

bool WritePngFile(const std::string& path, const std::vector<unsigned char>& rgba,
                  unsigned int width, unsigned int height) {
  // The size is worked out in std::size_t, since width * height * 4 could wrap in 32 bits and let
  // a short buffer through. A longer buffer passes; a 2 x 2 image needs 16 bytes.
  if (width == 0 || height == 0 || rgba.size() < std::size_t{width} * height * 4) return false;
  int stride = static_cast<int>(width * 4);
  return stbi_write_png(Platform::NativePath(path).c_str(), static_cast<int>(width),
                        static_cast<int>(height), 4, rgba.data(), stride) != 0;
}

bool WriteImageFile(const std::string& path, const std::vector<unsigned char>& rgba,
                    unsigned int width, unsigned int height) {
  if (width == 0 || height == 0 || rgba.size() < std::size_t{width} * height * 4) return false;
  const std::string extension = ResourcePath(path).extension;
  const std::string native = Platform::NativePath(path);
  int w = static_cast<int>(width), h = static_cast<int>(height);
  if (extension == ".png") return WritePngFile(path, rgba, width, height);
  if (extension == ".jpg") return stbi_write_jpg(native.c_str(), w, h, 4, rgba.data(), 95) != 0;
  if (extension == ".bmp") return stbi_write_bmp(native.c_str(), w, h, 4, rgba.data()) != 0;
  return false;
}

bool ReadImageFile(const std::string& path, std::vector<unsigned char>& rgba, unsigned int& width,
                   unsigned int& height, std::string* reason) {
  int w = 0, h = 0, channels = 0;
  stbi_uc* pixels = stbi_load(Platform::NativePath(path).c_str(), &w, &h, &channels, 4);
  if (!pixels) {
    const char* failure = stbi_failure_reason();
    if (reason) *reason = failure ? failure : "unknown error";
    return false;
  }
  // The outputs are written after decoding has succeeded, so a failed read leaves them as they
  // were.
  rgba.assign(pixels, pixels + std::size_t(w) * std::size_t(h) * 4);
  stbi_image_free(pixels);
  width = static_cast<unsigned int>(w);
  height = static_cast<unsigned int>(h);
  return true;
}

}  // namespace Tenvik
