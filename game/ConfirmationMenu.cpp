#include "game/ConfirmationMenu.h"

#include "ui/Button.h"
#include "ui/Menu.h"
#include "ui/UserInterface.h"

namespace Tenvik {

void AddConfirmationMenu(const std::string& name, UIElement* destructiveButton) {
  auto* destructive = dynamic_cast<Button*>(destructiveButton);
  if (!destructive || !g_userInterface) return;
  auto* menu = new Menu(name);
  if (auto* yes = dynamic_cast<Button*>(menu->AddElementFromFile("Buttons", "button_confirmation_yes.xml")))
    yes->SetConfirmYes(destructive);
  if (auto* no = dynamic_cast<Button*>(menu->AddElementFromFile("Buttons", "button_confirmation_no.xml")))
    no->SetConfirmNo();
  destructive->SetDestructive(menu);
  g_userInterface->RegisterMenu(menu);
}

}  // namespace Tenvik
