/*
 * Runs a two-step force pass over raw pointers that arrive and leave by message. The list does not
 * own them, so a component must be removed by message before it is freed, or the next pass would
 * use a dangling pointer.
 */
#include "physics/BuoyancySystem.h"

#include <algorithm>

#include "engine/FatalError.h"
#include "physics/AddBuoyancyComponentMsg.h"
#include "physics/Buoyancy.h"
#include "physics/RemoveBuoyancyComponentMsg.h"

namespace Tenvik {

BuoyancySystem* g_buoyancySystem = nullptr;

BuoyancySystem::BuoyancySystem() {
  FatalErrorIf(g_buoyancySystem != nullptr, "BuoyancySystem is already initialized!");
  g_buoyancySystem = this;
}

BuoyancySystem::~BuoyancySystem() {
  if (g_buoyancySystem == this) g_buoyancySystem = nullptr;
}

void BuoyancySystem::Update(float /*dt*/) {
  for (Buoyancy* component : m_components) {
    component->ComputeForces();
    component->ApplyForces();
  }
}

void BuoyancySystem::HandleMessage(Message& message) {
  if (message.type == MessageType::AddBuoyancyComponent) {
    m_components.push_back(static_cast<AddBuoyancyComponentMsg&>(message).component);
  } else if (message.type == MessageType::RemoveBuoyancyComponent) {
    // Takes out every matching entry, so a component added twice is gone after one removal.
    std::erase(m_components, static_cast<RemoveBuoyancyComponentMsg&>(message).component);
  }
}

}  // namespace Tenvik
