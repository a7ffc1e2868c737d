#pragma once
#include "engine/Message.h"

namespace Tenvik {

class PhysicsBody;

namespace MessageType {
constexpr int AddPhysicsBody = 9;
}

// Broadcast by a body when it initialises; the physics system files it in the world.
class AddPhysicsBodyMsg : public Message {
 public:
  explicit AddPhysicsBodyMsg(PhysicsBody* bodyToAdd)
      : Message(MessageType::AddPhysicsBody), body(bodyToAdd) {}
  PhysicsBody* body;
};

}  // namespace Tenvik
