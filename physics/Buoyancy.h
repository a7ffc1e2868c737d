#pragma once
#include "engine/Vec2.h"
#include "objects/Component.h"

namespace Tenvik {

class GameObject;
class PhysicsBody;

// Lifts and pushes an object by the water particles overlapping it: their number gives the
// lift, their mean velocity relative to the object the push. The buoyancy system runs it once
// a frame, before the physics step that turns the forces into velocity.
class Buoyancy : public Component {
 public:
  Buoyancy() : Component("Buoyancy") {}
  // A copy has the reflected members and starts dry, without player or body.
  Buoyancy(const Buoyancy& other);
  Buoyancy& operator=(const Buoyancy&) = default;

  Component* Clone() override;
  bool Initialize() override;
  void Destroy() override;

  bool IsInWater() const { return m_inWater; }
  const Vec2& GetBuoyantForce() const { return m_buoyantForce; }
  const Vec2& GetPushForce() const { return m_pushForce; }
  void ComputeForces();
  void ApplyForces();

  static void RegisterMembers();

  bool m_on = true;
  bool m_affectedOnlyByBullets = false;
  float m_buoyantFactor = 1;
  float m_pushFactor = 1;

 private:
  bool m_inWater = false;
  Vec2 m_buoyantForce;
  Vec2 m_pushForce;
  GameObject* m_player = nullptr;
  PhysicsBody* m_body = nullptr;
};

}  // namespace Tenvik

TENVIK_DECLARE_META(Tenvik::Buoyancy)
