#pragma once
#include "engine/Vec2.h"

namespace Tenvik {

struct SteeringAgent;

// The heading of a velocity (radians); a creature standing still keeps its current heading.
float GetNewOrientation(float current, const Vec2& velocity);
float GetNewOrientation(const SteeringAgent& agent);

}  // namespace Tenvik
