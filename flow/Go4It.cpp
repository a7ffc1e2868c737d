/*
 * Finishes in its first update, even when there is no manager to ask.
 */
#include "flow/Go4It.h"

#include "flow/GameStateManager.h"

namespace Tenvik {

void Go4It::Update(float /*dt*/) {
  if (g_gameStateManager) g_gameStateManager->SwitchToScene(m_sceneName);
  Finish();
}

}  // namespace Tenvik
