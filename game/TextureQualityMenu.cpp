/*
 * Builds a menu of four buttons from XML element files and registers it with the user interface,
 * if one exists by then.
 */
#include "game/TextureQualityMenu.h"

#include "game/MenuNames.h"
#include "ui/UserInterface.h"

namespace Tenvik {

TextureQualityMenu::TextureQualityMenu() : Menu(MenuName::kTextureQuality) {
  for (const char* file : {"button_texture_quality_high.xml", "button_texture_quality_medium.xml",
                           "button_texture_quality_low.xml", "button_back.xml"})
    AddElementFromFile("Buttons", file);
  if (g_userInterface) g_userInterface->RegisterMenu(this);
}

}  // namespace Tenvik
