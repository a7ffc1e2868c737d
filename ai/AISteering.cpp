/*
 * Keeps a list of owned behaviours and turns the active one's answer into a force on the owner's
 * body. Initialize and Destroy announce the component to the engine by message, which is how the
 * AI system learns whom to step. Each step calls ComputeSteering, which stores the answer in
 * m_output, and then ApplySteering, which reads it.
 */
#include "ai/AISteering.h"

#include "ai/AddAISteeringComponentMsg.h"
#include "ai/RemoveAISteeringComponentMsg.h"
#include "ai/SteeringBehavior.h"
#include "engine/BlockNew.h"
#include "engine/Engine.h"
#include "objects/ComponentOwner.h"
#include "engine/MetaNotPrimitive.h"
#include "physics/PhysicsBody.h"

TENVIK_DEFINE_META(Tenvik::AISteering, "Tenvik::AISteering")

namespace Tenvik {

AISteering::AISteering(const AISteering& other)
    : Component(other), m_output(other.m_output), m_activeBehavior(other.m_activeBehavior) {
  // Null clones still take a slot, so the copied active index keeps its meaning: a source with two
  // behaviours and index 1 gives two nulls and index 1.
  for (SteeringBehavior* behavior : other.m_behaviors) m_behaviors.push_back(behavior ? behavior->Clone() : nullptr);
}

AISteering& AISteering::operator=(const AISteering& other) {
  Component::operator=(other);
  m_output = other.m_output;
  m_activeBehavior = other.m_activeBehavior;
  return *this;
}

AISteering::~AISteering() {
  for (SteeringBehavior* behavior : m_behaviors) delete behavior;
}

Component* AISteering::Clone() { return BlockNew<AISteering>(*this); }

bool AISteering::Initialize() {
  AddAISteeringComponentMsg added(this);
  if (g_engine) g_engine->SendSystemMessage(added);
  return true;
}

void AISteering::Destroy() {
  // A repeated call returns here, so the removal is announced once.
  if (IsDestroyed()) return;
  Component::Destroy();
  RemoveAISteeringComponentMsg removed(this);
  if (g_engine) g_engine->SendSystemMessage(removed);
}

int AISteering::AddBehavior(SteeringBehavior* behavior) {
  m_behaviors.push_back(behavior);
  if (m_activeBehavior == kNone) m_activeBehavior = static_cast<int>(m_behaviors.size()) - 1;
  return static_cast<int>(m_behaviors.size()) - 1;
}

void AISteering::ComputeSteering() {
  // Tested before the empty list, so switching off clears the old answer even when no behaviours
  // exist.
  if (m_activeBehavior == kNone) {
    m_output = SteeringOutput();
    return;
  }
  if (m_behaviors.empty()) return;  // the last answer stands
  // An index outside the list, or a behaviour lost in a copy, steers nowhere.
  if (m_activeBehavior < 0 || m_activeBehavior >= static_cast<int>(m_behaviors.size()) ||
      !m_behaviors[m_activeBehavior]) {
    m_output = SteeringOutput();
    return;
  }
  m_output = m_behaviors[m_activeBehavior]->GetSteering();
}

void AISteering::ApplySteering() {
  // Until a body is found each call repeats the lookup; the force starts on the call after the one
  // that finds it.
  if (m_hasBody) {
    m_body->AddForce(m_output.linear);
    return;
  }
  // Looked up here rather than in Initialize: the body may initialise after this component.
  m_body = m_owner ? m_owner->GetComponent<PhysicsBody>("PhysicsBody") : nullptr;
  m_hasBody = m_body != nullptr;
}

void AISteering::RegisterMembers() { SetCreator<AISteering>(MetaTypeOf<AISteering>(), true); }

}  // namespace Tenvik
