/*
 * Fills a horizontal list with the display modes as text, selects the current one and registers
 * the menu.
 */
#include "game/ResolutionMenu.h"

#include <string>

#include "game/MenuNames.h"
#include "graphics/Graphics.h"
#include "ui/HorizontalList.h"
#include "ui/UserInterface.h"

namespace Tenvik {

ResolutionMenu::ResolutionMenu() : Menu(MenuName::kResolution) {
  m_list = dynamic_cast<HorizontalList*>(AddElementFromFile("HorizLists", "set_resolution.xml"));
  AddElementFromFile("Buttons", "button_apply_resolution.xml");
  AddElementFromFile("Buttons", "button_back.xml");
  if (m_list && g_graphics) {
    // Items are added in the order of the modes, one for each, which is what lets a list index
    // serve as a mode index.
    for (const DisplayMode& mode : g_graphics->GetDisplayModes())
      m_list->AddItem(std::to_string(mode.width) + " x " + std::to_string(mode.height));
    const unsigned int current = g_graphics->GetCurrentModeIndex();
    // With three items only 0 to 2 are accepted; a larger index leaves the list's own selection.
    if (current < m_list->GetItems().size()) m_list->SetIndex(static_cast<int>(current));
  }
  if (g_userInterface) g_userInterface->RegisterMenu(this);
}

int ResolutionMenu::GetSelectedIndex() const { return m_list ? m_list->GetIndex() : -1; }

}  // namespace Tenvik
