#pragma once
#include "objects/Component.h"

namespace Tenvik {

// The state of one water particle that the player's powers and the physics world read: held
// by the player, recently thrown, part of a water crab.
class FluidParticleSettings : public Component {
 public:
  static constexpr float kThrownSeconds = 2.0f;

  FluidParticleSettings() : Component("FluidParticleSettings") {}
  // Copies only m_isCrab, like a clone.
  FluidParticleSettings(const FluidParticleSettings& other);
  FluidParticleSettings& operator=(const FluidParticleSettings&) = default;

  Component* Clone() override;
  bool Initialize() override;
  // Runs the thrown timer; when it runs out the particle turns plain blue.
  void Update(float dt) override;

  void SetHeld(bool held) { m_held = held; }
  bool IsHeld() const { return m_held; }
  // Thrown starts the two-second timer; not thrown stops it.
  void SetThrown(bool thrown);
  bool IsThrown() const { return m_thrown; }
  float GetThrownTimer() const { return m_thrownTimer; }

  static void RegisterMembers();

  bool m_isCrab = false;

 private:
  bool m_held = false;
  bool m_thrown = false;
  float m_thrownTimer = 0;
};

}  // namespace Tenvik

TENVIK_DECLARE_META(Tenvik::FluidParticleSettings)
