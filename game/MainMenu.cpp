/*
 * Builds the title screen's buttons from their files, registers the menu and attaches a
 * confirmation to the quit button. Gaining focus fades the title in and losing it fades the title
 * out, through tweens in the menu's own action list.
 */
#include "game/MainMenu.h"

#include "game/ConfirmationMenu.h"
#include "game/MenuNames.h"
#include "graphics/Sprite.h"
#include "objects/Factory.h"
#include "ui/AlphaTweenAction.h"
#include "ui/UserInterface.h"

namespace Tenvik {

MainMenu::MainMenu() : Menu(MenuName::kMain) {
  m_offset = Vec2(360, 220);
  for (const char* file : {"button_new_game.xml", "button_load_game.xml", "button_how_to_play.xml",
                           "button_options.xml", "button_credits.xml"})
    AddElementFromFile("Buttons", file);
  // Kept apart from the loop because the confirmation below needs this button's element.
  UIElement* quit = AddElementFromFile("Buttons", "button_quit_game.xml");
  if (g_userInterface) g_userInterface->RegisterMenu(this);
  new ConfirmationMenu(MenuName::kQuitGameConfirmation, "confirm_quit_game.xml", quit);
}

void MainMenu::OnEnterFocus() { FadeLogo(0, 1); }

void MainMenu::OnExitFocus() { FadeLogo(1, 0); }

void MainMenu::FadeLogo(float from, float to) {
  GameObject* logo = g_factory ? g_factory->FindObject("game_logo") : nullptr;
  // The title outlives the main-menu scene ("ui"), so the fade never outlives it.
  Sprite* sprite = logo && !logo->IsDestroyed() ? logo->GetComponent<Sprite>("Sprite") : nullptr;
  // The tween takes a start and a change, not an end: fading out from 1 to 0 passes 1 and -1.
  if (sprite)
    GetActions().Add(new AlphaTweenAction([sprite](float alpha) { sprite->SetAlpha(alpha); }, from,
                                          to - from, kFadeSeconds, false));
}

}  // namespace Tenvik
