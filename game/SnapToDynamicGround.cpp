/*
 * Moves its owner along with a non-static body underneath. Manifold events arriving between
 * updates are reduced to an object id and a normal, and queued. Update then takes the first
 * contact that counts as standing, shifts the transform by that body's last movement, reports
 * ground contact and empties the queue.
 */
#include "game/SnapToDynamicGround.h"

#include "engine/BlockNew.h"
#include "objects/ComponentOwner.h"
#include "game/OwnerObject.h"
#include "objects/EventHub.h"
#include "objects/Factory.h"
#include "objects/GameObject.h"
#include "engine/MetaNotPrimitive.h"
#include "objects/Transform.h"
#include "physics/CollisionQueries.h"
#include "physics/PhysicsBody.h"

TENVIK_DEFINE_META(Tenvik::SnapToDynamicGround, "Tenvik::SnapToDynamicGround")

namespace Tenvik {

namespace {
// Contacts must have a normal y below this to count as standing: -1 passes, -0.5 is skipped as a
// touch from the side.
constexpr float kStandingNormal = -0.7f;

int ObjectIdOf(const PhysicsBody* body) {
  return body && body->GetObject() ? body->GetObject()->GetId() : 0;
}

PhysicsBody* LiveBodyOf(int id) {
  GameObject* object = g_factory ? g_factory->FindLiveObject(id) : nullptr;
  return object ? object->GetComponent<PhysicsBody>("PhysicsBody") : nullptr;
}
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

PhysicsBody* SnapToDynamicGround::GetSnappedBody() const {
  // The flag is tested first because m_snappedId is 0 when nothing is stood on.
  return m_snapped ? LiveBodyOf(m_snappedId) : nullptr;
}

void SnapToDynamicGround::HandleEvent(const std::string& name, void* data) {
  if (name != "HandleManifolds" || !data) return;
  const auto& manifold = *static_cast<const Manifold*>(data);
  const PhysicsBody* other = manifold.bodyA == m_body ? manifold.bodyB : manifold.bodyA;
  m_contacts.push_back({ObjectIdOf(other), manifold.normal.y});
}

void SnapToDynamicGround::Update(float /*dt*/) {
  m_snapped = false;
  m_snappedId = 0;
  for (const Contact& contact : m_contacts) {
    PhysicsBody* other = LiveBodyOf(contact.otherId);
    if (!other || contact.normalY >= kStandingNormal || other->IsStatic()) continue;
    m_snapped = true;
    m_snappedId = contact.otherId;
    // Only the horizontal step is passed on: a body that went from x 100 to 103 moves the player
    // by 3.
    if (m_transform) m_transform->pos.x += other->GetPosition().x - other->GetPreviousPosition().x;
    if (m_queries) m_queries->AddGroundContact();
    // Stopping here keeps a player who stands on two bodies from being carried twice.
    break;
  }
  m_contacts.clear();
}

void RegisterSnapToDynamicGroundMembers() {
  SetCreator<SnapToDynamicGround>(MetaTypeOf<SnapToDynamicGround>(), true);
}

}  // namespace Tenvik
