/*
 * Moves a value linearly from its start by a given change, passing it to a setter at each update
 * until the duration is reached.
 */
#include "ui/AlphaTweenAction.h"

namespace Tenvik {

AlphaTweenAction::AlphaTweenAction(Setter setter, float start, float change, float duration,
                                   bool blocking)
    : Action(blocking), m_setter(std::move(setter)), m_start(start), m_change(change), m_duration(duration) {}

void AlphaTweenAction::Update(float dt) {
  m_elapsed += dt;
  // Without a duration, 2 selects the end value on the first update.
  const float fraction = m_duration > 0 ? m_elapsed / m_duration : 2.0f;
  if (m_setter) m_setter(fraction > 1 ? m_start + m_change : m_start + m_change * fraction);
  if (m_duration <= m_elapsed) Finish();
}

}  // namespace Tenvik
