/*
 * Fills the physics system's shared hooks with functions that ask the player's Controller and
 * RideAnimal. The functions capture nothing and look the component up at each call, so they can be
 * installed before a player exists and hold no pointer to one that is gone.
 */
#include "game/PlayerPhysicsHooks.h"

#include "game/Controller.h"
#include "game/RideAnimal.h"
#include "objects/GameObject.h"
#include "physics/PhysicsGameHooks.h"

namespace Tenvik {

namespace {

RideAnimal* RideOf(GameObject& player) { return player.GetComponent<RideAnimal>(ComponentName::kRideAnimal); }
Controller* ControllerOf(GameObject& player) { return player.GetComponent<Controller>(ComponentName::kController); }

}  // namespace

void InstallPlayerPhysicsHooks() {
  PhysicsGameHooks& hooks = GetPhysicsGameHooks();
  // An object without the component counts as not riding and not dead, has no ridden body, and is
  // left alone by killPlayer.
  hooks.isRiding = [](GameObject& player) {
    RideAnimal* ride = RideOf(player);
    return ride && ride->IsRiding();
  };
  hooks.riddenBody = [](GameObject& player) {
    RideAnimal* ride = RideOf(player);
    return ride ? ride->GetRiddenBody() : nullptr;
  };
  hooks.isPlayerDead = [](GameObject& player) {
    Controller* controller = ControllerOf(player);
    return controller && controller->IsDead();
  };
  hooks.killPlayer = [](GameObject& player) {
    if (Controller* controller = ControllerOf(player)) controller->Kill();
  };
}

}  // namespace Tenvik
