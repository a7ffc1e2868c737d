#pragma once

namespace Tenvik {

class PhysicsBody;

// Two bodies whose boxes overlap: a broad-phase candidate, and the payload of a detection event.
struct BodyPair {
  PhysicsBody* bodyA = nullptr;
  PhysicsBody* bodyB = nullptr;
};

}  // namespace Tenvik
