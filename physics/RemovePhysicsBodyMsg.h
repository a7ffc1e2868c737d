#pragma once
#include "engine/Message.h"

namespace Tenvik {

class PhysicsBody;

namespace MessageType {
constexpr int RemovePhysicsBody = 10;
}

// Broadcast by a body when it is destroyed; the physics system drops it from the world.
class RemovePhysicsBodyMsg : public Message {
 public:
  explicit RemovePhysicsBodyMsg(PhysicsBody* bodyToRemove)
      : Message(MessageType::RemovePhysicsBody), body(bodyToRemove) {}
  PhysicsBody* body;
};

}  // namespace Tenvik
