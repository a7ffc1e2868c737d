#pragma once
#include <string>

#include "flow/GameStateManager.h"
#include "flow/Scene.h"

namespace Tenvik {

// A component of the scene being played, or null.
template <typename T>
T* CurrentSceneComponent(const std::string& typeName) {
  if (!g_gameStateManager) return nullptr;
  auto* scene = dynamic_cast<Scene*>(g_gameStateManager->GetCurrentState());
  return scene ? scene->GetComponent<T>(typeName) : nullptr;
}

}  // namespace Tenvik
