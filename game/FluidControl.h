#pragma once
#include <string>
#include <vector>

#include "engine/Vec2.h"
#include "objects/Component.h"
#include "objects/EventHandler.h"

namespace Tenvik {

class GameObject;
class PhysicsBody;

// The player's power over the water: pulls nearby particles in and holds them, throws them one
// at a time towards the mouse, and with the ultimate power conjures water out of nothing. It
// acts only when the controller calls it.
class FluidControl : public Component, public EventHandler {
 public:
  static constexpr size_t kMaxHeld = 50;
  static constexpr float kGatherRadius = 320;
  static constexpr float kImpulseRadius = 160;   // nearer than this: pulled by impulse
  static constexpr float kFarPull = 1.5f;        // farther: velocity set to this times the offset
  static constexpr size_t kPickByAim = 20;       // above this many held, the throw aims
  static constexpr float kThrowReach = 32;
  static constexpr float kThrowSpeed = 1000;

  FluidControl() : Component("FluidControl") { m_held.reserve(kMaxHeld); }
  FluidControl(const FluidControl& other) : Component(other) { m_held.reserve(kMaxHeld); }
  // Copies the component's own state only; what it found or holds stays.
  FluidControl& operator=(const FluidControl& other);

  Component* Clone() override;
  bool Initialize() override;
  void Destroy() override;
  void HandleEvent(const std::string& name, void* data) override;

  void Gather();
  void Throw();
  void UltimateGather();
  void ReleaseAll();

  const std::vector<GameObject*>& GetHeld() const { return m_held; }
  size_t GetHeldCount() const { return m_held.size(); }
  // The engine time before which no gather sound starts; shared by every instance.
  static float GetNextDropTime();
  static void SetNextDropTime(float time);

 private:
  Vec2 OwnPosition() const;
  void TakeNearbyParticles(const Vec2& centre);
  void Take(GameObject* particle);
  void Hold(GameObject* particle);
  void PlayDropSound();
  void PullHeld(const Vec2& centre);
  GameObject* ChooseThrown(const Vec2& player, const Vec2& aim) const;
  void Release(GameObject* particle);

  PhysicsBody* m_body = nullptr;
  GameObject* m_ultimateArchetype = nullptr;
  std::vector<GameObject*> m_held;
  std::vector<int> m_scanIds;
};

void RegisterFluidControlMembers();

}  // namespace Tenvik

TENVIK_DECLARE_META(Tenvik::FluidControl)
