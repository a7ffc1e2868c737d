/*
 * Turns a velocity into a heading with atan2, so (0, 2) gives about 1.57; zero length keeps the
 * current heading.
 */
#include "ai/SteeringOrientation.h"

#include <cmath>

#include "ai/SteeringAgent.h"

namespace Tenvik {

float GetNewOrientation(float current, const Vec2& velocity) {
  if (Length(velocity) > 0) return std::atan2(velocity.y, velocity.x);
  return current;
}

float GetNewOrientation(const SteeringAgent& agent) {
  return GetNewOrientation(agent.orientation, agent.velocity);
}

}  // namespace Tenvik
