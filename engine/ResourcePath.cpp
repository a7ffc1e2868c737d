#include "engine/ResourcePath.h"

#include <algorithm>

namespace Tenvik {

ResourcePath::ResourcePath(const std::string& path) : fullPath(path) {
  std::replace(fullPath.begin(), fullPath.end(), '/', '\\');
  size_t separator = fullPath.find_last_of('\\');
  size_t nameStart = separator == std::string::npos ? 0 : separator + 1;
  // A dot only starts the extension when it lies in the last component ("a.b\c" has none).
  size_t dot = fullPath.find_last_of('.');
  if (dot == std::string::npos || dot < nameStart) dot = fullPath.size();

  extension = path.substr(dot);
  fileName = path.substr(nameStart, dot - nameStart);
  directory = separator == std::string::npos ? std::string() : path.substr(0, separator);
}

}  // namespace Tenvik
