/*
 * Looks up the Sound component afresh at each call, so callers keep no pointer to it and need no
 * check of their own.
 */
#include "game/OwnSound.h"

#include "audio/Sound.h"
#include "objects/ComponentOwner.h"
#include "physics/PhysicsGameHooks.h"

namespace Tenvik {

SoundChannel PlayOwnSound(const Component& component, const std::string& name) {
  ComponentOwner* owner = component.GetOwner();
  Sound* sound = owner ? owner->GetComponent<Sound>(ComponentName::kSound) : nullptr;
  return sound ? sound->Play(name) : SoundChannel();
}

}  // namespace Tenvik
