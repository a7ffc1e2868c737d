#pragma once
#include "flow/ActionList.h"

namespace Tenvik {

class Sprite;

// What both splash screens do with their logo: fade it in over half a second, hold it, fade it
// out over a second, then move on to the next scene without a transition. The logo's opacity
// is tweened here and handed to its sprite through the setter.
class SplashSequence {
 public:
  static constexpr float kFadeInSeconds = 0.5f;
  static constexpr float kFadeOutSeconds = 1.0f;

  // Starts over with the logo hidden; a null logo runs the same times with nothing shown.
  void Start(Sprite* logo, float holdSeconds);
  void Update(float dt);
  // Hides the logo and moves on to the next scene at the next update.
  void MoveOnNow();
  // Stops and forgets the logo (it is going or gone).
  void Forget();

 private:
  void ShowOpacity();

  ActionList m_actions;
  Sprite* m_logo = nullptr;
  float m_opacity = 0;
};

}  // namespace Tenvik
