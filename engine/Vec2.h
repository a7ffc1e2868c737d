#pragma once
#include "engine/MetaType.h"

namespace Tenvik {

class Vec2 {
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
  bool operator==(const Vec2& w) const { return !(*this != w); }

  float x = 0;
  float y = 0;
};

float Dot(const Vec2& a, const Vec2& b);
float LengthSquared(const Vec2& v);
float Length(const Vec2& v);
// A zero-length vector comes back unchanged.
Vec2 Normalized(const Vec2& v);
bool IsZero(const Vec2& v);
Vec2 Lerp(const Vec2& a, const Vec2& b, float t);

void RegisterVec2Members();

}  // namespace Tenvik

TENVIK_DECLARE_META(Tenvik::Vec2)
