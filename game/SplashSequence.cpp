/*
 * Queues the fades, the hold and the scene change as actions that work on m_opacity, which is
 * copied to the sprite after each update.
 */
#include "game/SplashSequence.h"

#include "flow/NextSceneNoTween.h"
#include "flow/TweenAction.h"
#include "flow/WaitAction.h"
#include "graphics/Sprite.h"

namespace Tenvik {

void SplashSequence::Start(Sprite* logo, float holdSeconds) {
  m_actions.Clear();
  m_logo = logo;
  m_opacity = 0;
  ShowOpacity();
  m_actions.Add(new TweenAction(&m_opacity, 0.0f, 1.0f, kFadeInSeconds, nullptr, true));
  m_actions.Add(new WaitAction(holdSeconds, true));
  // The second number is the change, not the end value: 1 plus -1 brings the opacity back to 0.
  m_actions.Add(new TweenAction(&m_opacity, 1.0f, -1.0f, kFadeOutSeconds, nullptr, true));
  m_actions.Add(new NextSceneNoTween(true));
}

void SplashSequence::Update(float dt) {
  m_actions.Update(dt);
  ShowOpacity();
}

void SplashSequence::MoveOnNow() {
  m_actions.Clear();
  m_opacity = 0;
  ShowOpacity();
  m_actions.Add(new NextSceneNoTween(true));
}

void SplashSequence::Forget() {
  m_actions.Clear();
  m_logo = nullptr;
}

void SplashSequence::ShowOpacity() {
  if (m_logo) m_logo->SetAlpha(m_opacity);
}

}  // namespace Tenvik
