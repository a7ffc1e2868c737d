/*
 * Keeps a list of held water particles and moves them through three states: free, held and thrown.
 * Gathering adds particles to the list and pulls everything on it towards the owner. Throwing
 * takes one off the list and gives it speed, and releasing frees them all. The list holds plain
 * pointers, so each particle's ObjectDestroyed event is subscribed to when it is added, and
 * HandleEvent removes it. The sound timer is shared by all instances.
 */
#include "game/FluidControl.h"

#include <algorithm>
#include <cmath>

#include "engine/BlockNew.h"
#include "engine/Engine.h"
#include "engine/Random.h"
#include "game/OwnSound.h"
#include "game/OwnerObject.h"
#include "graphics/Sprite.h"
#include "input/Input.h"
#include "objects/EventHub.h"
#include "objects/Factory.h"
#include "engine/MetaNotPrimitive.h"
#include "objects/Transform.h"
#include "physics/FluidParticleSettings.h"
#include "physics/PhysicsBody.h"

TENVIK_DEFINE_META(Tenvik::FluidControl, "Tenvik::FluidControl")

namespace Tenvik {

namespace {

// The tint shows a particle's state: held, thrown or released.
const Color kHeldColour(0, 0.5f, 1, 1);
const Color kThrownColour(0, 1, 1, 1);
const Color kFreeColour(0, 0, 1, 1);
constexpr float kTwoPi = 3.1415927f * 2;

float g_nextDropTime = 0;

// Without an engine time stands at 0: the first drop sound passes the check, and later ones wait
// for a time that never comes unless the timer is set back.
float Now() { return g_engine ? g_engine->GetTime() : 0.0f; }
float Uniform() { return static_cast<float>(Rand()) / kRandMax; }

FluidParticleSettings* SettingsOf(GameObject* particle) {
  return particle->GetComponent<FluidParticleSettings>("FluidParticleSettings");
}
PhysicsBody* BodyOf(GameObject* particle) { return particle->GetComponent<PhysicsBody>("PhysicsBody"); }
Sprite* SpriteOf(GameObject* particle) { return particle->GetComponent<Sprite>("Sprite"); }
Vec2 PositionOf(GameObject* particle) {
  Transform* transform = particle->GetComponent<Transform>("Transform");
  return transform ? transform->pos : Vec2();
}

void Tint(GameObject* particle, const Color& colour) {
  if (Sprite* sprite = SpriteOf(particle)) sprite->SetColor(colour);
}
void SetGravity(GameObject* particle, bool on) {
  if (PhysicsBody* body = BodyOf(particle)) body->SetAffectedByGravity(on);
}

}  // namespace

float FluidControl::GetNextDropTime() { return g_nextDropTime; }
void FluidControl::SetNextDropTime(float time) { g_nextDropTime = time; }

FluidControl& FluidControl::operator=(const FluidControl& other) {
  Component::operator=(other);
  return *this;
}

// The copy constructor takes only the base part, so a clone holds no particles and has no
// archetype until its own Initialize.
Component* FluidControl::Clone() { return BlockNew<FluidControl>(*this); }

bool FluidControl::Initialize() {
  m_body = m_owner ? m_owner->GetComponent<PhysicsBody>("PhysicsBody") : nullptr;
  // The file name is joined straight onto the path, so fullPath must end with a separator. Without
  // a factory or engine the archetype stays null, and UltimateGather then only pulls.
  if (g_factory && g_engine)
    m_ultimateArchetype =
        g_factory->CreateTemplate(g_engine->GetResourceDirectory("Archetypes").fullPath + "ultimate_fluid_particle.xml");
  return true;
}

void FluidControl::Destroy() {
  // A second call stops here, so the template is deleted once.
  if (IsDestroyed()) return;
  Component::Destroy();
  // A template was never added to the Factory, so only DeleteTemplate may free it.
  if (m_ultimateArchetype) DeleteTemplate(m_ultimateArchetype);
  m_ultimateArchetype = nullptr;
  DisconnectAllEvents(EventType::ObjectDestroyed, this);
  m_held.clear();
}

Vec2 FluidControl::OwnPosition() const {
  Transform* transform = m_owner ? m_owner->GetComponent<Transform>("Transform") : nullptr;
  return transform ? transform->pos : Vec2();
}

// Takes before pulling, so a particle picked up in this call starts moving in the same call.
void FluidControl::Gather() {
  const Vec2 centre = OwnPosition();
  TakeNearbyParticles(centre);
  PullHeld(centre);
}

void FluidControl::TakeNearbyParticles(const Vec2& centre) {
  if (!g_factory || m_held.size() >= kMaxHeld) return;
  // Taking a particle tells its listeners, who may add or destroy water: walk the ids of now.
  Factory::ObjectGroup& fluid = g_factory->GetObjectGroup("fluid");
  // The id list is a member so that its storage is reused from one gather to the next.
  m_scanIds.clear();
  for (auto& [id, particle] : fluid) m_scanIds.push_back(id);
  for (int id : m_scanIds) {
    if (m_held.size() >= kMaxHeld) return;
    // Looks the id up again, because an earlier Take may have led to this particle's removal from
    // the group.
    auto it = fluid.find(id);
    if (it == fluid.end() || it->second->IsDestroyed()) continue;
    GameObject* particle = it->second;
    FluidParticleSettings* settings = SettingsOf(particle);
    // Skipping held particles keeps duplicates out of m_held. Skipping thrown ones keeps a shot
    // from being pulled straight back.
    if (!settings || settings->IsHeld() || settings->IsThrown()) continue;
    // Compares squares to avoid a root. An offset of (192, 256) gives 36864 + 65536 = 102400 = 320
    // * 320, so a particle exactly on the edge is still taken.
    if (LengthSquared(PositionOf(particle) - centre) <= kGatherRadius * kGatherRadius) Take(particle);
  }
}

void FluidControl::Take(GameObject* particle) {
  if (Now() >= g_nextDropTime) PlayDropSound();
  m_held.push_back(particle);
  // The handler name must match the one HandleEvent tests, or destroyed particles would stay in
  // m_held as dangling pointers.
  ConnectEvent(particle->GetId(), EventType::ObjectDestroyed, this, "FluidParticleDestroyed");
  DispatchEvent(particle->GetId(), EventType::FluidParticlePickedUp, particle);
  Hold(particle);
}

void FluidControl::Hold(GameObject* particle) {
  if (FluidParticleSettings* settings = SettingsOf(particle)) settings->SetHeld(true);
  Tint(particle, kHeldColour);
  SetGravity(particle, false);
}

// Picks one of three sounds, numbered 1 to 3, and sets the next allowed time at least 0.01 later.
// At time 10 with a random value of 0.5 that is 10.06, so a burst of pick-ups does not start a
// sound for each drop.
void FluidControl::PlayDropSound() {
  PlayOwnSound(*this, "water_collect_drop_" + std::to_string(Rand() % 3 + 1));
  g_nextDropTime = Now() + 0.01f + 0.1f * Uniform();
}

// Nearby particles get an impulse that adds to the speed they have; for distant ones the velocity
// is replaced. An offset of (100, 0) gives an impulse of (100, 0), while (200, 0) is beyond 160
// and sets the velocity to (300, 0).
void FluidControl::PullHeld(const Vec2& centre) {
  for (GameObject* particle : m_held) {
    PhysicsBody* body = BodyOf(particle);
    if (!body) continue;
    const Vec2 toCentre = centre - PositionOf(particle);
    if (Length(toCentre) <= kImpulseRadius) body->ApplyImpulse(toCentre);
    else body->SetVelocity(toCentre * kFarPull);
  }
}

// Adds at most one new particle per call, and none once 50 are held. It does not go through Take,
// so there is no drop sound and no pick-up event.
void FluidControl::UltimateGather() {
  const Vec2 centre = OwnPosition();
  GameObject* conjured = m_held.size() < kMaxHeld && m_ultimateArchetype ? m_ultimateArchetype->Clone() : nullptr;
  if (conjured) {
    conjured->Initialize();
    const float u1 = Uniform(), u2 = Uniform();
    const float angle = u1 * kTwoPi;
    // The distance grows evenly with u2, so drops gather more densely near the centre. With u1 =
    // 0.25 and u2 = 0.5 the angle is a quarter turn and the drop appears 160 from the centre along
    // y.
    const Vec2 at = centre + Vec2(std::cos(angle) * kGatherRadius * u2, std::sin(angle) * kGatherRadius * u2);
    if (PhysicsBody* body = BodyOf(conjured)) {
      body->SetPosition(at);
      // The previous position is set too, so that it does not still refer to the place the clone
      // started from.
      body->SetPreviousPosition(at);
    }
    m_held.push_back(conjured);
    ConnectEvent(conjured->GetId(), EventType::ObjectDestroyed, this, "FluidParticleDestroyed");
    Hold(conjured);
  }
  PullHeld(centre);
}

void FluidControl::Throw() {
  if (m_held.empty() || !g_input) return;
  GameObject* player = g_factory ? g_factory->FindObject("player") : nullptr;
  if (!player) return;
  const Vec2 aim = g_input->GetCursorWorld();
  GameObject* thrown = ChooseThrown(PositionOf(player), aim);
  if (!thrown) return;
  // ChooseThrown returns an element of m_held or null, and null has been ruled out, so find cannot
  // reach the end.
  m_held.erase(std::find(m_held.begin(), m_held.end(), thrown));
  Tint(thrown, kThrownColour);
  SetGravity(thrown, true);
  if (FluidParticleSettings* settings = SettingsOf(thrown)) {
    settings->SetHeld(false);
    settings->SetThrown(true);
  }
  // The direction runs from the particle, not the player, to the cursor, so the shot passes
  // through the aimed point wherever the particle hung.
  if (PhysicsBody* body = BodyOf(thrown)) body->SetVelocity(Normalized(aim - PositionOf(thrown)) * kThrowSpeed);
}

// With 20 or fewer held, returns the first in the order taken that is closer than 32 to the
// player, or null if none has come that near yet. From 21 on, returns the one nearest the cursor
// at any distance from the player; on a tie the earlier one wins.
GameObject* FluidControl::ChooseThrown(const Vec2& player, const Vec2& aim) const {
  if (m_held.size() <= kPickByAim) {
    for (GameObject* particle : m_held)
      if (LengthSquared(PositionOf(particle) - player) < kThrowReach * kThrowReach) return particle;
    return nullptr;
  }
  GameObject* nearest = nullptr;
  float best = 0;
  for (GameObject* particle : m_held) {
    const float distance = LengthSquared(PositionOf(particle) - aim);
    if (!nearest || distance < best) nearest = particle, best = distance;
  }
  return nearest;
}

void FluidControl::ReleaseAll() {
  if (m_held.empty()) return;
  for (GameObject* particle : m_held) Release(particle);
  DisconnectAllEvents(EventType::ObjectDestroyed, this);
  m_held.clear();
}

void FluidControl::Release(GameObject* particle) {
  if (FluidParticleSettings* settings = SettingsOf(particle)) settings->SetHeld(false);
  Tint(particle, kFreeColour);
  SetGravity(particle, true);
}

void FluidControl::HandleEvent(const std::string& name, void* data) {
  if (name != "FluidParticleDestroyed" || !data) return;
  auto* destroyed = static_cast<GameObject*>(data);
  auto it = std::find_if(m_held.begin(), m_held.end(),
                         [&](GameObject* particle) { return particle->GetId() == destroyed->GetId(); });
  // A thrown particle is no longer in the list but may still be subscribed to, so its event ends
  // here.
  if (it == m_held.end()) return;
  DisconnectEvent(destroyed->GetId(), EventType::ObjectDestroyed, this);
  m_held.erase(it);
}

void RegisterFluidControlMembers() { SetCreator<FluidControl>(MetaTypeOf<FluidControl>(), true); }

}  // namespace Tenvik
