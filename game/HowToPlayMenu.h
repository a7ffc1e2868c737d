#pragma once
#include "game/PictureMenu.h"

namespace Tenvik {

// The controls of the game, on a picture over the scene.
class HowToPlayMenu : public PictureMenu {
 public:
  HowToPlayMenu();
};

}  // namespace Tenvik
