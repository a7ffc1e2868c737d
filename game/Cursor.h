#pragma once
#include "objects/Component.h"

namespace Tenvik {

class Sprite;
class Transform;

// The aiming cursor, a component of the scene: keeps the "hud_cursor" object on the mouse and
// turns its arrow from the player towards the mouse; in the main menu and while paused the
// arrow points up and to the left like a desktop pointer.
class Cursor : public Component {
 public:
  static constexpr float kMenuAngle = 135;

  Cursor() : Component("Cursor") {}
  Cursor(const Cursor& other) : Component(other) {}
  Cursor& operator=(const Cursor&) = default;

  Component* Clone() override;
  // Finds the cursor object, making it from "cursor.xml" when the scene has none.
  bool Initialize() override;
  void Update(float dt) override;
  void Destroy() override;

  Transform* GetCursorTransform() const { return m_cursorTransform; }

 private:
  bool PointsAtTheMenu() const;

  Sprite* m_cursorSprite = nullptr;
  Transform* m_cursorTransform = nullptr;
  Transform* m_playerTransform = nullptr;
};

void RegisterCursorMembers();

}  // namespace Tenvik

TENVIK_DECLARE_META(Tenvik::Cursor)
