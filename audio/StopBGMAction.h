#pragma once
#include "flow/Action.h"

namespace Tenvik {

class Sound;

// Stops every channel of the music component, then finishes. Not blocking.
class StopBGMAction : public Action {
 public:
  explicit StopBGMAction(Sound* music) : Action(false), m_music(music) {}
  void Update(float dt) override;

 private:
  Sound* m_music;
};

}  // namespace Tenvik
