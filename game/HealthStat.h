#pragma once
#include "objects/Component.h"

namespace Tenvik {

// Hit points of a creature. At 0 it announces "Death" from its object, again every frame for as
// long as it stays at 0.
class HealthStat : public Component {
 public:
  HealthStat() : Component("HealthStat") {}
  HealthStat(const HealthStat& other) : Component(other), m_maxHealth(other.m_maxHealth) {}
  HealthStat& operator=(const HealthStat&) = default;

  Component* Clone() override;
  bool Initialize() override;
  void Update(float dt) override;

  // Never below 0.
  void Damage(int amount);
  int GetHealth() const { return m_health; }

  int m_maxHealth = 0;

 private:
  int m_health = 0;
};

void RegisterHealthStatMembers();

}  // namespace Tenvik

TENVIK_DECLARE_META(Tenvik::HealthStat)
