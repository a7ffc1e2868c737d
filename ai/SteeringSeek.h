#pragma once
#include "ai/TargetedSteeringBehavior.h"

namespace Tenvik {

// Full acceleration straight towards the target; none when the agent stands on it.
class SteeringSeek : public TargetedSteeringBehavior {
 public:
  SteeringSeek(SteeringAgent* agent, float maxAcceleration, SteeringTarget* target)
      : TargetedSteeringBehavior(agent, maxAcceleration, target) {}

  SteeringOutput GetSteering() override;
};

}  // namespace Tenvik
