#pragma once
#include "ai/SteeringTarget.h"
#include "engine/Vec2.h"

namespace Tenvik {

// What a steering behaviour knows of its creature; the creature keeps it up to date.
struct SteeringAgent {
  SteeringAgent() = default;
  explicit SteeringAgent(const SteeringTarget& target)
      : position(target.position), orientation(target.orientation) {}

  Vec2 position;
  float orientation = 0;  // radians, counter-clockwise from +x
  Vec2 velocity;
  float rotation = 0;     // kept 0 by its users
};

}  // namespace Tenvik
