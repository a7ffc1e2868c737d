#include "game/GameSplashLogic.h"

#include "engine/BlockNew.h"
#include "engine/Engine.h"
#include "engine/MetaNotPrimitive.h"
#include "flow/NextSceneNoTween.h"
#include "flow/TweenAction.h"
#include "flow/WaitAction.h"
#include "game/SplashSkip.h"
#include "graphics/Graphics.h"
#include "graphics/Sprite.h"
#include "objects/Factory.h"

TENVIK_DEFINE_META(Tenvik::GameSplashLogic, "Tenvik::GameSplashLogic")

namespace Tenvik {

GameSplashLogic& GameSplashLogic::operator=(const GameSplashLogic& other) {
  Component::operator=(other);
  return *this;
}

Component* GameSplashLogic::Clone() { return BlockNew<GameSplashLogic>(*this); }

bool GameSplashLogic::Initialize() {
  if (g_factory && g_engine)
    m_logo = g_factory->CreateAndInitialize(g_engine->GetResourceDirectory("Archetypes").fullPath +
                                            "team_logo.xml");
  m_logoSprite = m_logo ? m_logo->GetComponent<Sprite>("Sprite") : nullptr;
  if (g_graphics) g_graphics->m_camera.MoveTo(0, 0);
  float* alpha = m_logoSprite ? &m_logoSprite->m_color.a : nullptr;
  if (alpha) *alpha = 0;
  m_actions.Add(new TweenAction(alpha, 0.0f, 1.0f, 0.5f, nullptr, true));
  m_actions.Add(new WaitAction(1.0f, true));
  m_actions.Add(new TweenAction(alpha, 1.0f, -1.0f, 1.0f, nullptr, true));
  m_actions.Add(new NextSceneNoTween(true));
  return true;
}

void GameSplashLogic::Update(float dt) {
  if (g_factory && g_factory->IsLoading()) return;
  m_actions.Update(dt);
  if (!IsSplashSkipRequested()) return;
  m_actions.Clear();
  if (m_logoSprite) m_logoSprite->m_color.a = 0;
  m_actions.Add(new NextSceneNoTween(true));
}

void GameSplashLogic::Destroy() {
  if (IsDestroyed()) return;
  Component::Destroy();
  // The logo belongs to the scene's objects, which the scene's exit destroys.
  m_actions.Clear();
  m_logo = nullptr;
  m_logoSprite = nullptr;
}

void RegisterGameSplashLogicMembers() {
  SetCreator<GameSplashLogic>(MetaTypeOf<GameSplashLogic>(), true);
}

}  // namespace Tenvik
