#pragma once
#include <string>

namespace Tenvik {

// A path split once into its parts. fullPath uses '\' separators throughout.
class ResourcePath {
 public:
  ResourcePath() = default;
  explicit ResourcePath(const std::string& path);

  std::string directory;
  std::string fileName;
  std::string extension;
  std::string fullPath;
};

}  // namespace Tenvik
