#pragma once
#include <string>

#include "engine/Message.h"

namespace Tenvik {

namespace MessageType {
constexpr int PlaySound = 19;
}

// Asks the sound manager to cross-fade the music to the named bank sound, ending at volume.
class PlaySoundMsg : public Message {
 public:
  PlaySoundMsg(std::string soundName, float targetVolume)
      : Message(MessageType::PlaySound), name(std::move(soundName)), volume(targetVolume) {}
  std::string name;
  float volume;
};

}  // namespace Tenvik
