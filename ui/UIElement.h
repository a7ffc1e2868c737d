#pragma once
#include <string>
#include <vector>

#include "engine/AABB.h"
#include "engine/Vec2.h"
#include "objects/Component.h"
#include "ui/AlphaTweenAction.h"

namespace Tenvik {

class Menu;
class Sprite;
class Text;
class Transform;

// One entry of a menu: a component of an ordinary game object that also carries the entry's
// transform, usually a face sprite of three frames (normal, focused, pressed) and often a
// label. An element reacts to the mouse and the keys only while its menu is the top of the
// stack and active; what it does then is each kind's own UpdateElement.
class UIElement : public Component {
 public:
  UIElement(const std::string& typeName, const std::string& elementName, float width, float height);
  // Copies keep the reflected values only: no menu, no links, no focus.
  UIElement(const UIElement& other);
  UIElement& operator=(const UIElement& other);

  // Elements are never cloned.
  Component* Clone() override { return nullptr; }
  void Update(float dt) final;

  // Whether the screen-space mouse lies in the clickable area around the transform position,
  // edges included.
  virtual bool IsMouseOver() const;
  // The Enter key went down, or the left button went down with the mouse over the element.
  bool WasActivated() const;
  // The Enter key is held, or the left button is held with the mouse over the element.
  bool IsActivationHeld() const;
  // Alpha of the owner's face sprite and label, each when present.
  void SetAlpha(float alpha);
  // Every opacity a menu fade moves: the face, the label and the element's own parts.
  virtual void CollectFadeTargets(std::vector<AlphaTweenAction::Setter>& setters);
  // The clickable area becomes the face's frame box at this scale; nothing without a face.
  void SetClickableScale(const Vec2& scale);
  // Puts the element's separate parts (check mark, arrows) beside it once it has its place.
  virtual void PlaceParts() {}

  const std::string& GetElementName() const { return m_elementName; }
  const AABB& GetClickableArea() const { return m_clickableArea; }
  bool HasFocus() const { return m_hasFocus; }
  void SetFocus(bool focus) { m_hasFocus = focus; }
  Menu* GetMenu() const { return m_menu; }
  void SetMenu(Menu* menu) { m_menu = menu; }
  UIElement* GetNext() const { return m_next; }
  UIElement* GetPrevious() const { return m_previous; }
  void SetNext(UIElement* next) { m_next = next; }
  void SetPrevious(UIElement* previous) { m_previous = previous; }
  const Vec2& GetLayoutPosition() const { return m_layoutPosition; }
  void SetLayoutPosition(const Vec2& position) { m_layoutPosition = position; }
  // The menu's origin plus the layout position: where the element stands.
  Vec2 GetPlace() const;

  Transform* GetOwnerTransform() const;
  Sprite* GetOwnerSprite() const;
  Text* GetOwnerText() const;

  // Reflected members (element files name them without the "m_").
  AABB m_clickableArea;
  std::string m_elementName;

 protected:
  virtual void UpdateElement(float dt) = 0;
  static void PlayClickSound();
  static void SetTextAlpha(Text& text, float alpha);
  static AlphaTweenAction::Setter SpriteAlphaSetter(Sprite* sprite);
  static bool IsLeftMouseTriggered();
  static bool IsLeftMouseDown();

 private:
  UIElement* m_next = nullptr;
  UIElement* m_previous = nullptr;
  bool m_hasFocus = false;
  Menu* m_menu = nullptr;
  Vec2 m_layoutPosition;
  bool m_wasHovered = false;
};

}  // namespace Tenvik

TENVIK_DECLARE_META(Tenvik::UIElement)
