#pragma once
#include "flow/Action.h"

namespace Tenvik {

// Fades a volume to 0 with exponential ease-in-out, from the value it has when the fade
// begins: a fade queued behind another starts where that one ended, not where the volume was
// when it was queued. Blocking.
class MusicFadeOutAction : public Action {
 public:
  MusicFadeOutAction(float* volume, float duration)
      : Action(true), m_volume(volume), m_duration(duration) {}
  void Update(float dt) override;

 private:
  float* m_volume;
  float m_duration;
  float m_start = 0;
  float m_elapsed = 0;
  bool m_begun = false;
};

}  // namespace Tenvik
