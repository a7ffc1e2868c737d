/*
 * Settles an overlapping pair by the first rule that fits: water that passes through, then a
 * thrown particle on dirt, then a crab against another body, and otherwise a plain detection.
 * Effects on the game go through hooks, each tested before its call because it may be unset, while
 * objects are destroyed through g_factory.
 */
#include "physics/ContactRules.h"

#include <string>

#include "engine/Random.h"
#include "objects/Factory.h"
#include "objects/GameObject.h"
#include "physics/FluidParticleSettings.h"
#include "physics/PhysicsBody.h"
#include "physics/PhysicsGameHooks.h"

namespace Tenvik {

namespace {

const float kDirtTileRadius = 16.0f;
const char* const kCrabDeathSound = "death_by_crab_";
const int kCrabDeathSoundCount = 3;

bool IsParticle(const PhysicsBody& body) { return body.GetShape() == Particle; }
bool OnPlayerLayer(const PhysicsBody& body) {
  return body.GetCollisionLayer() == CollisionLayer::kPlayer;
}

// Dirt is known only by its shape and a radius of exactly 16, so a tile given any other radius
// would no longer be washed away or eaten.
bool IsDirtTile(const PhysicsBody& body) {
  return body.GetShape() == Circle && body.GetRadius() == kDirtTileRadius;
}

bool IsFluidCrab(const PhysicsBody& body) {
  return body.GetShape() == Circle && body.GetObject() &&
         body.GetObject()->GetComponent(ComponentName::kFluidCrab);
}

bool IsThrownParticle(const PhysicsBody& body) {
  if (!IsParticle(body) || !body.GetObject()) return false;
  auto* settings = body.GetObject()->GetComponent<FluidParticleSettings>(ComponentName::kFluidParticleSettings);
  return settings && settings->IsThrown();
}

void Destroy(GameObject* object) {
  if (g_factory && object) g_factory->DestroyObject(object);
}

void WashAwayDirt(PhysicsBody& tile) {
  GameObject* object = tile.GetObject();
  if (!object) return;
  const auto& playDirtDestroyed = GetPhysicsGameHooks().playDirtDestroyed;
  // The hook comes before the destroy because it is handed the object.
  if (object->GetComponent(ComponentName::kWaterTileLogic) && playDirtDestroyed)
    playDirtDestroyed(*object);
  Destroy(object);
}

GameObject* FindPlayer() { return g_factory ? g_factory->FindObject(ObjectName::kPlayer, "") : nullptr; }

bool IsRiddenBody(const PhysicsBody& body) {
  if (body.GetCollisionLayer() != CollisionLayer::kRideable) return false;
  GameObject* player = FindPlayer();
  const auto& riddenBody = GetPhysicsGameHooks().riddenBody;
  // Without the hook no body counts as ridden, and a crab touching the animal is then judged by
  // the layers alone.
  if (!player || !player->GetComponent(ComponentName::kRideAnimal) || !riddenBody)
    return false;
  return riddenBody(*player) == &body;
}

void CrabKillsPlayer() {
  GameObject* player = FindPlayer();
  // Without a player or its controller there is nobody to kill.
  if (!player || !player->GetComponent(ComponentName::kController)) return;
  const PhysicsGameHooks& hooks = GetPhysicsGameHooks();
  // A crab can overlap the player for many steps; once the hook reports death, neither the sound
  // nor the kill repeats.
  if (hooks.isPlayerDead && hooks.isPlayerDead(*player)) return;
  // Remainders 0 to 2 become suffixes 1 to 3, so 2 gives death_by_crab_3.
  const std::string sound = kCrabDeathSound + std::to_string(Rand() % kCrabDeathSoundCount + 1);
  if (player->GetComponent(ComponentName::kSound) && hooks.playSound)
    hooks.playSound(*player, sound);
  // Does not depend on the sound: a missing sound component or hook only makes the death silent.
  if (hooks.killPlayer) hooks.killPlayer(*player);
}

// `other` is the body of the pair that is not the crab.
ContactOutcome CrabMeets(PhysicsBody& other, PhysicsBody& a, PhysicsBody& b) {
  // Tested before dirt and player, so a crab and water pass through each other without an event.
  if (IsParticle(a) || IsParticle(b)) return ContactOutcome::Nothing;
  if (IsDirtTile(other)) {
    WashAwayDirt(other);
    return ContactOutcome::GameAction;
  }
  // Unequal results mean exactly one of the two is on the player's layer. A ridden animal is on
  // another layer, so it needs its own test.
  if (OnPlayerLayer(a) != OnPlayerLayer(b) || IsRiddenBody(a) || IsRiddenBody(b)) {
    CrabKillsPlayer();
    return ContactOutcome::GameAction;
  }
  return ContactOutcome::Detection;
}

}  // namespace

ContactOutcome ApplyContactRules(PhysicsBody& a, PhysicsBody& b) {
  // Water passes through the player and through other water; the fluid solver keeps
  // particles apart.
  if ((IsParticle(a) && (IsParticle(b) || OnPlayerLayer(b))) || (IsParticle(b) && OnPlayerLayer(a)))
    return ContactOutcome::Nothing;

  // The cheap shape test first: the thrown state takes a component lookup.
  PhysicsBody* particle = IsDirtTile(b) && IsThrownParticle(a)   ? &a
                          : IsDirtTile(a) && IsThrownParticle(b) ? &b
                                                                 : nullptr;
  if (particle) {
    // The particle is spent along with the tile, so one throw of one particle clears one tile.
    Destroy(particle->GetObject());
    WashAwayDirt(particle == &a ? b : a);
    return ContactOutcome::GameAction;
  }

  const bool crabA = IsFluidCrab(a), crabB = IsFluidCrab(b);
  // Two crabs or none make an ordinary detection; past this line exactly one body is the crab.
  if (crabA == crabB) return ContactOutcome::Detection;
  return CrabMeets(crabA ? b : a, a, b);
}

}  // namespace Tenvik
