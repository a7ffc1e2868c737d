#pragma once
#include "engine/Vec2.h"
#include "flow/TweenAction.h"

namespace Tenvik {

// Two tweens, one per axis; finishes with the x tween.
class TweenVec2Action : public Action {
 public:
  TweenVec2Action(Vec2* target, const Vec2& from, const Vec2& to, float duration,
                  EasingFunction easing, bool blocking);

  void Update(float dt) override;

 private:
  TweenAction m_x;
  TweenAction m_y;
};

}  // namespace Tenvik
