#pragma once
#include "ai/SteeringBehavior.h"

namespace Tenvik {

struct SteeringTarget;

// A behaviour aimed at a target point it does not own.
class TargetedSteeringBehavior : public SteeringBehavior {
 public:
  TargetedSteeringBehavior(SteeringAgent* agent, float maxAcceleration, SteeringTarget* target)
      : SteeringBehavior(agent, maxAcceleration), m_target(target) {}

  SteeringTarget* GetTarget() const { return m_target; }
  void SetTarget(SteeringTarget* target) { m_target = target; }

 protected:
  SteeringTarget* m_target;
};

}  // namespace Tenvik
