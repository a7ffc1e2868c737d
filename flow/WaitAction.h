/*
 * Counts time and finishes in the update where the sum reaches the duration; a zero duration ends
 * on the first update.
 */
#pragma once
#include "flow/Action.h"

namespace Tenvik {

class WaitAction : public Action {
 public:
  WaitAction(float duration, bool blocking) : Action(blocking), m_duration(duration) {}

  void Update(float dt) override {
    m_elapsed += dt;
    if (m_duration <= m_elapsed) Finish();
  }

 private:
  float m_duration;
  float m_elapsed = 0;
};

}  // namespace Tenvik
