/*
 * Builds the options menu from its element files, copies the display's current state into two of
 * the check boxes and registers the menu.
 */
#include "game/OptionsMenu.h"

#include "game/MenuNames.h"
#include "graphics/Graphics.h"
#include "ui/CheckBox.h"
#include "ui/UserInterface.h"

namespace Tenvik {

OptionsMenu::OptionsMenu() : Menu(MenuName::kOptions) {
  m_offset = Vec2(0, 240);
  AddElementFromFile("Buttons", "button_resolution.xml");
  // The cast gives null when the element is missing or is no CheckBox, and the box is then simply
  // not set below.
  auto* fullscreen = dynamic_cast<CheckBox*>(AddElementFromFile("CheckBoxes", "toggle_fullscreen.xml"));
  auto* vsync = dynamic_cast<CheckBox*>(AddElementFromFile("CheckBoxes", "toggle_vsync.xml"));
  AddElementFromFile("CheckBoxes", "toggle_mute.xml");
  AddElementFromFile("Buttons", "button_back.xml");
  const GraphicsContext* context = g_graphics ? g_graphics->GetContext() : nullptr;
  if (context && fullscreen) fullscreen->SetChecked(context->IsFullscreen());
  if (context && vsync) vsync->SetChecked(context->IsVSync());
  if (g_userInterface) g_userInterface->RegisterMenu(this);
}

}  // namespace Tenvik
