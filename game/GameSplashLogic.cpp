/*
 * Runs one splash screen by handing the logo's sprite to a SplashSequence in Initialize and
 * stepping that sequence from Update. The sequence does the timing; this component supplies the
 * logo, the hold time and the skip input.
 */
#include "game/GameSplashLogic.h"

#include "engine/BlockNew.h"
#include "engine/Engine.h"
#include "engine/MetaNotPrimitive.h"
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
  if (g_graphics) g_graphics->m_camera.MoveTo(0, 0);
  // If the logo could not be made, the sequence starts with a null sprite.
  m_sequence.Start(m_logo ? m_logo->GetComponent<Sprite>("Sprite") : nullptr, kHoldSeconds);
  return true;
}

void GameSplashLogic::Update(float dt) {
  // While the factory loads, no time is counted and skip input is not looked at, so the sequence
  // does not run down during loading.
  if (g_factory && g_factory->IsLoading()) return;
  m_sequence.Update(dt);
  if (IsSplashSkipRequested()) m_sequence.MoveOnNow();
}

void GameSplashLogic::Destroy() {
  if (IsDestroyed()) return;
  Component::Destroy();
  // The logo belongs to the scene's objects, which the scene's exit destroys.
  m_sequence.Forget();
  // Only the pointer is dropped; the object is not destroyed here.
  m_logo = nullptr;
}

void RegisterGameSplashLogicMembers() {
  SetCreator<GameSplashLogic>(MetaTypeOf<GameSplashLogic>(), true);
}

}  // namespace Tenvik
