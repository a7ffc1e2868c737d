/*
 * Point tests for a box, plus the registration that exposes its two corners to reflection; the
 * tests differ only in whether a point lying exactly on an edge counts.
 */
#include "engine/AABB.h"

#include "engine/Member.h"

TENVIK_DEFINE_META(Tenvik::AABB, "Tenvik::AABB")

namespace Tenvik {

MetaType* AABB::GetMeta() const { return FindType("AABB"); }

bool AABB::ContainsStrict(const Vec2& p) const {
  return minimum.x < p.x && p.x < maximum.x && minimum.y < p.y && p.y < maximum.y;
}

bool AABB::Contains(const Vec2& p) const {
  return minimum.x <= p.x && p.x <= maximum.x && minimum.y <= p.y && p.y <= maximum.y;
}

void RegisterAABBMembers() {
  MetaType* meta = MetaTypeOf<AABB>();
  TENVIK_MEMBER(meta, AABB, minimum);
  TENVIK_MEMBER(meta, AABB, maximum);
}

}  // namespace Tenvik
