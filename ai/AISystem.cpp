/*
 * Holds the list of live steering components, which is filled and emptied purely by messages, and
 * steps them in the order they registered. The pointers are not owned, so a component has to send
 * its removal message before it is freed.
 */
#include "ai/AISystem.h"

#include <algorithm>

#include "ai/AISteering.h"
#include "ai/AddAISteeringComponentMsg.h"
#include "ai/RemoveAISteeringComponentMsg.h"
#include "engine/Engine.h"
#include "engine/FatalError.h"

TENVIK_DEFINE_META(Tenvik::AISystem, "Tenvik::AISystem")

namespace Tenvik {

AISystem* g_aiSystem = nullptr;

AISystem::AISystem() {
  // One instance at a time: the global is claimed here and released by the destructor.
  FatalErrorIf(g_aiSystem != nullptr, "AI is already initialized!");
  g_aiSystem = this;
}

AISystem::~AISystem() {
  if (g_aiSystem == this) g_aiSystem = nullptr;
}

void AISystem::Update(float /*dt*/) {
  if (g_engine && g_engine->IsPaused()) return;
  for (AISteering* steering : m_components) {
    // Compute comes first, so the force applied is this frame's answer.
    steering->ComputeSteering();
    steering->ApplySteering();
  }
}

void AISystem::HandleMessage(Message& message) {
  switch (message.type) {
    case MessageType::AddAISteeringComponent:
      m_components.push_back(static_cast<AddAISteeringComponentMsg&>(message).component);
      break;
    case MessageType::RemoveAISteeringComponent: {
      AISteering* removed = static_cast<RemoveAISteeringComponentMsg&>(message).component;
      std::erase(m_components, removed);
      break;
    }
    case MessageType::Quit:
      m_components.clear();
      break;
    default:
      break;
  }
}

}  // namespace Tenvik
