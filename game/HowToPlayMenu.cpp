#include "game/HowToPlayMenu.h"

#include "game/MenuNames.h"

namespace Tenvik {

HowToPlayMenu::HowToPlayMenu() : PictureMenu(MenuName::kHowToPlay, Vec2(0, -320), "howToPlay.xml", true) {}

}  // namespace Tenvik
