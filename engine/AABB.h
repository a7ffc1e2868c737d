#pragma once
#include "engine/Vec2.h"

namespace Tenvik {

// Valid when minimum <= maximum on both axes; nothing enforces it.
class AABB {
 public:
  AABB() = default;
  AABB(const Vec2& minimumCorner, const Vec2& maximumCorner)
      : minimum(minimumCorner), maximum(maximumCorner) {}
  virtual MetaType* GetMeta() const;

  Vec2 GetMinimum() const { return minimum; }
  float Height() const { return maximum.y - minimum.y; }
  bool ContainsStrict(const Vec2& p) const;
  bool Contains(const Vec2& p) const;
  // Boxes that only touch overlap. Inline: the collision passes ask it of every candidate.
  static bool Overlaps(const AABB& a, const AABB& b) {
    return !(b.maximum.x < a.minimum.x || a.maximum.x < b.minimum.x ||
             b.maximum.y < a.minimum.y || a.maximum.y < b.minimum.y);
  }

  Vec2 minimum;
  Vec2 maximum;
};

void RegisterAABBMembers();

}  // namespace Tenvik

TENVIK_DECLARE_META(Tenvik::AABB)
