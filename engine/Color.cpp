/*
 * Puts the four channels on the type's MetaType as reflected members, then sets its creator;
 * GetMeta finds the type by the name "Color".
 */
#include "engine/Color.h"

#include "engine/Member.h"
#include "engine/MetaNotPrimitive.h"
#include "engine/PrimitiveTypes.h"

TENVIK_DEFINE_META(Tenvik::Color, "Tenvik::Color")

namespace Tenvik {

MetaType* Color::GetMeta() const { return FindType("Color"); }

void RegisterColorMembers() {
  MetaType* meta = MetaTypeOf<Color>();
  TENVIK_MEMBER(meta, Color, r);
  TENVIK_MEMBER(meta, Color, g);
  TENVIK_MEMBER(meta, Color, b);
  TENVIK_MEMBER(meta, Color, a);
  SetCreator<Color>(meta, false);
}

}  // namespace Tenvik
