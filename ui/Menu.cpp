/*
 * Keeps UI elements in a doubly linked list, lays them out as a column and moves one focus among
 * them. AddElement is the only way in: it computes the place, links the element and gives the
 * first one the focus. Focus changes come from the keys in Update or from an element that the
 * cursor has entered, and both go through FocusElement, which keeps the focused pointer, the focus
 * flags and the clickable sizes in step. Growth, fades and delayed activation are queued as
 * actions and advance only when Update is called.
 */
#include "ui/Menu.h"

#include <vector>

#include "engine/Engine.h"
#include "engine/FatalError.h"
#include "flow/Easing.h"
#include "flow/ParallelAction.h"
#include "flow/SerialAction.h"
#include "flow/TweenVec2Action.h"
#include "flow/WaitAction.h"
#include "graphics/Sprite.h"
#include "input/Input.h"
#include "input/KeyCode.h"
#include "objects/Factory.h"
#include "objects/GameObject.h"
#include "objects/Transform.h"
#include "ui/AlphaTweenAction.h"
#include "ui/SetMenuActiveAction.h"
#include "ui/UIElement.h"
#include "ui/UserInterface.h"

namespace Tenvik {

namespace {
const Vec2 kNormal(Menu::kNormalScale, Menu::kNormalScale);
const Vec2 kFocused(Menu::kFocusedScale, Menu::kFocusedScale);

// The components are held by their base type, so the cast finds any kind of element; the first one
// met is used.
UIElement* FindElementComponent(GameObject& object) {
  for (const auto& [typeName, component] : object.GetComponents())
    if (auto* element = dynamic_cast<UIElement*>(component)) return element;
  return nullptr;
}
}  // namespace

Menu::Menu(std::string name) : m_menuName(std::move(name)) {}

bool Menu::IsTopMenu() const { return g_userInterface && g_userInterface->GetTopMenu() == this; }

bool Menu::Holds(const UIElement* element) const {
  for (const UIElement* e = m_firstElement; e; e = e->GetNext())
    if (e == element) return true;
  return false;
}

// Adds up the elements already linked. With two sprites 200 high, each takes 200 * 0.25 + 45 = 95,
// so a third element is laid out at y = -190.
float Menu::NextLayoutHeight() const {
  float height = 0;
  for (const UIElement* e = m_firstElement; e; e = e->GetNext()) {
    const Sprite* sprite = e->GetOwnerSprite();
    height += sprite ? sprite->GetFrameSize().y * 0.25f : e->GetClickableArea().Height();
    height += kVerticalGap;
  }
  return height;
}

void Menu::AddElement(UIElement* element) {
  if (!element) return;
  if (Holds(element)) {
    // Linking it again would close the list into a ring.
    FatalError("This menu already has this element!");
    return;
  }
  // The menu and the layout position must be set before PlaceParts below, since parts are placed
  // from the two together. The height is taken before linking, so the element does not count
  // itself.
  element->SetMenu(this);
  element->SetLayoutPosition(Vec2(0, -NextLayoutHeight()));
  Transform* transform = element->GetOwnerTransform();
  if (transform) {
    transform->pos = m_offset + element->GetLayoutPosition();
    transform->scale = kNormal;
  }
  // An element added while the menu is not on top starts invisible and waits for a fade to show
  // it.
  element->SetAlpha(IsTopMenu() ? 1.0f : 0.0f);
  element->SetPrevious(m_lastElement);
  element->SetNext(nullptr);
  if (m_lastElement) m_lastElement->SetNext(element);
  else m_firstElement = element;
  m_lastElement = element;
  element->PlaceParts();
  if (element == m_firstElement) FocusElement(element, false);
}

void Menu::FocusElement(UIElement* element, bool withSound) {
  // Leaving early also keeps a menu of one element silent when up or down wraps onto that same
  // element.
  if (element == m_focused) return;
  if (withSound && g_userInterface) g_userInterface->PlayHoverSound();
  if (element) {
    if (Transform* transform = element->GetOwnerTransform()) {
      m_actions.Add(new TweenVec2Action(&transform->scale, kNormal, kFocused, kFadeSeconds,
                                        EaseElasticOut, false));
      // The clickable area takes its final size at once, while the drawn scale is still on its way
      // there.
      element->SetClickableScale(kFocused);
    }
  }
  if (m_focused) {
    if (Transform* transform = m_focused->GetOwnerTransform()) {
      m_actions.Add(new TweenVec2Action(&transform->scale, kFocused, kNormal, kFadeSeconds,
                                        EaseElasticOut, false));
      m_focused->SetClickableScale(kNormal);
    }
    m_focused->SetFocus(false);
  }
  if (element) element->SetFocus(true);
  // A null element leaves nothing focused, and the up and down keys then do nothing until an
  // element gets the focus.
  m_focused = element;
}

void Menu::Update(float dt) {
  if (IsTopMenu() && m_focused && g_input) {
    // Keys move the focus even before the menu takes activation.
    if (g_input->IsKeyTriggered(Key::Up)) {
      UIElement* previous = m_focused->GetPrevious();
      FocusElement(previous ? previous : m_lastElement, true);
    } else if (g_input->IsKeyTriggered(Key::Down)) {
      UIElement* next = m_focused->GetNext();
      FocusElement(next ? next : m_firstElement, true);
    }
  }
  // Outside the test above, so a menu that is no longer on top can still finish its fade out.
  m_actions.Update(dt);
}

void Menu::FadeMenu(float from, float to, float seconds, bool blocking) {
  std::vector<AlphaTweenAction::Setter> setters;
  // Each element adds its own setters, so separate parts such as arrows and check marks fade along
  // with the faces.
  for (UIElement* e = m_firstElement; e; e = e->GetNext()) e->CollectFadeTargets(setters);
  auto* fade = new ParallelAction(blocking);
  // The tween takes a change, not an end value: fading from 1 to 0 passes -1. The caller's
  // blocking flag applies to the group, not to the single tweens.
  for (auto& setter : setters) fade->Add(new AlphaTweenAction(std::move(setter), from, to - from, seconds, false));
  m_actions.Add(fade);
}

void Menu::ActivateAfterFade() {
  auto* activation = new SerialAction(false);
  // The wait is always kFadeSeconds, whatever time was given to FadeMenu. It blocks, so that the
  // activation behind it in the sequence has to wait.
  activation->Add(new WaitAction(kFadeSeconds, true));
  activation->Add(new SetMenuActiveAction(this, true, true));
  m_actions.Add(activation);
}

UIElement* Menu::AddElementFromFile(const std::string& directory, const std::string& file) {
  if (!g_factory || !g_engine) return nullptr;
  const std::string path = g_engine->GetResourceDirectory(directory).fullPath + file;
  // The Factory reports a file it cannot read, naming it.
  GameObject* object = g_factory->CreateAndInitialize(path);
  if (!object) return nullptr;
  UIElement* element = FindElementComponent(*object);
  if (!element) {
    FatalError("The menu element file \"" + path +
               "\" holds no Button, CheckBox, HorizontalList or Slider component.");
    // The menu has no use for an object without an element, so it is destroyed rather than left in
    // the game.
    g_factory->DestroyObject(object);
    return nullptr;
  }
  AddElement(element);
  return element;
}

}  // namespace Tenvik
