#pragma once
#include "objects/Component.h"

namespace Tenvik {

class GameObject;
class PhysicsBody;

// On the player: a burst of spray and a splash sound when the player dives into water, and
// the next one only after the player has been out of the water for a moment.
class Splash : public Component {
 public:
  static constexpr int kParticlesToBeUnder = 4;  // more than this many around: submerged
  static constexpr float kRearmSeconds = 0.5f;

  Splash() : Component("Splash") {}
  Splash(const Splash& other) : Component(other) {}
  // Copies the component's own state only; what it found or holds stays.
  Splash& operator=(const Splash& other);

  Component* Clone() override;
  bool Initialize() override;
  void Update(float dt) override;
  void Destroy() override;

  void SetEnabled(bool enabled) { m_enabled = enabled; }
  bool IsEnabled() const { return m_enabled; }
  bool IsSubmerged() const { return m_submerged; }

 private:
  int CountFreeWaterAround() const;
  void Burst();

  PhysicsBody* m_body = nullptr;
  GameObject* m_template = nullptr;
  bool m_enabled = true;
  bool m_submerged = false;
  bool m_ready = true;
  float m_timer = 0;
};

void RegisterSplashMembers();

}  // namespace Tenvik

TENVIK_DECLARE_META(Tenvik::Splash)
