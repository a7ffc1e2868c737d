/*
 * Passes the stored effect name on once and finishes in the same update.
 */
#include "flow/SwitchEffect.h"

#include "flow/GameStateManager.h"

namespace Tenvik {

void SwitchEffect::Update(float /*dt*/) {
  if (g_gameStateManager) g_gameStateManager->SetPostEffect(m_effect);
  Finish();
}

}  // namespace Tenvik
