/*
 * Keeps two floats as one reflected value; the constructor stores them as given, without checking
 * their order.
 */
#pragma once
#include "engine/MetaType.h"

namespace Tenvik {

class MinMax final {
 public:
  MinMax() = default;
  MinMax(float minimum, float maximum) : m_min(minimum), m_max(maximum) {}
  virtual MetaType* GetMeta() const;

  float m_min = 0;
  float m_max = 0;
};

void RegisterMinMaxMembers();

}  // namespace Tenvik

TENVIK_DECLARE_META(Tenvik::MinMax)
