/*
 * Builds the question menu with its yes and no buttons, ties yes to the destructive button and
 * makes that button open this menu.
 */
#include "game/ConfirmationMenu.h"

#include "ui/Button.h"
#include "ui/UserInterface.h"

namespace Tenvik {

ConfirmationMenu::ConfirmationMenu(const std::string& name, const std::string& questionFile,
                                   UIElement* destructiveButton)
    : PictureMenu(name, questionFile, true) {
  // The cast gives null for a null or non-button element, and the checks below skip it.
  auto* destructive = dynamic_cast<Button*>(destructiveButton);
  if (auto* yes = dynamic_cast<Button*>(AddElementFromFile("Buttons", "button_confirmation_yes.xml")))
    if (destructive) yes->SetConfirmYes(destructive);
  if (auto* no = dynamic_cast<Button*>(AddElementFromFile("Buttons", "button_confirmation_no.xml")))
    no->SetConfirmNo();
  if (destructive) destructive->SetDestructive(this);
  if (g_userInterface) g_userInterface->RegisterMenu(this);
}

}  // namespace Tenvik
