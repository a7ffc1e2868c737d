/*
 * Adds up the time and writes the target afresh from the start value on each update, so rounding
 * errors in the value don't accumulate.
 */
#include "flow/TweenAction.h"

namespace Tenvik {

TweenAction::TweenAction(float* target, float start, float change, float duration,
                         EasingFunction easing, bool blocking)
    : Action(blocking),
      m_target(target),
      m_start(start),
      m_change(change),
      m_duration(duration),
      m_easing(easing) {}

void TweenAction::Update(float dt) {
  m_elapsed += dt;
  if (m_target) {
    if (m_easing) {
      *m_target = m_easing(m_elapsed, m_start, m_change, m_duration);
    } else {
      // Start 10, change 20, duration 2: at 0.5 the fraction is 0.25 and the value 15; past 2 it
      // stays at 30. A zero duration gives 2, which selects the end value without dividing.
      float fraction = m_duration > 0 ? m_elapsed / m_duration : 2.0f;
      float end = m_start + m_change;
      *m_target = fraction > 1 ? end : m_start + (end - m_start) * fraction;
    }
  }
  if (m_duration <= m_elapsed) Finish();
}

}  // namespace Tenvik
