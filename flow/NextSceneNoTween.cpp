/*
 * Passes the manager's own next scene name back to it as a request, then finishes in the same
 * update.
 */
#include "flow/NextSceneNoTween.h"

#include "flow/GameStateManager.h"

namespace Tenvik {

void NextSceneNoTween::Update(float /*dt*/) {
  if (g_gameStateManager) g_gameStateManager->RequestSwitch(g_gameStateManager->GetNextSceneName());
  Finish();
}

}  // namespace Tenvik
