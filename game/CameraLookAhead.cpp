/*
 * Watches the owner's sprite and ride state and tells the scene's CameraController when the view
 * offset should change. Update acts on changes only: a turn of the sprite, the start of a ride and
 * its end. HasLockedOffset is checked before each SetOffset, so an offset locked elsewhere wins.
 * In the other direction, the controller reads GetOffset when it finds the player or drops a
 * locked offset.
 */
#include "game/CameraLookAhead.h"

#include "engine/BlockNew.h"
#include "objects/ComponentOwner.h"
#include "game/CameraController.h"
#include "game/CurrentScene.h"
#include "game/RideAnimal.h"
#include "graphics/Graphics.h"
#include "graphics/Sprite.h"
#include "engine/MetaNotPrimitive.h"

TENVIK_DEFINE_META(Tenvik::CameraLookAhead, "Tenvik::CameraLookAhead")

namespace Tenvik {

// Without a graphics system the width counts as 1366, which gives a distance of 341.5.
CameraLookAhead::CameraLookAhead()
    : Component("CameraLookAhead"), m_lookDistance((g_graphics ? g_graphics->GetVirtualWidth() : 1366.0f) / 4) {}

CameraLookAhead& CameraLookAhead::operator=(const CameraLookAhead& other) {
  Component::operator=(other);
  m_lookDistance = other.m_lookDistance;
  return *this;
}

Component* CameraLookAhead::Clone() { return BlockNew<CameraLookAhead>(*this); }

bool CameraLookAhead::Initialize() {
  if (m_owner) {
    m_sprite = m_owner->GetComponent<Sprite>("Sprite");
    m_ride = m_owner->GetComponent<RideAnimal>("RideAnimal");
  }
  FindController();
  return true;
}

// The scene's own components join the scene after its objects initialise: until then the
// controller is looked for again at each update.
CameraController* CameraLookAhead::FindController() {
  if (!m_controller) m_controller = CurrentSceneComponent<CameraController>("CameraController");
  return m_controller;
}

Vec2 CameraLookAhead::GetOffset() const {
  const bool left = m_sprite && m_sprite->GetHorizontalFlip();
  return Vec2(left ? -m_lookDistance : m_lookDistance, 0);
}

// Needs a controller, which Update makes sure of first. The facing is stored even while a locked
// offset holds, so the same turn is not handled again on the next update.
void CameraLookAhead::Face(bool right) {
  m_facingRight = right;
  if (!m_controller->HasLockedOffset()) m_controller->SetOffset(right ? m_lookDistance : -m_lookDistance, 0);
}

void CameraLookAhead::Update(float /*dt*/) {
  if (!FindController() || !m_sprite) return;
  const bool flipped = m_sprite->GetHorizontalFlip();
  const bool riding = m_ride && m_ride->IsRiding();
  if (m_wasRiding) {
    if (!riding) {
      m_wasRiding = false;
      // The ride centred the view, so the side is set again even if the facing never changed.
      Face(!flipped);
    }
    return;
  }
  if (riding) {
    m_wasRiding = true;
    if (!m_controller->HasLockedOffset()) m_controller->SetOffset(0, 0);
    return;
  }
  if (m_facingRight && flipped) Face(false);
  else if (!m_facingRight && !flipped) Face(true);
}

void RegisterCameraLookAheadMembers() { SetCreator<CameraLookAhead>(MetaTypeOf<CameraLookAhead>(), true); }

}  // namespace Tenvik
