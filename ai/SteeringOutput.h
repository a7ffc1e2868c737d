#pragma once
#include "engine/Vec2.h"

namespace Tenvik {

// A behaviour's answer: an acceleration, world units per second squared. Only linear is applied.
struct SteeringOutput {
  Vec2 linear;
  float angular = 0;
};

}  // namespace Tenvik
