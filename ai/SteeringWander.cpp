/*
 * Moves a private target around a circle ahead of the agent and lets an inner seek behaviour,
 * built on that target's address, compute the acceleration.
 */
#include "ai/SteeringWander.h"

#include <cmath>

#include "ai/SteeringAgent.h"
#include "engine/Random.h"

namespace Tenvik {

SteeringWander::SteeringWander(SteeringAgent* agent, float maxAcceleration, float rate)
    : SteeringBehavior(agent, maxAcceleration), m_rate(rate), m_seek(agent, maxAcceleration, &m_wanderTarget) {}

void SteeringWander::SetAgent(SteeringAgent* agent) {
  SteeringBehavior::SetAgent(agent);
  // The inner seek keeps its own agent pointer, so both must change together.
  m_seek.SetAgent(agent);
}

SteeringOutput SteeringWander::GetSteering() {
  const float r = static_cast<float>(Rand());
  // Maps r to a turn: 0 gives -kMaxTurn, kRandMax gives +kMaxTurn, about 0.42 radians.
  m_wanderOrientation += (2 * r / kRandMax - 1) * kMaxTurn;
  if (!m_agent) return {};
  // A standing agent has no direction to normalise, so its circle lies along +x.
  const Vec2 ahead = Length(m_agent->velocity) != 0 ? Normalized(m_agent->velocity) * m_wanderOffset
                                                    : Vec2(m_wanderOffset, 0);
  m_circleCentre = m_agent->position + ahead;
  const float angle = m_agent->orientation + m_wanderOrientation;
  m_wanderTarget.position =
      m_circleCentre + Vec2(m_wanderRadius * std::cos(angle), m_wanderRadius * std::sin(angle));
  return m_seek.GetSteering();
}

}  // namespace Tenvik
