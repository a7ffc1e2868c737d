#pragma once
#include "ui/Menu.h"

namespace Tenvik {

// Three texture qualities and a back button. No menu leads here and the qualities change
// nothing, but the menu exists.
class TextureQualityMenu : public Menu {
 public:
  TextureQualityMenu();
};

}  // namespace Tenvik
