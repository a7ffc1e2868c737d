#pragma once
#include "engine/Vec2.h"

namespace Tenvik {

// A point to steer at.
struct SteeringTarget {
  Vec2 position;
  float orientation = 0;  // radians
};

}  // namespace Tenvik
