/*
 * Builds the credits picture with its back button, then registers the finished menu with the user
 * interface.
 */
#include "game/CreditsMenu.h"

#include "game/MenuNames.h"
#include "ui/UserInterface.h"

namespace Tenvik {

CreditsMenu::CreditsMenu() : PictureMenu(MenuName::kCredits, "credits.xml", false) {
  m_offset = Vec2(0, -340);
  AddElementFromFile("Buttons", "button_back.xml");
  if (g_userInterface) g_userInterface->RegisterMenu(this);
}

}  // namespace Tenvik
