#pragma once
#include <vector>

#include "objects/Component.h"
#include "objects/EventHandler.h"

namespace Tenvik {

class GameObject;
class PhysicsBody;

// Turns one step's collision events into standing answers: whether the object stands on
// something, and whether that is static. Ground contacts are remembered for a tenth of a
// second, so the answer does not flicker when a step misses a contact.
class CollisionQueries : public Component, public EventHandler {
 public:
  static constexpr float kGroundMemorySeconds = 0.1f;
  // A contact is ground when the direction towards the other body points this far down.
  static constexpr float kGroundDirectionY = -0.7f;
  static constexpr size_t kContactsForGround = 3;

  CollisionQueries() : Component("CollisionQueries") {}
  // A copy has the flags and nothing else.
  CollisionQueries(const CollisionQueries& other);
  CollisionQueries& operator=(const CollisionQueries&) = default;

  Component* Clone() override;
  // Subscribes to the object's detection and contact events as the flags ask; false without a
  // body.
  bool Initialize() override;
  // Consumes what the last physics step sent.
  void Update(float dt) override;
  void Destroy() override;
  void HandleEvent(const std::string& name, void* data) override;

  bool IsOnGround() const { return m_groundContactAges.size() >= kContactsForGround; }
  bool IsOnStaticGround() const { return IsOnGround() && m_onStaticGround; }
  // A ground contact reported directly (a rider carried on a moving body).
  void AddGroundContact();
  // The fluid particle's object found touching the body at the last update, or null.
  GameObject* GetTouchingFluid() const { return m_touchingFluid; }

  static void RegisterMembers();

  bool m_checkForFluidCollision = false;
  bool m_checkForGroundCollision = false;

 private:
  // What a contact says about the other body, taken when it arrives: the body may be freed
  // before the next update reads it.
  struct ContactRecord {
    float directionY;  // towards the other body
    bool otherIsParticle;
    bool otherIsStatic;
  };
  struct FluidRecord {
    int particleObjectId;
  };

  int OwnerId() const;
  void UpdateGroundMemory(float dt);
  void FindTouchingFluid();

  PhysicsBody* m_body = nullptr;
  std::vector<ContactRecord> m_manifolds;
  std::vector<FluidRecord> m_detections;
  std::vector<float> m_groundContactAges;
  bool m_onStaticGround = false;
  GameObject* m_touchingFluid = nullptr;
};

}  // namespace Tenvik

TENVIK_DECLARE_META(Tenvik::CollisionQueries)
