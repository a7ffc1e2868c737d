/*
 * Drives the logo's fade sequence from the component's updates and cuts it short on a skip
 * request. Initialize looks the logo up by name and starts the sequence, which runs without a
 * picture if none is found.
 */
#include "game/StrathelSplashLogic.h"

#include "engine/BlockNew.h"
#include "engine/MetaNotPrimitive.h"
#include "flow/GameStateManager.h"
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
  m_sequence.Start(m_logo ? m_logo->GetComponent<Sprite>("Sprite") : nullptr, kHoldSeconds);
  if (g_graphics) g_graphics->m_camera.MoveTo(0, 0);
  return true;
}

void StrathelSplashLogic::Update(float dt) {
  // Loading time is kept out of the sequence, so the fade does not run before the scene is ready.
  if (g_factory && g_factory->IsLoading()) return;
  m_sequence.Update(dt);
  if (IsSplashSkipRequested()) Skip();
}

void StrathelSplashLogic::Skip() {
  // The sequence drops its sprite pointer before the logo is destroyed, so that no later update
  // sets the opacity of a freed sprite.
  m_sequence.Forget();
  if (m_logo && g_factory) g_factory->DestroyObject(m_logo);
  m_logo = nullptr;
  // Repeated while the key stays down; ignored during the fade and never saved.
  if (g_gameStateManager) g_gameStateManager->SwitchToScene(GameStateManager::kMainMenuScene);
}

void StrathelSplashLogic::Destroy() {
  if (IsDestroyed()) return;
  Component::Destroy();
  m_sequence.Forget();
  m_logo = nullptr;
}

void RegisterStrathelSplashLogicMembers() {
  SetCreator<StrathelSplashLogic>(MetaTypeOf<StrathelSplashLogic>(), true);
}

}  // namespace Tenvik
