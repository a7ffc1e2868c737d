#pragma once
#include "engine/Vec2.h"

namespace Tenvik {

class PhysicsBody;

// One contact between two bodies, the payload of a manifold event. An empty manifold has no
// bodies and no contact.
struct Manifold {
  static constexpr float kEmptyRestitution = 0.1f;

  PhysicsBody* bodyA = nullptr;
  PhysicsBody* bodyB = nullptr;
  Vec2 normal;  // unit, from bodyA towards bodyB
  float penetration = 0;
  float restitution = kEmptyRestitution;
  bool hasContact = false;
};

}  // namespace Tenvik
