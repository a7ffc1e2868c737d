#pragma once
#include <functional>

#include "flow/Action.h"

namespace Tenvik {

// Moves an opacity linearly from start by change over duration and hands each value to a
// setter, so that the sprite or label it belongs to hears of every change. Whatever the setter
// reaches must outlive the action.
class AlphaTweenAction : public Action {
 public:
  using Setter = std::function<void(float alpha)>;

  AlphaTweenAction(Setter setter, float start, float change, float duration, bool blocking);

  void Update(float dt) override;

 private:
  Setter m_setter;
  float m_start;
  float m_change;
  float m_duration;
  float m_elapsed = 0;
};

}  // namespace Tenvik
