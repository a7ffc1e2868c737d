/*
 * Events that arrive between updates are boiled down to small records at once; Update turns those
 * into ground contact ages and a touching particle, then empties both record lists. Initialize has
 * to find the body first, because the handlers tell which side of a pair is this object by
 * comparing with m_body.
 */
#include "physics/CollisionQueries.h"

#include <algorithm>

#include "engine/BlockNew.h"
#include "objects/EventHub.h"
#include "objects/Factory.h"
#include "objects/GameObject.h"
#include "engine/Member.h"
#include "engine/MetaNotPrimitive.h"
#include "engine/PrimitiveTypes.h"
#include "physics/BodyPair.h"
#include "physics/Manifold.h"
#include "physics/PhysicsBody.h"
#include "physics/PhysicsGameHooks.h"

TENVIK_DEFINE_META(Tenvik::CollisionQueries, "Tenvik::CollisionQueries")

namespace Tenvik {

namespace {
const char* const kDetectionsHandler = "HandleDetections";
const char* const kManifoldsHandler = "HandleManifolds";

// 0 stands for no object, and FindTouchingFluid skips it.
int ObjectId(const PhysicsBody* body) {
  return body && body->GetObject() ? body->GetObject()->GetId() : 0;
}

GameObject* FindLiveObject(int id) { return g_factory ? g_factory->FindLiveObject(id) : nullptr; }
}  // namespace

CollisionQueries::CollisionQueries(const CollisionQueries& other)
    : Component(other),
      EventHandler(other),
      m_checkForFluidCollision(other.m_checkForFluidCollision),
      m_checkForGroundCollision(other.m_checkForGroundCollision) {}

Component* CollisionQueries::Clone() { return BlockNew<CollisionQueries>(*this); }

int CollisionQueries::OwnerId() const {
  auto* object = dynamic_cast<GameObject*>(m_owner);
  return object ? object->GetId() : 0;
}

bool CollisionQueries::Initialize() {
  m_body = m_owner ? m_owner->GetComponent<PhysicsBody>(ComponentName::kPhysicsBody) : nullptr;
  // Fails before subscribing, so a component without a body connects no events.
  if (!m_body) return false;
  if (m_checkForFluidCollision)
    ConnectEvent(OwnerId(), EventType::Detections, this, kDetectionsHandler);
  if (m_checkForGroundCollision)
    ConnectEvent(OwnerId(), EventType::Manifolds, this, kManifoldsHandler);
  m_touchingFluid = nullptr;
  return true;
}

void CollisionQueries::Destroy() {
  if (IsDestroyed()) return;
  Component::Destroy();
  // Both are disconnected whatever the flags say, since the flags are public and may have changed
  // after Initialize.
  DisconnectEvent(OwnerId(), EventType::Detections, this);
  DisconnectEvent(OwnerId(), EventType::Manifolds, this);
}

void CollisionQueries::HandleEvent(const std::string& name, void* data) {
  if (!data) return;
  if (name == kDetectionsHandler) {
    const auto& pair = *static_cast<const BodyPair*>(data);
    // Only a pair of this body and a particle can ever be the touching fluid.
    const PhysicsBody* other = pair.bodyA == m_body ? pair.bodyB
                               : pair.bodyB == m_body ? pair.bodyA
                                                      : nullptr;
    m_detections.push_back({other && other->GetShape() == Particle ? ObjectId(other) : 0});
  } else if (name == kManifoldsHandler) {
    const auto& manifold = *static_cast<const Manifold*>(data);
    if (manifold.bodyA != m_body && manifold.bodyB != m_body) return;
    const bool mine = manifold.bodyA == m_body;
    const PhysicsBody* other = mine ? manifold.bodyB : manifold.bodyA;
    // The normal runs from bodyA to bodyB, so it is flipped when this body is second: a normal.y
    // of 1 is then stored as -1, which counts as ground.
    m_manifolds.push_back({mine ? manifold.normal.y : -manifold.normal.y,
                           other->GetShape() == Particle, other->IsStatic()});
  }
}

void CollisionQueries::AddGroundContact() {
  if (m_checkForGroundCollision) m_groundContactAges.push_back(0);
}

// Each ground contact adds one age, and three ages make ground. With one contact per update and a
// dt of 0.02, the third update leaves 0.06, 0.04 and 0.02, and IsOnGround turns true.
void CollisionQueries::UpdateGroundMemory(float dt) {
  // Unlike the ages this is not remembered: an update without a static ground contact leaves it
  // false.
  m_onStaticGround = false;
  for (const ContactRecord& contact : m_manifolds) {
    if (!(contact.directionY < kGroundDirectionY) || contact.otherIsParticle) continue;
    m_groundContactAges.push_back(0);
    // Asked after the push, so with two ages remembered this contact is the third and can already
    // count as static ground.
    if (IsOnGround() && contact.otherIsStatic) m_onStaticGround = true;
  }
  // New contacts age in the same update, so a dt of 0.1 or more leaves none.
  for (float& age : m_groundContactAges) age += dt;
  std::erase_if(m_groundContactAges, [](float age) { return age >= kGroundMemorySeconds; });
}

void CollisionQueries::FindTouchingFluid() {
  m_touchingFluid = nullptr;
  for (const FluidRecord& record : m_detections) {
    if (record.particleObjectId == 0) continue;
    // A particle destroyed since the event is no longer touching anything.
    if (GameObject* particle = FindLiveObject(record.particleObjectId)) {
      // The first live particle in event order wins.
      m_touchingFluid = particle;
      return;
    }
  }
}

void CollisionQueries::Update(float dt) {
  if (m_checkForGroundCollision) UpdateGroundMemory(dt);
  if (m_checkForFluidCollision) FindTouchingFluid();
  // Emptied whatever the flags say, so no record outlives one update.
  m_detections.clear();
  m_manifolds.clear();
}

void CollisionQueries::RegisterMembers() {
  MetaType* meta = MetaTypeOf<CollisionQueries>();
  TENVIK_MEMBER(meta, CollisionQueries, m_checkForFluidCollision);
  TENVIK_MEMBER(meta, CollisionQueries, m_checkForGroundCollision);
  SetCreator<CollisionQueries>(meta, true);
}

}  // namespace Tenvik
