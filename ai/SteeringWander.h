#pragma once
#include "ai/SteeringSeek.h"
#include "ai/SteeringTarget.h"

namespace Tenvik {

// Seeks a point that drifts at random along a circle ahead of the agent, so the creature
// meanders. Every call turns the point by a fresh random amount, which accumulates.
class SteeringWander : public SteeringBehavior {
 public:
  static constexpr float kOffset = 80;     // circle centre ahead of the agent
  static constexpr float kRadius = 50;
  static constexpr float kMaxTurn = 25.13272f / 60;  // radians per call

  // rate is kept for the creatures' data; the drift does not use it.
  SteeringWander(SteeringAgent* agent, float maxAcceleration, float rate);

  SteeringOutput GetSteering() override;
  void SetAgent(SteeringAgent* agent) override;

  const SteeringTarget& GetWanderTarget() const { return m_wanderTarget; }
  const Vec2& GetCircleCentre() const { return m_circleCentre; }
  float GetWanderOrientation() const { return m_wanderOrientation; }
  float GetRate() const { return m_rate; }

 private:
  float m_rate;
  SteeringTarget m_wanderTarget;
  float m_wanderOffset = kOffset;
  float m_wanderRadius = kRadius;
  Vec2 m_circleCentre;
  float m_wanderOrientation = 0;
  SteeringSeek m_seek;
};

}  // namespace Tenvik
