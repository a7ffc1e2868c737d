/*
 * Scales the offset from agent to target to m_maxAcceleration; a zero offset skips Normalized, and
 * a null agent or target yields zero.
 */
#include "ai/SteeringSeek.h"

#include "ai/SteeringAgent.h"
#include "ai/SteeringTarget.h"

namespace Tenvik {

SteeringOutput SteeringSeek::GetSteering() {
  SteeringOutput output;
  if (!m_agent || !m_target) return output;
  output.linear = m_target->position - m_agent->position;
  if (Length(output.linear) != 0) output.linear = Normalized(output.linear) * m_maxAcceleration;
  return output;
}

}  // namespace Tenvik
