#pragma once
#include <string>
#include <vector>

#include "engine/MetaType.h"

namespace Tenvik {

// The names of a sprite's animations; each names the file Animations directory + name + ".ani".
// In object files it is an "AnimationList" element whose children's texts are the names.
class AnimationList {
 public:
  bool IsEmpty() const { return names.empty(); }

  std::vector<std::string> names;
};

void RegisterAnimationListType();

}  // namespace Tenvik

TENVIK_DECLARE_META(Tenvik::AnimationList)
