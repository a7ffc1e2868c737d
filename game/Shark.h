#pragma once
#include <string>

#include "ai/SteeringAgent.h"
#include "ai/SteeringTarget.h"
#include "flow/StateMachine.h"
#include "objects/Component.h"

namespace Tenvik {

class AISteering;
class Buoyancy;
class GameObject;
class PhysicsBody;
class Sprite;
class Transform;

// A shark: wanders while the player is out of the water, hunts the player in it, suffocates
// after a while on land, and lets itself be ridden ("grabbed"). Four states choose between the
// wander and seek behaviours of the sibling steering component.
class Shark : public Component {
 public:
  static constexpr float kWanderAcceleration = 200;
  static constexpr float kWanderRate = 60;
  static constexpr float kSeekAcceleration = 400;
  static constexpr float kAirBeforeSuffocating = 1;  // seconds out of the water
  static constexpr float kAirBeforeDead = 3;

  Shark() : Component("Shark") {}
  // Copies carry none of the run-time state.
  Shark(const Shark& other) : Component(other) {}
  // Copies the component's own state only; what it found or holds stays.
  Shark& operator=(const Shark& other);

  Component* Clone() override;
  // False, after one report, when a sibling it needs is missing; the shark then stays still.
  bool Initialize() override;
  void Update(float dt) override;

  // Ridden: no steering until released, then it wanders again.
  void SetGrabbed(bool grabbed);

  // For the states.
  void RequestState(const std::string& name) { m_states.RequestSwitch(name); }
  void SetActiveBehavior(int index);
  void PlayAnimation(const std::string& name, bool loop);
  bool IsInWater() const { return m_inWater; }
  bool IsPlayerInWater() const { return m_playerInWater; }
  float GetAirTime() const { return m_airTime; }
  int GetWanderIndex() const { return m_wanderIndex; }
  int GetSeekIndex() const { return m_seekIndex; }
  std::string GetStateName() const;
  const SteeringAgent& GetAgent() const { return m_agent; }
  const SteeringTarget& GetSeekTarget() const { return m_seekTarget; }

 private:
  bool FindSiblings();
  void FollowPlayer();
  void ReadWater(float dt);
  void ReadPlayerWater();
  void RefreshAgent();
  GameObject* FindPlayer();

  Transform* m_transform = nullptr;
  PhysicsBody* m_body = nullptr;
  AISteering* m_steering = nullptr;
  Buoyancy* m_buoyancy = nullptr;
  Sprite* m_sprite = nullptr;
  SteeringAgent m_agent;
  SteeringTarget m_seekTarget;
  int m_wanderIndex = -1;
  int m_seekIndex = -1;
  StateMachine m_states;
  bool m_ready = false;
  bool m_inWater = true;
  float m_airTime = 0;
  bool m_playerInWater = false;
  PhysicsBody* m_playerBody = nullptr;
  Buoyancy* m_playerBuoyancy = nullptr;
  bool m_reportedPlayerProblem = false;
};

void RegisterSharkMembers();

}  // namespace Tenvik

TENVIK_DECLARE_META(Tenvik::Shark)
