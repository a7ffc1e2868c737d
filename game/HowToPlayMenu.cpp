/*
 * Sets up a picture menu with a back button and registers it with the user interface, if there is
 * one.
 */
#include "game/HowToPlayMenu.h"

#include "game/MenuNames.h"
#include "ui/UserInterface.h"

namespace Tenvik {

HowToPlayMenu::HowToPlayMenu() : PictureMenu(MenuName::kHowToPlay, "howToPlay.xml", true) {
  m_offset = Vec2(0, -320);
  AddElementFromFile("Buttons", "button_back.xml");
  if (g_userInterface) g_userInterface->RegisterMenu(this);
}

}  // namespace Tenvik
