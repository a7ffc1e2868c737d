#include "game/SnapToDynamicGround.h"

#include "engine/BlockNew.h"
#include "objects/ComponentOwner.h"
#include "game/OwnerObject.h"
#include "objects/EventHub.h"
#include "engine/MetaNotPrimitive.h"
#include "objects/Transform.h"
#include "physics/CollisionQueries.h"
#include "physics/PhysicsBody.h"

TENVIK_DEFINE_META(Tenvik::SnapToDynamicGround, "Tenvik::SnapToDynamicGround")

namespace Tenvik {

namespace {
constexpr float kStandingNormal = -0.7f;
}

SnapToDynamicGround& SnapToDynamicGround::operator=(const SnapToDynamicGround& other) {
  Component::operator=(other);
  return *this;
}

Component* SnapToDynamicGround::Clone() { return BlockNew<SnapToDynamicGround>(*this); }

bool SnapToDynamicGround::Initialize() {
  if (m_owner) {
    m_transform = m_owner->GetComponent<Transform>("Transform");
    m_queries = m_owner->GetComponent<CollisionQueries>("CollisionQueries");
    m_body = m_owner->GetComponent<PhysicsBody>("PhysicsBody");
  }
  m_subscribedTo = OwnerObjectId(*this);
  ConnectEvent(m_subscribedTo, EventType::Manifolds, this, "HandleManifolds");
  return true;
}

void SnapToDynamicGround::Destroy() {
  if (IsDestroyed()) return;
  Component::Destroy();
  DisconnectEvent(m_subscribedTo, EventType::Manifolds, this);
}

void SnapToDynamicGround::HandleEvent(const std::string& name, void* data) {
  if (name == "HandleManifolds" && data) m_contacts.push_back(*static_cast<const Manifold*>(data));
}

void SnapToDynamicGround::Update(float /*dt*/) {
  m_snapped = false;
  m_snappedBody = nullptr;
  for (const Manifold& contact : m_contacts) {
    PhysicsBody* other = contact.bodyA == m_body ? contact.bodyB : contact.bodyA;
    if (!other || contact.normal.y >= kStandingNormal || other->IsStatic()) continue;
    m_snapped = true;
    m_snappedBody = other;
    if (m_transform) m_transform->pos.x += other->GetPosition().x - other->GetPreviousPosition().x;
    if (m_queries) m_queries->AddGroundContact();
    break;
  }
  m_contacts.clear();
}

void RegisterSnapToDynamicGroundMembers() {
  SetCreator<SnapToDynamicGround>(MetaTypeOf<SnapToDynamicGround>(), true);
}

}  // namespace Tenvik
