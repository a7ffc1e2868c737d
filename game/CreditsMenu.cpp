#include "game/CreditsMenu.h"

#include "game/MenuNames.h"

namespace Tenvik {

CreditsMenu::CreditsMenu() : PictureMenu(MenuName::kCredits, Vec2(0, -340), "credits.xml", false) {}

}  // namespace Tenvik
