#pragma once
#include "engine/MetaType.h"

namespace Tenvik {

// Channels 0..1 by convention; nothing clamps them.
class Color final {
 public:
  Color() = default;
  Color(float red, float green, float blue, float alpha) : r(red), g(green), b(blue), a(alpha) {}
  virtual MetaType* GetMeta() const;

  float r = 1;
  float g = 1;
  float b = 1;
  float a = 1;
};

void RegisterColorMembers();

}  // namespace Tenvik

TENVIK_DECLARE_META(Tenvik::Color)
