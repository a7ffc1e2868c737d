/*
 * Holds the frame back, steps the physics world once by the fixed step, then draws its outlines.
 * Messages add and remove bodies or empty the world. Before Initialize has made the world, updates
 * and messages do nothing.
 */
#include "physics/Physics.h"

#include "engine/Engine.h"
#include "engine/FatalError.h"
#include "physics/AddPhysicsBodyMsg.h"
#include "physics/PhysicsWorld.h"
#include "physics/RemovePhysicsBodyMsg.h"

namespace Tenvik {

Physics* g_physics = nullptr;

Physics::Physics() {
  FatalErrorIf(g_physics != nullptr, "Physics is already initialized!");
  g_physics = this;
}

Physics::~Physics() {
  // The world goes first, so that code run by its destruction still finds g_physics set.
  m_world.reset();
  if (g_physics == this) g_physics = nullptr;
}

bool Physics::Initialize() {
  m_world = std::make_unique<PhysicsWorld>();
  m_lastStepTime = g_engine ? g_engine->GetTime() : 0.0f;
  return true;
}

void Physics::WaitForFrameTime() {
  if (!g_engine) return;
  float now = g_engine->GetTime();
  // A repeatable run's clock stands still within a frame: nothing may wait on it.
  if (!g_engine->IsPaused() && !g_engine->IsFixedStep()) {
    float elapsed = 0;
    // The loop tests the reading taken one turn earlier, so the time kept for the next frame is
    // slightly later than the one that passed the test.
    do {
      elapsed = now - m_lastStepTime;
      now = g_engine->GetTime();
    } while (elapsed < kStep);
  }
  m_lastStepTime = now;
}

void Physics::Update(float /*dt*/) {
  if (!m_world) return;
  WaitForFrameTime();
  m_world->Step(kStep);
  m_world->DrawDebug();
}

void Physics::HandleMessage(Message& message) {
  if (!m_world) return;
  switch (message.type) {
    case MessageType::Quit:
      m_world->Clear();
      break;
    case MessageType::AddPhysicsBody:
      m_world->AddBody(static_cast<AddPhysicsBodyMsg&>(message).body);
      break;
    case MessageType::RemovePhysicsBody:
      m_world->RemoveBody(static_cast<RemovePhysicsBodyMsg&>(message).body);
      break;
    default:
      break;
  }
}

}  // namespace Tenvik
