/*
 * Describes MinMax to the reflection system, with its members under the short names "min" and
 * "max".
 */
#include "engine/MinMax.h"

#include "engine/Member.h"
#include "engine/MetaNotPrimitive.h"
#include "engine/PrimitiveTypes.h"

TENVIK_DEFINE_META(Tenvik::MinMax, "Tenvik::MinMax")

namespace Tenvik {

MetaType* MinMax::GetMeta() const { return FindType("MinMax"); }

// FindType knows the type from static initialisation, but its members and creator exist only after
// this has run.
void RegisterMinMaxMembers() {
  MetaType* meta = MetaTypeOf<MinMax>();
  TENVIK_MEMBER(meta, MinMax, m_min);
  TENVIK_MEMBER(meta, MinMax, m_max);
  SetCreator<MinMax>(meta, false);
}

}  // namespace Tenvik
