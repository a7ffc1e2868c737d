#pragma once
#include "engine/Message.h"

namespace Tenvik {

class AISteering;

namespace MessageType {
constexpr int RemoveAISteeringComponent = 12;
}

// Broadcast by a steering component when it is destroyed.
class RemoveAISteeringComponentMsg : public Message {
 public:
  explicit RemoveAISteeringComponentMsg(AISteering* steering)
      : Message(MessageType::RemoveAISteeringComponent), component(steering) {}
  AISteering* component;
};

}  // namespace Tenvik
