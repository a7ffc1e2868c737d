/*
 * Writes the state of chosen objects to a text file, frame by frame. Open stores the names and
 * opens the file; AfterFrame then finds the live objects of each name and has WriteObject append
 * one line for each. Fields that depend on a component or on the state manager are left off when
 * it is missing.
 */
#include "game/ObjectTrace.h"

#include "engine/FatalError.h"
#include "flow/GameStateManager.h"
#include "game/Controller.h"
#include "game/FluidControl.h"
#include "game/RideAnimal.h"
#include "game/Shark.h"
#include "graphics/Sprite.h"
#include "objects/Factory.h"
#include "objects/GameObject.h"
#include "objects/Transform.h"
#include "physics/CollisionQueries.h"
#include "physics/PhysicsBody.h"

namespace Tenvik {

namespace {

const char* Flag(bool on) { return on ? "1" : "0"; }

}  // namespace

bool ObjectTrace::Open(const TraceRequest& request) {
  // An empty request is no error: it returns false without touching the stream, which leaves
  // tracing off.
  if (request.names.empty()) return false;
  m_out.open(request.path, std::ios::binary | std::ios::trunc);
  if (!m_out) {
    FatalError("Cannot write the trace file \"" + request.path + "\".");
    return false;
  }
  m_names = request.names;
  return true;
}

void ObjectTrace::AfterFrame(long long frame) {
  // Before a successful Open this does nothing, so it can be called every frame whether or not a
  // trace was asked for.
  if (!m_out.is_open() || !g_factory) return;
  for (const std::string& name : m_names)
    for (auto& [id, object] : g_factory->FindObjectsByName(name))
      if (object && !object->IsDestroyed()) WriteObject(frame, id, *object);
  // Flushed each frame so that the lines so far are in the file even if the run ends abruptly.
  m_out.flush();
}

void ObjectTrace::WriteObject(long long frame, int id, GameObject& object) {
  m_out << frame << ' ' << object.GetName() << ' ' << id;
  Vec2 position, velocity;
  // The physics body is preferred because it also knows the velocity; the transform supplies only
  // a position.
  if (auto* body = object.GetComponent<PhysicsBody>("PhysicsBody")) {
    position = body->GetPosition();
    velocity = body->GetVelocity();
  } else if (auto* transform = object.GetComponent<Transform>("Transform")) {
    position = transform->pos;
  }
  m_out << " x=" << position.x << " y=" << position.y << " vx=" << velocity.x << " vy=" << velocity.y;
  if (g_gameStateManager) m_out << " scene=" << g_gameStateManager->GetCurrentSceneName();
  if (auto* sprite = object.GetComponent<Sprite>("Sprite"))
    m_out << " animation=" << sprite->GetCurrentAnimation() << " facing=" << (sprite->GetHorizontalFlip() ? "left" : "right");
  // Having a Controller is what marks the player here. Its other components may be missing, and
  // then their fields read 0 rather than vanish, so the set of player fields stays the same.
  if (auto* controller = object.GetComponent<Controller>("Controller")) {
    auto* queries = object.GetComponent<CollisionQueries>("CollisionQueries");
    auto* ride = object.GetComponent<RideAnimal>("RideAnimal");
    auto* fluid = object.GetComponent<FluidControl>("FluidControl");
    m_out << " grounded=" << Flag(queries && queries->IsOnGround()) << " jumping=" << Flag(controller->IsJumping())
          << " riding=" << Flag(ride && ride->IsRiding()) << " dead=" << Flag(controller->IsDead())
          << " held=" << (fluid ? fluid->GetHeldCount() : 0);
  }
  if (auto* shark = object.GetComponent<Shark>("Shark")) m_out << " state=" << shark->GetStateName();
  m_out << '\n';
}

}  // namespace Tenvik
