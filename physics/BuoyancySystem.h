#pragma once
#include <string>
#include <vector>

#include "engine/System.h"

namespace Tenvik {

class Buoyancy;

// Keeps the buoyancy components and, once a frame, computes and applies their forces.
class BuoyancySystem : public System {
 public:
  BuoyancySystem();
  ~BuoyancySystem() override;

  void Update(float dt) override;
  void HandleMessage(Message& message) override;
  std::string GetName() override { return "BuoyancySystem"; }

  const std::vector<Buoyancy*>& GetComponents() const { return m_components; }

 private:
  std::vector<Buoyancy*> m_components;
};

extern BuoyancySystem* g_buoyancySystem;

}  // namespace Tenvik
