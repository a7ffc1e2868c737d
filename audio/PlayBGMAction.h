#pragma once
#include "audio/AudioHandle.h"
#include "flow/Action.h"

namespace Tenvik {

class Sound;

// Starts a music track through the music component, then finishes. Not blocking.
class PlayBGMAction : public Action {
 public:
  PlayBGMAction(Sound* music, AudioSound sound) : Action(false), m_music(music), m_sound(sound) {}
  void Update(float dt) override;

 private:
  Sound* m_music;
  AudioSound m_sound;
};

}  // namespace Tenvik
