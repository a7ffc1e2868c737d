#pragma once
#include "engine/Vec2.h"
#include "objects/Component.h"
#include "objects/EventHandler.h"

namespace Tenvik {

class CameraController;
class GameObject;
class PhysicsBody;

// An invisible region of the level: when the player walks into it the camera locks on a point
// (either axis), keeps an offset from the player or zooms, or goes back to following. A region
// takes effect once on entering and again only after another region has taken effect.
class DynamicCameraBounds : public Component, public EventHandler {
 public:
  // Detections in a region's first updates are ignored: a player who appears inside one does
  // not set it off at once.
  static constexpr int kUpdatesBeforeArmed = 2;

  DynamicCameraBounds() : Component("DynamicCameraBounds") {}
  DynamicCameraBounds(const DynamicCameraBounds& other);
  DynamicCameraBounds& operator=(const DynamicCameraBounds& other);

  Component* Clone() override;
  bool Initialize() override;
  void Update(float dt) override;
  void Destroy() override;
  void HandleEvent(const std::string& name, void* data) override;

  int GetRegionId() const { return m_regionId; }
  bool IsArmed() const { return m_armed; }
  static int GetLastRegion();
  // Tests and scenes without a scene manager give the controller directly.
  void SetCameraController(CameraController* controller) { m_controller = controller; }

  bool m_resetToPlayer = false;
  float m_zoomMultiplier = 1;
  Vec2 m_lockedPos;
  Vec2 m_lockedOffset;

 private:
  bool PlayerIsInside(const PhysicsBody* other) const;
  void TakeEffect();

  PhysicsBody* m_body = nullptr;
  GameObject* m_player = nullptr;
  CameraController* m_controller = nullptr;
  int m_regionId = -1;
  int m_subscribedTo = -1;
  bool m_armed = true;
  int m_updatesSeen = 0;
};

void RegisterDynamicCameraBoundsMembers();

}  // namespace Tenvik

TENVIK_DECLARE_META(Tenvik::DynamicCameraBounds)
