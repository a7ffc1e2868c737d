#pragma once
#include <vector>

#include "objects/Component.h"
#include "objects/EventHandler.h"
#include "physics/Manifold.h"

namespace Tenvik {

class CollisionQueries;
class PhysicsBody;
class Transform;

// On the player: standing on a moving body (a shark, a drifting crate) carries the player along
// with it and counts as standing on the ground.
class SnapToDynamicGround : public Component, public EventHandler {
 public:
  static constexpr size_t kReservedContacts = 20;

  SnapToDynamicGround() : Component("SnapToDynamicGround") { m_contacts.reserve(kReservedContacts); }
  SnapToDynamicGround(const SnapToDynamicGround& other) : Component(other) { m_contacts.reserve(kReservedContacts); }
  // Copies the component's own state only; what it found or holds stays.
  SnapToDynamicGround& operator=(const SnapToDynamicGround& other);

  Component* Clone() override;
  bool Initialize() override;
  void Update(float dt) override;
  void Destroy() override;
  void HandleEvent(const std::string& name, void* data) override;

  bool IsSnapped() const { return m_snapped; }
  PhysicsBody* GetSnappedBody() const { return m_snappedBody; }

 private:
  Transform* m_transform = nullptr;
  CollisionQueries* m_queries = nullptr;
  PhysicsBody* m_body = nullptr;
  std::vector<Manifold> m_contacts;
  bool m_snapped = false;
  PhysicsBody* m_snappedBody = nullptr;
  int m_subscribedTo = -1;
};

void RegisterSnapToDynamicGroundMembers();

}  // namespace Tenvik

TENVIK_DECLARE_META(Tenvik::SnapToDynamicGround)
