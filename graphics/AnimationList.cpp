/*
 * Gives the type system a list reader for AnimationList, which appends each non-empty item to the
 * names already present and skips empty ones.
 */
#include "graphics/AnimationList.h"

TENVIK_DEFINE_META(Tenvik::AnimationList, "Tenvik::AnimationList")

namespace Tenvik {

namespace {

void ReadAnimationNames(void* target, const std::vector<std::string>& items) {
  auto& list = *static_cast<AnimationList*>(target);
  for (const std::string& item : items)
    if (!item.empty()) list.names.push_back(item);
}

}  // namespace

void RegisterAnimationListType() { MetaTypeOf<AnimationList>()->SetListReader(ReadAnimationNames); }

}  // namespace Tenvik
