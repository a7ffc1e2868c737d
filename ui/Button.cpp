/*
 * Shows a button's state by sprite frame and turns an activation into one of three outcomes. Each
 * update picks the frame from the focus and from whether activation is held, then hands an
 * activation on to be treated by kind. A plain button sends its own name. A destructive one only
 * pushes its menu, by name, and the yes button sends the destructive button's name in its stead. A
 * button that none of the setters has touched acts as plain.
 */
#include "ui/Button.h"

#include "engine/Engine.h"
#include "engine/FatalError.h"
#include "graphics/Sprite.h"
#include "engine/Member.h"
#include "engine/MetaNotPrimitive.h"
#include "ui/ButtonPressed.h"
#include "ui/Menu.h"
#include "ui/UserInterface.h"

TENVIK_DEFINE_META(Tenvik::Button, "Tenvik::Button")

namespace Tenvik {

namespace {
constexpr int kNormalFrame = 0;
constexpr int kFocusedFrame = 1;
constexpr int kPressedFrame = 2;
}  // namespace

Button::Button() : UIElement("Button", "NULL", 0, 0) {}

Button& Button::operator=(const Button& other) {
  // The kind, the answer and the linked menu or button are not copied; the target keeps the role
  // it had.
  UIElement::operator=(other);
  return *this;
}

bool Button::Initialize() {
  m_sprite = GetOwnerSprite();
  return true;
}

void Button::SetDestructive(Menu* confirmationMenu) {
  m_kind = kDestructive;
  m_confirmationMenu = confirmationMenu;
}

void Button::SetConfirmYes(Button* confirmedButton) {
  m_kind = kConfirmation;
  m_answer = kYes;
  m_confirmedButton = confirmedButton;
}

void Button::SetConfirmNo() {
  m_kind = kConfirmation;
  m_answer = kNo;
}

void Button::UpdateElement(float /*dt*/) {
  // Enter counts for any element that asks, so the focus test must come first; without it one key
  // press would activate every button of the active menu.
  if (!HasFocus()) {
    if (m_sprite) m_sprite->SetCurrentFrame(kNormalFrame);
    return;
  }
  if (m_sprite) m_sprite->SetCurrentFrame(IsActivationHeld() ? kPressedFrame : kFocusedFrame);
  if (WasActivated()) Activate();
}

void Button::Activate() {
  PlayClickSound();
  switch (m_kind) {
    case kPlain: {
      ButtonPressed pressed(m_elementName);
      if (g_engine) g_engine->SendSystemMessage(pressed);
      OnPressed();
      break;
    }
    case kDestructive:
      // The action is announced only once its confirmation menu says yes.
      FatalErrorIf(!m_confirmationMenu,
                   "This destructive action button has no assigned confirmation menu!");
      if (m_confirmationMenu && g_userInterface)
        g_userInterface->PushMenu(m_confirmationMenu->GetName());
      break;
    case kConfirmation:
      AnswerConfirmation();
      break;
    default:
      break;
  }
}

// No and unassigned answers send nothing and go straight on to the pop. For yes, it is the
// confirmed button's OnPressed that runs, not this button's own.
void Button::AnswerConfirmation() {
  if (m_answer == kUnassigned) {
    FatalError("This confirmation button's type is unassigned, this should be impossible");
  } else if (m_answer == kYes) {
    FatalErrorIf(!m_confirmedButton, "There is no button associated with this confirmation menu!");
    if (m_confirmedButton) {
      ButtonPressed pressed(m_confirmedButton->GetElementName());
      if (g_engine) g_engine->SendSystemMessage(pressed);
      m_confirmedButton->OnPressed();
    }
  }
  if (g_userInterface) g_userInterface->PopMenu();
}

void RegisterButtonMembers() {
  MetaType* meta = MetaTypeOf<Button>();
  TENVIK_MEMBER(meta, Button, m_clickableArea);
  TENVIK_MEMBER(meta, Button, m_elementName);
  SetCreator<Button>(meta, true);
}

}  // namespace Tenvik
