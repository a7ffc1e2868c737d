#pragma once
#include <memory>
#include <string>

#include "engine/System.h"

namespace Tenvik {

class PhysicsWorld;

// Steps the physics world by a fixed 0.016 s once a frame, after waiting (spinning) until that
// much time has passed since the previous step: this caps the frame rate while the game runs.
class Physics : public System {
 public:
  static constexpr float kStep = 0.016f;

  Physics();
  ~Physics() override;

  bool Initialize() override;
  // The frame cap, one step, the debug outlines. dt is not used.
  void Update(float dt) override;
  void HandleMessage(Message& message) override;
  std::string GetName() override { return "Physics"; }

  PhysicsWorld* GetWorld() const { return m_world.get(); }

 private:
  void WaitForFrameTime();

  std::unique_ptr<PhysicsWorld> m_world;
  float m_lastStepTime = 0;
};

extern Physics* g_physics;

}  // namespace Tenvik
