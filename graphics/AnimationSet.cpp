#include "graphics/AnimationSet.h"

#include <cmath>
#include <fstream>

#include "platform/FileSystem.h"

namespace Tenvik {

bool AnimationSet::Advances() const {
  return std::isfinite(secondsPerFrame) && secondsPerFrame > 0;
}

bool ReadAnimationFile(const std::string& path, AnimationSet& set) {
  std::ifstream file(Platform::NativePath(path));
  if (!file) return false;
  std::string ignored;
  AnimationSet read;
  unsigned int count = 0;
  if (!(file >> ignored >> read.name >> read.secondsPerFrame >> count)) return false;
  // The count is only an upper bound: the frames are whatever indices the file really holds.
  int index = 0;
  for (unsigned int i = 0; i < count && file >> index; ++i) read.frames.push_back(index);
  if (read.frames.empty()) return false;
  set = std::move(read);
  return true;
}

}  // namespace Tenvik
