/*
 * Turns a blend value into a blend-state index, where 2 for example gives -1, and registers the
 * enum as a scalar.
 */
#include "graphics/BlendMode.h"

TENVIK_DEFINE_META(Tenvik::BlendMode::Type, "Tenvik::BlendMode::Type")

namespace Tenvik {

namespace BlendMode {

int BlendStateIndex(unsigned int mode) {
  constexpr int kBlendingOff = -1;
  return mode == Alpha || mode == Additive ? static_cast<int>(mode) : kBlendingOff;
}

}  // namespace BlendMode

void RegisterBlendModeType() { MetaTypeOf<BlendMode::Type>()->SetScalar(true); }

}  // namespace Tenvik
