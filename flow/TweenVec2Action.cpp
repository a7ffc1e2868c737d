/*
 * Splits the vector into two float tweens that write straight into its x and y.
 */
#include "flow/TweenVec2Action.h"

namespace Tenvik {

// A null target gives both tweens null, so they only keep time.
TweenVec2Action::TweenVec2Action(Vec2* target, const Vec2& from, const Vec2& to, float duration,
                                 EasingFunction easing, bool blocking)
    : Action(blocking),
      m_x(target ? &target->x : nullptr, from.x, to.x - from.x, duration, easing, blocking),
      m_y(target ? &target->y : nullptr, from.y, to.y - from.y, duration, easing, blocking) {}

void TweenVec2Action::Update(float dt) {
  m_x.Update(dt);
  m_y.Update(dt);
  // Both tweens get the same duration and the same dt, so y is finished whenever x is.
  if (m_x.IsFinished()) Finish();
}

}  // namespace Tenvik
