#pragma once
#include "ui/Menu.h"

namespace Tenvik {

// Resolution, full screen, vsync and mute. The full-screen and vsync boxes show the display's
// state when the menu is built; mute starts as its file says.
class OptionsMenu : public Menu {
 public:
  OptionsMenu();
};

}  // namespace Tenvik
