#include "game/StrathelSplashLogic.h"

#include "engine/BlockNew.h"
#include "engine/MetaNotPrimitive.h"
#include "flow/GameStateManager.h"
#include "flow/NextSceneNoTween.h"
#include "flow/TweenAction.h"
#include "flow/WaitAction.h"
#include "game/SplashSkip.h"
#include "graphics/Graphics.h"
#include "graphics/Sprite.h"
#include "objects/Factory.h"

TENVIK_DEFINE_META(Tenvik::StrathelSplashLogic, "Tenvik::StrathelSplashLogic")

namespace Tenvik {

StrathelSplashLogic& StrathelSplashLogic::operator=(const StrathelSplashLogic& other) {
  Component::operator=(other);
  return *this;
}

Component* StrathelSplashLogic::Clone() { return BlockNew<StrathelSplashLogic>(*this); }

bool StrathelSplashLogic::Initialize() {
  m_logo = g_factory ? g_factory->FindObject("strathelLogo") : nullptr;
  m_logoSprite = m_logo ? m_logo->GetComponent<Sprite>("Sprite") : nullptr;
  float* alpha = m_logoSprite ? &m_logoSprite->m_color.a : nullptr;
  if (alpha) *alpha = 0;
  m_actions.Add(new TweenAction(alpha, 0.0f, 1.0f, 0.5f, nullptr, true));
  m_actions.Add(new WaitAction(1.8f, true));
  m_actions.Add(new TweenAction(alpha, 1.0f, -1.0f, 1.0f, nullptr, true));
  m_actions.Add(new NextSceneNoTween(true));
  if (g_graphics) g_graphics->m_camera.MoveTo(0, 0);
  return true;
}

void StrathelSplashLogic::Update(float dt) {
  if (g_factory && g_factory->IsLoading()) return;
  m_actions.Update(dt);
  if (IsSplashSkipRequested()) Skip();
}

void StrathelSplashLogic::Skip() {
  m_actions.Clear();
  if (m_logo && g_factory) g_factory->DestroyObject(m_logo);
  m_logo = nullptr;
  m_logoSprite = nullptr;
  // Repeated while the key stays down; ignored during the fade and never saved.
  if (g_gameStateManager) g_gameStateManager->SwitchToScene("MainMenu");
}

void StrathelSplashLogic::Destroy() {
  if (IsDestroyed()) return;
  Component::Destroy();
  m_actions.Clear();
  m_logo = nullptr;
  m_logoSprite = nullptr;
}

void RegisterStrathelSplashLogicMembers() {
  SetCreator<StrathelSplashLogic>(MetaTypeOf<StrathelSplashLogic>(), true);
}

}  // namespace Tenvik
