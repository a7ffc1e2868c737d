#pragma once
#include <string>

namespace Tenvik {

class UIElement;

// Makes the button destructive: it opens a new menu of that name, holding a yes button that
// carries out the button's action and a no button. The menu is registered with the user
// interface. Nothing happens for a missing or non-button element.
void AddConfirmationMenu(const std::string& name, UIElement* destructiveButton);

}  // namespace Tenvik
