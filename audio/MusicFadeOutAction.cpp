/*
 * Latches the starting volume on the first Update, then writes eased values until the duration has
 * elapsed.
 */
#include "audio/MusicFadeOutAction.h"

#include "flow/Easing.h"

namespace Tenvik {

void MusicFadeOutAction::Update(float dt) {
  if (!m_begun) {
    m_start = *m_volume;
    m_begun = true;
  }
  m_elapsed += dt;
  *m_volume = EaseExponentialInOut(m_elapsed, m_start, -m_start, m_duration);
  if (m_duration <= m_elapsed) Finish();
}

}  // namespace Tenvik
