#pragma once
#include "objects/Component.h"
#include "objects/EventHandler.h"

namespace Tenvik {

class Controller;
class FluidControl;
class GameObject;
class PhysicsBody;
class SnapToDynamicGround;
class Sprite;
class Transform;

// Lets the player ride a shark: standing on one while using the water power mounts it, the
// mouse then steers it, carried by the held water, and letting the water go (or jumping) gets
// off again.
class RideAnimal : public Component, public EventHandler {
 public:
  static constexpr size_t kParticlesToRide = 20;
  static constexpr float kRideSpeed = 300;
  static constexpr float kBrake = -300;
  static constexpr int kJumpOffFrames = 30;
  static constexpr int kBrakeKey = 57;       // Space
  static constexpr int kOtherBrakeKey = 157; // right Ctrl
  static constexpr int kRiderLayer = 0;
  static constexpr int kPlayerLayer = 1;

  RideAnimal() : Component("RideAnimal") {}
  RideAnimal(const RideAnimal& other) : Component(other) {}
  // Copies the component's own state only; what it found or holds stays.
  RideAnimal& operator=(const RideAnimal& other);

  Component* Clone() override;
  bool Initialize() override;
  void Update(float dt) override;
  void Destroy() override;
  void HandleEvent(const std::string& name, void* data) override;

  bool IsRiding() const { return m_riding; }
  // The ridden animal's body; null when not riding.
  PhysicsBody* GetRiddenBody() const { return m_animalBody; }
  // Gets off at the next update and keeps off for a while.
  void JumpOff();

 private:
  bool UsesWaterPower() const;
  GameObject* SharkUnderfoot() const;
  void Mount(GameObject* shark);
  void Ride();
  void Dismount();
  void Forget();
  void SetSharkGrabbed(bool grabbed);
  void SetAnimalFloats(bool floats);

  PhysicsBody* m_body = nullptr;
  Transform* m_transform = nullptr;
  SnapToDynamicGround* m_snap = nullptr;
  Controller* m_controller = nullptr;
  Sprite* m_sprite = nullptr;
  FluidControl* m_fluid = nullptr;
  bool m_riding = false;
  GameObject* m_animal = nullptr;
  PhysicsBody* m_animalBody = nullptr;
  Sprite* m_animalSprite = nullptr;
  float m_brake = 0;
  int m_jumpOffTimer = 0;
};

void RegisterRideAnimalMembers();

}  // namespace Tenvik

TENVIK_DECLARE_META(Tenvik::RideAnimal)
