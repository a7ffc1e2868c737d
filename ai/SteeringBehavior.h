#pragma once
#include "ai/SteeringOutput.h"

namespace Tenvik {

struct SteeringAgent;

// Base of the steering behaviours; on its own it asks for no acceleration. The agent belongs to
// the creature and must outlive the behaviour.
class SteeringBehavior {
 public:
  SteeringBehavior(SteeringAgent* agent, float maxAcceleration)
      : m_agent(agent), m_maxAcceleration(maxAcceleration) {}
  virtual ~SteeringBehavior() = default;

  // Behaviours are not copied: a component copy holds none of them.
  virtual SteeringBehavior* Clone() { return nullptr; }
  virtual SteeringOutput GetSteering() { return {}; }
  virtual void SetAgent(SteeringAgent* agent) { m_agent = agent; }

  SteeringAgent* GetAgent() const { return m_agent; }
  float GetMaxAcceleration() const { return m_maxAcceleration; }

 protected:
  SteeringAgent* m_agent;
  float m_maxAcceleration;
};

}  // namespace Tenvik
