/*
 * Moves the camera on each Update to the followed position plus an offset, minus a lag that
 * shrinks towards zero. Setting the target, the offset or a lock ends in RebaseLag, so the view
 * starts each change from where it stands and glides instead of jumping. Update retries FindPlayer
 * until the player and its Transform exist, even while there is no camera. A locked axis leaves
 * its lag alone and eases straight to the pinned coordinate.
 */
#include "game/CameraController.h"

#include "engine/BlockNew.h"
#include "engine/MathFunctions.h"
#include "game/CameraLookAhead.h"
#include "graphics/Camera.h"
#include "graphics/Graphics.h"
#include "objects/Factory.h"
#include "engine/MetaNotPrimitive.h"
#include "objects/Transform.h"

TENVIK_DEFINE_META(Tenvik::CameraController, "Tenvik::CameraController")

namespace Tenvik {

Component* CameraController::Clone() { return BlockNew<CameraController>(*this); }

bool CameraController::Initialize() {
  if (g_graphics) m_camera = &g_graphics->m_camera;
  return true;
}

void CameraController::Update(float /*dt*/) {
  if (m_needsPlayer) FindPlayer();
  if (!m_camera) return;

  Vec2 followed = FollowedPosition();
  Vec2 position = m_camera->GetPosition();
  if (m_lockedPosition.x == 0) {
    if (m_lag.x != 0) m_lag.x = LerpTo(m_lag.x, 0, kSmoothing);
    position.x = m_offset.x + followed.x - m_lag.x;
  } else {
    position.x = LerpTo(position.x, m_lockedPosition.x, kSmoothing);
  }
  if (m_lockedPosition.y == 0) {
    if (m_lag.y != 0) m_lag.y = LerpTo(m_lag.y, 0, kSmoothing);
    position.y = m_offset.y + followed.y - m_lag.y;
  } else {
    position.y = LerpTo(position.y, m_lockedPosition.y, kSmoothing);
  }
  m_camera->MoveTo(position);

  const float zoom = m_camera->GetZoom();
  if (zoom != m_targetZoom) m_camera->SetZoom(LerpTo(zoom, m_targetZoom, kSmoothing));
}

// SetTarget clears the offset, so the look-ahead has to be set after it. Both calls leave a lag
// behind; zeroing it afterwards makes the first view start on the player instead of gliding in.
void CameraController::FindPlayer() {
  GameObject* player = g_factory ? g_factory->FindObject("player") : nullptr;
  Transform* transform = player ? player->GetComponent<Transform>() : nullptr;
  if (!transform) return;  // not there yet: looked for again next frame
  m_lookAhead = player->GetComponent<CameraLookAhead>();
  SetTarget(&transform->pos);
  const Vec2 lookAhead = PlayerLookAhead();
  SetOffset(lookAhead.x, lookAhead.y);
  m_lag = Vec2();
  if (m_camera) m_camera->MoveTo(transform->pos);
  m_needsPlayer = false;
}

Vec2 CameraController::PlayerLookAhead() const { return m_lookAhead ? m_lookAhead->GetOffset() : Vec2(); }

Vec2 CameraController::FollowedPosition() const { return m_target ? *m_target : m_ownPosition; }

// Solves Update's formula for the lag: with the followed x at 100, an offset of -300 and the
// camera at 400, the lag is 100 - 300 - 400 = -600, and -300 + 100 + 600 gives 400 again.
void CameraController::RebaseLag() {
  const Vec2 camera = m_camera ? m_camera->GetPosition() : Vec2();
  m_lag = FollowedPosition() + m_offset - camera;
}

void CameraController::SetTarget(Vec2* target) {
  m_target = target;
  m_offset = Vec2();
  RebaseLag();
}

void CameraController::SetOffset(float x, float y) {
  m_offset = Vec2(x, y);
  RebaseLag();
}

void CameraController::SetLockedPosition(float x, float y) {
  m_lockedPosition = Vec2(x, y);
  RebaseLag();
}

void CameraController::SetLockedOffset(float x, float y) {
  m_lockedOffset = Vec2(x, y);
  m_offset = HasLockedOffset() ? m_lockedOffset : PlayerLookAhead();
  RebaseLag();
}

bool CameraController::HasLockedOffset() const {
  return m_lockedOffset.x != 0 || m_lockedOffset.y != 0;
}

void RegisterCameraControllerMembers() {
  SetCreator<CameraController>(MetaTypeOf<CameraController>(), true);
}

}  // namespace Tenvik
