#include "game/OwnSound.h"

namespace Tenvik {

// The sound system is not part of the game yet: nothing plays, so no channel is ever busy.
SoundChannel PlayOwnSound(const Component& /*component*/, const std::string& /*name*/) { return kNoChannel; }

bool IsChannelPlaying(SoundChannel channel) { return channel != kNoChannel; }

void StopChannel(SoundChannel& channel) { channel = kNoChannel; }

}  // namespace Tenvik
