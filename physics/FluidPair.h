#pragma once

namespace Tenvik {

class PhysicsBody;

// Two neighbouring fluid particles and the kernel values the relaxation computed for them.
struct FluidPair {
  PhysicsBody* bodyA = nullptr;
  PhysicsBody* bodyB = nullptr;
  float distance = 0;
  float q = 0;
  float q2 = 0;
  float q3 = 0;
};

}  // namespace Tenvik
