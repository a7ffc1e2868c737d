#pragma once
#include <string>

#include "audio/SoundChannel.h"

namespace Tenvik {

class Component;

// Plays a sound-bank name through the Sound component of a component's own object; a null
// channel when the object has none.
SoundChannel PlayOwnSound(const Component& component, const std::string& name);

}  // namespace Tenvik
