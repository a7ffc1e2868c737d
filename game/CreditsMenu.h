#pragma once
#include "game/PictureMenu.h"

namespace Tenvik {

// Who made the game, on a picture over the scene.
class CreditsMenu : public PictureMenu {
 public:
  CreditsMenu();
};

}  // namespace Tenvik
