#pragma once
#include <string>

#include "engine/Message.h"

namespace Tenvik {

namespace MessageType {
constexpr int CheckpointSpawn = 27;
}

// Broadcast when a scene has finished loading; carries the scene's name.
class CheckpointSpawnMsg : public Message {
 public:
  explicit CheckpointSpawnMsg(std::string scene)
      : Message(MessageType::CheckpointSpawn), sceneName(std::move(scene)) {}

  std::string sceneName;
};

}  // namespace Tenvik
