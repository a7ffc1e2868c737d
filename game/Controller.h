#pragma once
#include <string>

#include "engine/Vec2.h"
#include "flow/ActionList.h"
#include "game/KeyGroup.h"
#include "game/OwnSound.h"
#include "objects/Component.h"

namespace Tenvik {

class Buoyancy;
class CollisionQueries;
class FluidControl;
class GameObject;
class PhysicsBody;
class RideAnimal;
class SnapToDynamicGround;
class Sprite;

// The player character's controls: walking, jumping and landing with their animations and
// footsteps, the water powers through the sibling fluid control, and the death that restarts
// the level.
class Controller : public Component {
 public:
  static constexpr float kWalkImpulse = 100;
  static constexpr float kJumpSpeed = 750;
  static constexpr float kShortHop = 0.4f;      // upward speed kept when jump is let go early
  static constexpr float kAirDamping = 0.92f;
  static constexpr float kTopSpeed = 400;
  static constexpr float kOverspeedDamping = 0.82f;
  static constexpr int kJumpCooldownFrames = 10;
  static constexpr int kLeftStepFrame = 3;
  static constexpr int kRightStepFrame = 8;
  static constexpr int kDeathBurst = 20;

  Controller();
  // Archetype copies keep the powers, the jump-off rule and the bindings.
  Controller(const Controller& other);
  Controller& operator=(const Controller& other);

  Component* Clone() override;
  bool Initialize() override;
  void Update(float dt) override;
  void Destroy() override;

  // Starts the death and the level's restart; once.
  void Kill();
  bool IsDead() const { return m_isDead; }
  // Off also silences the water sounds at once.
  void SetInputEnabled(bool enabled);
  bool IsInputEnabled() const { return m_inputEnabled; }
  void SetGodPowers(bool on) { m_godPowersOn = on; }
  bool GetGodPowers() const { return m_godPowersOn; }
  void SetUltimateGodPowers(bool on) { m_ultimateGodPowersOn = on; }
  bool GetUltimateGodPowers() const { return m_ultimateGodPowersOn; }
  void SetJumpOffAllowed(bool allowed) { m_jumpOffAllowed = allowed; }
  bool IsJumping() const { return m_isJumping; }
  bool IsGatherHeld() const;

  bool m_godPowersOn = true;
  bool m_ultimateGodPowersOn = false;

 private:
  void ReportMissingSiblings() const;
  bool IsGrounded() const;
  bool IsRiding() const;
  void PlayAnimation(const std::string& name, bool loop);
  void Footsteps(const std::string& animation);
  void JumpArc(const std::string& animation);
  void Move(const std::string& animation);
  void Walk(float direction, const std::string& animation, Vec2& velocity);
  void StandStill(const std::string& animation, Vec2& velocity);
  void JumpOrHop(Vec2& velocity);
  void Water();
  void NormalPowers();
  void UltimatePowers();
  void ThrowWithSound();
  void StopChannels();
  void BurstIntoWater();

  PhysicsBody* m_body = nullptr;
  Buoyancy* m_buoyancy = nullptr;
  Sprite* m_sprite = nullptr;
  CollisionQueries* m_queries = nullptr;
  SnapToDynamicGround* m_snap = nullptr;
  FluidControl* m_fluid = nullptr;
  RideAnimal* m_ride = nullptr;
  GameObject* m_particleArchetype = nullptr;

  bool m_idleStarted = false;
  bool m_inputEnabled = true;
  bool m_footstepPlayed = false;
  bool m_jumpOffAllowed = true;
  int m_jumpCooldown = 0;
  bool m_isJumping = false;
  bool m_throwPrimed = true;
  bool m_isDead = false;
  ActionList m_actions;
  SoundChannel m_throwLoop;
  SoundChannel m_bubbling;
  SoundChannel m_magical;
  SoundChannel m_godly;

  KeyGroup m_left;
  KeyGroup m_right;
  KeyGroup m_jump;
  KeyGroup m_gather;
  KeyGroup m_throw;
};

void RegisterControllerMembers();

}  // namespace Tenvik

TENVIK_DECLARE_META(Tenvik::Controller)
