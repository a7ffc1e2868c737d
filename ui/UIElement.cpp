/*
 * Supplies what the menu controls share: hover focus, activation tests, fading and access to the
 * owner's components. An update does its work only while the element's menu is both on top and
 * active; it first lets an arriving cursor take the focus, then calls the derived UpdateElement.
 * Derived classes ask there whether they were activated or are held. Components are looked up
 * afresh on each call and are null without an owner, so callers test them.
 */
#include "ui/UIElement.h"

#include "graphics/Sprite.h"
#include "graphics/Text.h"
#include "input/Input.h"
#include "input/KeyCode.h"
#include "objects/ComponentOwner.h"
#include "objects/Transform.h"
#include "ui/Menu.h"
#include "ui/UserInterface.h"

TENVIK_DEFINE_META(Tenvik::UIElement, "Tenvik::UIElement")

namespace Tenvik {

namespace {
constexpr int kLeftMouse = Input::kMouseCodeBase;
}

// The area is centred on the element: 200 by 50 gives (-100, -25) to (100, 25). The controls pass
// 0 by 0, which leaves it without extent until it is set.
UIElement::UIElement(const std::string& typeName, const std::string& elementName, float width,
                     float height)
    : Component(typeName),
      m_clickableArea(Vec2(-width / 2, -height / 2), Vec2(width / 2, height / 2)),
      m_elementName(elementName) {}

UIElement::UIElement(const UIElement& other)
    : Component(other), m_clickableArea(other.m_clickableArea), m_elementName(other.m_elementName) {}

// The menu, the layout position and the hover state are not copied, so an element assigned to
// stays in its own menu.
UIElement& UIElement::operator=(const UIElement& other) {
  Component::operator=(other);
  m_clickableArea = other.m_clickableArea;
  m_elementName = other.m_elementName;
  return *this;
}

void UIElement::Update(float dt) {
  if (!m_menu || !m_menu->IsTopMenu() || !m_menu->IsActive()) return;
  const bool hovered = IsMouseOver();
  // Only the cursor's arrival takes the focus; otherwise a resting mouse would win it back after
  // every key press. It happens before UpdateElement, so that a click in the same update finds the
  // element focused.
  if (hovered && !m_wasHovered) m_menu->FocusElement(this, true);
  UpdateElement(dt);
  m_wasHovered = hovered;
}

bool UIElement::IsMouseOver() const {
  const Transform* transform = GetOwnerTransform();
  if (!transform || !g_input) return false;
  // The stored area is relative to the transform, so it moves with the element.
  const AABB area(m_clickableArea.minimum + transform->pos, m_clickableArea.maximum + transform->pos);
  return area.Contains(g_input->GetCursorScreenSpace());
}

// Enter is not tied to this element, so callers check the focus first. A click counts only over
// the element.
bool UIElement::WasActivated() const {
  if (!g_input) return false;
  return g_input->IsKeyTriggered(Key::Enter) || (IsLeftMouseTriggered() && IsMouseOver());
}

bool UIElement::IsActivationHeld() const {
  if (!g_input) return false;
  return g_input->IsKeyDown(Key::Enter) || (IsLeftMouseDown() && IsMouseOver());
}

void UIElement::SetAlpha(float alpha) {
  if (Sprite* sprite = GetOwnerSprite()) sprite->SetAlpha(alpha);
  if (Text* text = GetOwnerText()) SetTextAlpha(*text, alpha);
}

void UIElement::SetTextAlpha(Text& text, float alpha) {
  // The colour is read and written back whole, so that red, green and blue stay as they were.
  Color color = text.GetColor();
  color.a = alpha;
  text.SetColor(color);
}

// Appends to the list without clearing it, so overriding classes call this first and then add
// their parts. The setters keep plain pointers to the sprite and the text, which must outlive the
// fade.
void UIElement::CollectFadeTargets(std::vector<AlphaTweenAction::Setter>& setters) {
  if (Sprite* sprite = GetOwnerSprite()) setters.push_back(SpriteAlphaSetter(sprite));
  if (Text* text = GetOwnerText()) setters.push_back([text](float alpha) { SetTextAlpha(*text, alpha); });
}

AlphaTweenAction::Setter UIElement::SpriteAlphaSetter(Sprite* sprite) {
  return [sprite](float alpha) { sprite->SetAlpha(alpha); };
}

void UIElement::SetClickableScale(const Vec2& scale) {
  const Sprite* sprite = GetOwnerSprite();
  if (!sprite) return;
  // A frame of 400 by 100 at scale 0.5 gives a half size of (100, 25). Without a sprite the area
  // stays as it was.
  const Vec2 half(sprite->GetFrameSize().x / 2 * scale.x, sprite->GetFrameSize().y / 2 * scale.y);
  m_clickableArea = AABB(-half, half);
}

// Without a menu the layout position stands alone, with no offset added.
Vec2 UIElement::GetPlace() const {
  return m_menu ? m_menu->GetOffset() + m_layoutPosition : m_layoutPosition;
}

Transform* UIElement::GetOwnerTransform() const {
  return m_owner ? m_owner->GetComponent<Transform>("Transform") : nullptr;
}

Sprite* UIElement::GetOwnerSprite() const {
  return m_owner ? m_owner->GetComponent<Sprite>("Sprite") : nullptr;
}

Text* UIElement::GetOwnerText() const {
  return m_owner ? m_owner->GetComponent<Text>("Text") : nullptr;
}

void UIElement::PlayClickSound() {
  if (g_userInterface) g_userInterface->PlayClickSound();
}

bool UIElement::IsLeftMouseTriggered() { return g_input && g_input->IsMouseTriggered(kLeftMouse); }

bool UIElement::IsLeftMouseDown() { return g_input && g_input->IsMouseDown(kLeftMouse); }

}  // namespace Tenvik
