#include "graphics/AnimationSet.h"

#include <cmath>
#include <fstream>
#include <mutex>
#include <set>

#include "engine/Log.h"
#include "platform/FileSystem.h"

namespace Tenvik {

namespace {

// Every sprite reads its animation files when it initialises, clones too: tell about a bad
// file once.
void ReportOnce(const std::string& path, const std::string& problem) {
  static std::mutex mutex;
  static std::set<std::string> reported;
  const std::string text = "Animation file \"" + path + "\" " + problem;
  {
    std::lock_guard<std::mutex> lock(mutex);
    if (!reported.insert(text).second) return;
  }
  LogWarning(text);
}

}  // namespace

bool AnimationSet::Advances() const {
  return std::isfinite(secondsPerFrame) && secondsPerFrame > 0;
}

bool ReadAnimationFile(const std::string& path, AnimationSet& set) {
  std::ifstream file(Platform::NativePath(path));
  if (!file) return false;
  std::string ignored;
  AnimationSet read;
  unsigned int count = 0;
  if (!(file >> ignored >> read.name >> read.secondsPerFrame >> count)) {
    ReportOnce(path, "does not begin with a word, a name, the seconds per frame and a frame "
                     "count; it is not used.");
    return false;
  }
  // The count is only an upper bound: the frames are whatever indices the file really holds.
  int index = 0;
  for (unsigned int i = 0; i < count && file >> index; ++i) read.frames.push_back(index);
  if (read.frames.empty()) {
    ReportOnce(path, "holds no frame index; it is not used.");
    return false;
  }
  if (read.frames.size() < count)
    ReportOnce(path, "announces " + std::to_string(count) + " frames but holds " +
                         std::to_string(read.frames.size()) + "; those are used.");
  if (!read.Advances())
    ReportOnce(path, "gives " + std::to_string(read.secondsPerFrame) +
                         " seconds per frame; the animation stays on its frame.");
  set = std::move(read);
  return true;
}

}  // namespace Tenvik
