#pragma once
#include <string>

namespace Tenvik {

class Component;

// A sound started through the Sound component of a component's own object; kNoChannel when
// nothing plays. Channels may outlive their sounds: a finished one answers "not playing".
using SoundChannel = int;
constexpr SoundChannel kNoChannel = -1;

SoundChannel PlayOwnSound(const Component& component, const std::string& name);
bool IsChannelPlaying(SoundChannel channel);
// Stops the sound, if any, and forgets the channel.
void StopChannel(SoundChannel& channel);

}  // namespace Tenvik
