/*
 * Without a music component it plays nothing but still finishes.
 */
#include "audio/PlayBGMAction.h"

#include "audio/Sound.h"

namespace Tenvik {

void PlayBGMAction::Update(float /*dt*/) {
  if (m_music) m_music->Play(m_sound);
  Finish();
}

}  // namespace Tenvik
