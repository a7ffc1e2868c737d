#pragma once
#include <string>
#include <vector>

namespace Tenvik {

// One animation: frame indices into a sprite sheet (row by row from the top-left) played at a
// fixed rate.
class AnimationSet {
 public:
  // A set advances only with a positive, finite rate; other rates hold the current frame.
  bool Advances() const;
  int FrameCount() const { return static_cast<int>(frames.size()); }

  std::string name = "default";
  std::vector<int> frames;
  float secondsPerFrame = 0;
};

// Reads an ".ani" file: an ignored word, the set's name, seconds per frame, a frame count n and
// up to n frame indices. False when the file cannot be read or holds no frame index. A file
// that opens but is not as described (or whose rate never advances) is reported, naming it.
bool ReadAnimationFile(const std::string& path, AnimationSet& set);

}  // namespace Tenvik
