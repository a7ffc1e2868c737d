/*
 * Gives Vec2 its reflection entry, a tolerant comparison and linear interpolation.
 */
#include "engine/Vec2.h"

#include <cmath>

#include "engine/Member.h"
#include "engine/PrimitiveTypes.h"

TENVIK_DEFINE_META(Tenvik::Vec2, "Tenvik::Vec2")

namespace Tenvik {

MetaType* Vec2::GetMeta() const { return FindType("Vec2"); }

bool Vec2::operator!=(const Vec2& w) const {
  return std::fabs(x - w.x) > 0.001f || std::fabs(y - w.y) > 0.001f;
}

Vec2 Lerp(const Vec2& a, const Vec2& b, float t) {
  // t is not clamped: between 2 and 6, t = 0.5 gives 4 and t = 1.5 gives 8.
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

void RegisterVec2Members() {
  MetaType* meta = MetaTypeOf<Vec2>();
  TENVIK_MEMBER(meta, Vec2, x);
  TENVIK_MEMBER(meta, Vec2, y);
}

}  // namespace Tenvik
