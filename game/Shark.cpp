/*
 * Runs a shark as a state machine fed by fresh readings. Each update copies body positions and
 * water flags into fields; the states read the flags and air time through getters, pick a steering
 * behaviour by index and request the next state by name. The behaviours are handed pointers to the
 * agent and seek target kept here, the same fields that Update refreshes. Update does nothing
 * until Initialize has found every sibling.
 */
#include "game/Shark.h"

#include "ai/AISteering.h"
#include "ai/SteeringOrientation.h"
#include "ai/SteeringSeek.h"
#include "ai/SteeringWander.h"
#include "engine/BlockNew.h"
#include "engine/FatalError.h"
#include "game/SharkStateAsphyxiating.h"
#include "game/SharkStateAttack.h"
#include "game/SharkStateGrabbed.h"
#include "game/SharkStateWander.h"
#include "graphics/Sprite.h"
#include "objects/Factory.h"
#include "engine/MetaNotPrimitive.h"
#include "objects/Transform.h"
#include "physics/Buoyancy.h"
#include "physics/PhysicsBody.h"

TENVIK_DEFINE_META(Tenvik::Shark, "Tenvik::Shark")

namespace Tenvik {

Shark& Shark::operator=(const Shark& other) {
  Component::operator=(other);
  return *this;
}

Component* Shark::Clone() { return BlockNew<Shark>(*this); }

bool Shark::Initialize() {
  if (!FindSiblings()) {
    FatalErrorIf(true, "This shark couldn't find a component(s)!");
    return false;
  }
  // The returned indexes are what the wander and attack states later pass to SetActiveBehavior;
  // both stay -1 when a sibling is missing.
  m_wanderIndex = m_steering->AddBehavior(new SteeringWander(&m_agent, kWanderAcceleration, kWanderRate));
  m_seekIndex = m_steering->AddBehavior(new SteeringSeek(&m_agent, kSeekAcceleration, &m_seekTarget));
  m_states.Add(new SharkStateWander(this));
  m_states.Add(new SharkStateAttack(this));
  m_states.Add(new SharkStateAsphyxiating(this));
  m_states.Add(new SharkStateGrabbed(this));
  m_ready = true;
  return true;
}

bool Shark::FindSiblings() {
  if (!m_owner) return false;
  m_body = m_owner->GetComponent<PhysicsBody>("PhysicsBody");
  m_steering = m_owner->GetComponent<AISteering>("AISteering");
  m_buoyancy = m_owner->GetComponent<Buoyancy>("Buoyancy");
  m_sprite = m_owner->GetComponent<Sprite>("Sprite");
  m_transform = m_owner->GetComponent<Transform>("Transform");
  return m_body && m_steering && m_buoyancy && m_sprite && m_transform;
}

void Shark::Update(float dt) {
  if (!m_ready) return;
  // The readings come before the states, so that these decide on this update's water flags and air
  // time.
  m_agent.position = m_body->GetPosition();
  FollowPlayer();
  ReadWater(dt);
  ReadPlayerWater();
  m_states.Update(dt);
  // Leaves the orientation and flip of a ridden shark alone; of the agent, only the position set
  // above stays current.
  if (GetStateName() == "SharkStateGrabbed") return;
  RefreshAgent();
  m_sprite->SetHorizontalFlip(m_agent.velocity.x < 0);
}

GameObject* Shark::FindPlayer() {
  GameObject* player = g_factory ? g_factory->FindObject("player") : nullptr;
  // One flag covers every complaint about the player: a missing object, body or buoyancy gives a
  // single report per shark, while the search itself is repeated each update.
  if (!player && !m_reportedPlayerProblem) {
    m_reportedPlayerProblem = true;
    FatalErrorIf(true, "Shark can't find: player");
  }
  return player;
}

// The target follows the player from the second update on: the first only finds the body.
void Shark::FollowPlayer() {
  if (m_playerBody) {
    m_seekTarget.position = m_playerBody->GetPosition();
    return;
  }
  GameObject* player = FindPlayer();
  if (!player) return;
  m_playerBody = player->GetComponent<PhysicsBody>("PhysicsBody");
  if (!m_playerBody && !m_reportedPlayerProblem) {
    m_reportedPlayerProblem = true;
    FatalErrorIf(true, "According to the shark, player has no body.");
  }
}

void Shark::ReadWater(float dt) {
  m_inWater = m_buoyancy->IsInWater();
  // A single update in the water clears the whole count: 0.75 s dry, then wet, then dry again with
  // a dt of 0.25 gives 0.25, not 1.
  m_airTime = m_inWater ? 0 : m_airTime + dt;
}

void Shark::ReadPlayerWater() {
  // The update that finds the component leaves m_playerInWater false, so the shark learns of a
  // swimming player one update later at the earliest.
  if (m_playerBuoyancy) {
    m_playerInWater = m_playerBuoyancy->IsInWater();
    return;
  }
  GameObject* player = FindPlayer();
  if (!player) return;
  m_playerBuoyancy = player->GetComponent<Buoyancy>("Buoyancy");
  if (!m_playerBuoyancy && !m_reportedPlayerProblem) {
    m_reportedPlayerProblem = true;
    FatalErrorIf(true,
                 "According to the shark, the player has no buoyancy component, and the shark needs the player to have one.");
  }
}

void Shark::RefreshAgent() {
  m_agent.position = m_body->GetPosition();
  m_agent.velocity = m_body->GetVelocity();
  m_agent.orientation = GetNewOrientation(m_agent.orientation, m_agent.velocity);
}

void Shark::SetGrabbed(bool grabbed) { RequestState(grabbed ? "SharkStateGrabbed" : "SharkStateWander"); }

void Shark::SetActiveBehavior(int index) {
  if (m_steering) m_steering->SetActiveBehavior(index);
}

void Shark::PlayAnimation(const std::string& name, bool loop) {
  if (m_sprite) m_sprite->PlayAnimation(name, loop, false);
}

std::string Shark::GetStateName() const {
  State* current = m_states.GetCurrent();
  return current ? current->GetName() : "";
}

void RegisterSharkMembers() { SetCreator<Shark>(MetaTypeOf<Shark>(), true); }

}  // namespace Tenvik
