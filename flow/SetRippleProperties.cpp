/*
 * Hands over its three stored values once and finishes in the same update, with or without a
 * manager.
 */
#include "flow/SetRippleProperties.h"

#include "flow/GameStateManager.h"

namespace Tenvik {

void SetRippleProperties::Update(float /*dt*/) {
  if (g_gameStateManager) g_gameStateManager->SetRippleParameters(m_amplitude, m_frequency, m_speed);
  Finish();
}

}  // namespace Tenvik
