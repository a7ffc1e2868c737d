/*
 * Provides the two-component float vector with its arithmetic, length helpers and reflection
 * hooks. Operators return new vectors, except the compound ones, which change the left side.
 * Equality is tolerant while the zero tests are exact, so the two can disagree about a tiny
 * vector.
 */
#pragma once
#include <cmath>

#include "engine/MetaType.h"

namespace Tenvik {

class Vec2 final {
 public:
  Vec2() = default;
  Vec2(float xValue, float yValue) : x(xValue), y(yValue) {}
  virtual MetaType* GetMeta() const;

  Vec2 operator*(float s) const { return {x * s, y * s}; }
  Vec2& operator*=(float s) {
    x *= s;
    y *= s;
    return *this;
  }
  Vec2 operator/(float s) const { return {x / s, y / s}; }
  Vec2 operator+(const Vec2& w) const { return {x + w.x, y + w.y}; }
  Vec2& operator+=(const Vec2& w) {
    x += w.x;
    y += w.y;
    return *this;
  }
  Vec2 operator-(const Vec2& w) const { return {x - w.x, y - w.y}; }
  Vec2 operator-() const { return {-x, -y}; }
  // Per-axis tolerance of 0.001, not a distance.
  bool operator!=(const Vec2& w) const;
  // Not transitive: 0 equals 0.0008 and 0.0008 equals 0.0016, yet 0 differs from 0.0016.
  bool operator==(const Vec2& w) const { return !(*this != w); }

  float x = 0;
  float y = 0;
};

// Inline: the collision tests call these for every vertex of every contact.
inline float Dot(const Vec2& a, const Vec2& b) { return a.x * b.x + a.y * b.y; }
inline float LengthSquared(const Vec2& v) { return v.x * v.x + v.y * v.y; }
inline float Length(const Vec2& v) { return std::sqrt(LengthSquared(v)); }
// A zero-length vector comes back unchanged.
inline Vec2 Normalized(const Vec2& v) {
  // Without the zero test below, a zero vector would divide 0 by 0 and become NaN.
  const float length = Length(v);
  return length == 0 ? v : v / length;
}
// Exact, so (0.0005, 0) is not zero here although it == Vec2().
inline bool IsZero(const Vec2& v) { return v.x == 0 && v.y == 0; }
Vec2 Lerp(const Vec2& a, const Vec2& b, float t);

void RegisterVec2Members();

}  // namespace Tenvik

TENVIK_DECLARE_META(Tenvik::Vec2)
