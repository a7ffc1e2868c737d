#pragma once
#include "engine/Vec2.h"
#include "objects/Component.h"

namespace Tenvik {

class CameraController;
class RideAnimal;
class Sprite;

// On the player: moves the view a quarter of the screen ahead of where the player faces, and
// centres it while the player rides.
class CameraLookAhead : public Component {
 public:
  CameraLookAhead();
  CameraLookAhead(const CameraLookAhead& other) : Component(other), m_lookDistance(other.m_lookDistance) {}
  CameraLookAhead& operator=(const CameraLookAhead& other);

  Component* Clone() override;
  bool Initialize() override;
  void Update(float dt) override;

  Vec2 GetOffset() const;
  float GetLookDistance() const { return m_lookDistance; }
  // Tests and scenes without a graphics system give the controller directly.
  void SetCameraController(CameraController* controller) { m_controller = controller; }

 private:
  void Face(bool right);
  CameraController* FindController();

  Sprite* m_sprite = nullptr;
  RideAnimal* m_ride = nullptr;
  CameraController* m_controller = nullptr;
  bool m_facingRight = true;
  bool m_wasRiding = false;
  float m_lookDistance;
};

void RegisterCameraLookAheadMembers();

}  // namespace Tenvik

TENVIK_DECLARE_META(Tenvik::CameraLookAhead)
