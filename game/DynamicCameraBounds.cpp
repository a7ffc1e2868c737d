/*
 * Changes the scene camera's zoom, locked position and locked offset when the player's position
 * enters this object's box. Detections arrive through HandleEvent, which passes them to
 * PlayerIsInside and then TakeEffect. All regions share the number of the last one to take effect:
 * a region disarms itself when it fires and arms again in Update once another region has fired.
 * Staying inside therefore applies the settings once, not on every detection.
 */
#include "game/DynamicCameraBounds.h"

#include "engine/BlockNew.h"
#include "game/CameraController.h"
#include "game/CurrentScene.h"
#include "game/OwnerObject.h"
#include "objects/EventHub.h"
#include "objects/Factory.h"
#include "engine/Member.h"
#include "engine/MetaNotPrimitive.h"
#include "engine/PrimitiveTypes.h"
#include "objects/Transform.h"
#include "physics/BodyPair.h"
#include "physics/PhysicsBody.h"

TENVIK_DEFINE_META(Tenvik::DynamicCameraBounds, "Tenvik::DynamicCameraBounds")

namespace Tenvik {

namespace {

// Regions are numbered for the whole run, never from 0 again.
int g_regionCount = 0;
// Region numbers start at 0, so -1 matches none and every region can arm at the start.
int g_lastRegion = -1;

}  // namespace

int DynamicCameraBounds::GetLastRegion() { return g_lastRegion; }

// Copies only the settings. The number, the subscription and the pointers are made for each
// instance in Initialize, since two regions with one number would disarm together.
DynamicCameraBounds::DynamicCameraBounds(const DynamicCameraBounds& other)
    : Component(other),
      m_resetToPlayer(other.m_resetToPlayer),
      m_zoomMultiplier(other.m_zoomMultiplier),
      m_lockedPos(other.m_lockedPos),
      m_lockedOffset(other.m_lockedOffset) {}

DynamicCameraBounds& DynamicCameraBounds::operator=(const DynamicCameraBounds& other) {
  Component::operator=(other);
  m_resetToPlayer = other.m_resetToPlayer;
  m_zoomMultiplier = other.m_zoomMultiplier;
  m_lockedPos = other.m_lockedPos;
  m_lockedOffset = other.m_lockedOffset;
  return *this;
}

Component* DynamicCameraBounds::Clone() { return BlockNew<DynamicCameraBounds>(*this); }

bool DynamicCameraBounds::Initialize() {
  m_body = m_owner ? m_owner->GetComponent<PhysicsBody>("PhysicsBody") : nullptr;
  m_player = g_factory ? g_factory->FindObject("player") : nullptr;
  m_controller = CurrentSceneComponent<CameraController>("CameraController");
  m_regionId = g_regionCount++;
  // The id is kept so that Destroy disconnects from the same object that was subscribed to here.
  m_subscribedTo = OwnerObjectId(*this);
  ConnectEvent(m_subscribedTo, EventType::Detections, this, "HandleDetection");
  return true;
}

void DynamicCameraBounds::Destroy() {
  if (IsDestroyed()) return;
  Component::Destroy();
  DisconnectEvent(m_subscribedTo, EventType::Detections, this);
}

void DynamicCameraBounds::Update(float /*dt*/) {
  if (m_updatesSeen < kUpdatesBeforeArmed) ++m_updatesSeen;
  // If region 0 fires, it stays disarmed while the last number is 0. When region 1 fires the
  // number becomes 1, and region 0 arms on its next Update.
  if (!m_armed && g_lastRegion != m_regionId) m_armed = true;
  // The scene's components join it after its objects initialise.
  if (!m_controller) m_controller = CurrentSceneComponent<CameraController>("CameraController");
}

void DynamicCameraBounds::HandleEvent(const std::string& name, void* data) {
  // Detections are ignored until enough updates have passed, so those from the scene's first
  // moments have no effect.
  if (name != "HandleDetection" || !data || m_updatesSeen < kUpdatesBeforeArmed || !m_armed) return;
  const auto* pair = static_cast<const BodyPair*>(data);
  // This region's body can be on either side of the pair, so the other side is taken.
  const PhysicsBody* other = pair->bodyA == m_body ? pair->bodyB : pair->bodyA;
  if (PlayerIsInside(other)) TakeEffect();
}

// Touching the box is not enough: the player's own position must lie within it, edges included.
// The region therefore fires later than the first contact between the bodies.
bool DynamicCameraBounds::PlayerIsInside(const PhysicsBody* other) const {
  if (!m_player || !m_body || !other || OwnerObject(*other) != m_player) return false;
  const Transform* transform = m_player->GetComponent<Transform>("Transform");
  if (!transform) return false;
  const AABB& box = m_body->GetAABB();
  const Vec2& p = transform->pos;
  return p.x >= box.minimum.x && p.x <= box.maximum.x && p.y >= box.minimum.y && p.y <= box.maximum.y;
}

void DynamicCameraBounds::TakeEffect() {
  g_lastRegion = m_regionId;
  m_armed = false;
  if (!m_controller) return;
  if (m_resetToPlayer) {
    // A zoom of 1 and zeros for both locks undo what other regions set: the axes are released and
    // the offset returns to the player's look-ahead.
    m_controller->SetTargetZoom(1);
    m_controller->SetLockedPosition(0, 0);
    m_controller->SetLockedOffset(0, 0);
  } else {
    m_controller->SetTargetZoom(m_zoomMultiplier);
    m_controller->SetLockedPosition(m_lockedPos.x, m_lockedPos.y);
    m_controller->SetLockedOffset(m_lockedOffset.x, m_lockedOffset.y);
  }
}

// Registers the same four settings that the copy operations carry; a new setting has to be added
// in all three places.
void RegisterDynamicCameraBoundsMembers() {
  MetaType* meta = MetaTypeOf<DynamicCameraBounds>();
  SetCreator<DynamicCameraBounds>(meta, true);
  TENVIK_MEMBER(meta, DynamicCameraBounds, m_resetToPlayer);
  TENVIK_MEMBER(meta, DynamicCameraBounds, m_zoomMultiplier);
  TENVIK_MEMBER(meta, DynamicCameraBounds, m_lockedPos);
  TENVIK_MEMBER(meta, DynamicCameraBounds, m_lockedOffset);
}

}  // namespace Tenvik
