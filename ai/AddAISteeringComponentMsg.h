#pragma once
#include "engine/Message.h"

namespace Tenvik {

class AISteering;

namespace MessageType {
constexpr int AddAISteeringComponent = 11;
}

// Broadcast by a steering component when it initialises; the AI system steps it from then on.
class AddAISteeringComponentMsg : public Message {
 public:
  explicit AddAISteeringComponentMsg(AISteering* steering)
      : Message(MessageType::AddAISteeringComponent), component(steering) {}
  AISteering* component;
};

}  // namespace Tenvik
