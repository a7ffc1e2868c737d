/*
 * Stops the music's whole group, then finishes even without a music component.
 */
#include "audio/StopBGMAction.h"

#include "audio/Sound.h"

namespace Tenvik {

void StopBGMAction::Update(float /*dt*/) {
  if (m_music) m_music->Stop();
  Finish();
}

}  // namespace Tenvik
