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
  // Looked up afresh: the body stood on may have been freed since the last update.
  PhysicsBody* GetSnappedBody() const;

 private:
  Transform* m_transform = nullptr;
  CollisionQueries* m_queries = nullptr;
  PhysicsBody* m_body = nullptr;
  // Contacts keep the other body's object id, not the body: the step that reported them may be
  // followed by that object's destruction before this component's next update.
  struct Contact {
    int otherId;
    float normalY;  // all that tells standing from touching
  };
  std::vector<Contact> m_contacts;
  bool m_snapped = false;
  int m_snappedId = 0;
  int m_subscribedTo = -1;
};

void RegisterSnapToDynamicGroundMembers();

}  // namespace Tenvik

TENVIK_DECLARE_META(Tenvik::SnapToDynamicGround)
