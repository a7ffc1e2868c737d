/*
 * Places a cursor object at the mouse's world position and turns it on each Update. Initialize
 * looks up the cursor and player once and keeps pointers to their components, so a player created
 * later is not picked up. Without a cursor transform Update does nothing; without a player the
 * last angle stays.
 */
#include "game/Cursor.h"

#include <cmath>

#include "engine/BlockNew.h"
#include "engine/Engine.h"
#include "engine/MathFunctions.h"
#include "flow/GameStateManager.h"
#include "graphics/Sprite.h"
#include "input/Input.h"
#include "objects/EventHub.h"
#include "objects/Factory.h"
#include "engine/MetaNotPrimitive.h"
#include "objects/Transform.h"

TENVIK_DEFINE_META(Tenvik::Cursor, "Tenvik::Cursor")

namespace Tenvik {

Component* Cursor::Clone() { return BlockNew<Cursor>(*this); }

bool Cursor::Initialize() {
  if (!g_factory) return true;
  GameObject* cursor = g_factory->FindObject("hud_cursor");
  if (!cursor && g_engine)
    cursor = g_factory->CreateAndInitialize(g_engine->GetResourceDirectory("Objects").fullPath + "cursor.xml");
  if (cursor) {
    m_cursorSprite = cursor->GetComponent<Sprite>();
    m_cursorTransform = cursor->GetComponent<Transform>();
  }
  GameObject* player = g_factory->FindObject("player");
  m_playerTransform = player ? player->GetComponent<Transform>() : nullptr;
  return true;
}

void Cursor::Update(float /*dt*/) {
  if (!m_cursorTransform) return;
  if (g_input) m_cursorTransform->pos = g_input->GetCursorWorld();
  if (PointsAtTheMenu()) {
    m_cursorTransform->angle = kMenuAngle;
  } else if (m_playerTransform) {
    // The angle runs from the player to the mouse: a difference of (100, 100) gives 45 degrees,
    // and (-100, 0) gives 180.
    const Vec2 aim = m_cursorTransform->pos - m_playerTransform->pos;
    m_cursorTransform->angle = RadiansToDegrees(std::atan2(aim.y, aim.x));
  }
}

bool Cursor::PointsAtTheMenu() const {
  if (g_engine && g_engine->IsPaused()) return true;
  return g_gameStateManager && g_gameStateManager->GetCurrentSceneName() == "MainMenu";
}

void Cursor::Destroy() {
  if (IsDestroyed()) return;
  Component::Destroy();
  EmitSignal(-1, "CursorDestroyed");
  // With the pointers cleared, a later Update returns at its first check instead of touching
  // objects that may be gone.
  m_cursorSprite = nullptr;
  m_cursorTransform = nullptr;
  m_playerTransform = nullptr;
}

void RegisterCursorMembers() { SetCreator<Cursor>(MetaTypeOf<Cursor>(), true); }

}  // namespace Tenvik
