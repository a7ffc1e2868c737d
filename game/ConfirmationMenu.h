#pragma once
#include <string>

#include "game/PictureMenu.h"

namespace Tenvik {

class UIElement;

// Asks whether a destructive button's action should go ahead: its question over a yes button
// that carries out the action and a no button. Either answer closes the menu.
class ConfirmationMenu : public PictureMenu {
 public:
  // Makes the button destructive, opening this menu; the question comes from the "Archetypes"
  // directory's file. Registers itself. A missing or non-button element leaves the yes button
  // confirming nothing.
  ConfirmationMenu(const std::string& name, const std::string& questionFile, UIElement* destructiveButton);
};

}  // namespace Tenvik
