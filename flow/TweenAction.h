#pragma once
#include "flow/Action.h"
#include "flow/Easing.h"

namespace Tenvik {

// Moves one float from start by change over duration, through an easing function or linearly.
// The target must outlive the action (its list is cleared first).
class TweenAction : public Action {
 public:
  TweenAction(float* target, float start, float change, float duration, EasingFunction easing,
              bool blocking);

  void Update(float dt) override;

 private:
  float* m_target;
  float m_start;
  float m_change;
  float m_duration;
  float m_elapsed = 0;
  EasingFunction m_easing;
};

}  // namespace Tenvik
