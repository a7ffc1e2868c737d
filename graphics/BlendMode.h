#pragma once
#include "engine/MetaType.h"

namespace Tenvik::BlendMode {

// The blend state a sprite is drawn with; the value is the context's blend-state index.
// Stored as a 4-byte integer so that object files can write it as an int.
enum Type : unsigned int {
  Alpha = 0,
  Additive = 1,
};

// Any other value (from data) is drawn with blending off.
int BlendStateIndex(unsigned int mode);

}  // namespace Tenvik::BlendMode

TENVIK_DECLARE_META(Tenvik::BlendMode::Type)

namespace Tenvik {
void RegisterBlendModeType();
}
