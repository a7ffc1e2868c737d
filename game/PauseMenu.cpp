/*
 * Builds the menu shown over a level and pauses the engine with it. The constructor loads the
 * buttons, registers the menu and gives restart and the two quit buttons a confirmation each.
 */
#include "game/PauseMenu.h"

#include "engine/Engine.h"
#include "game/ConfirmationMenu.h"
#include "game/MenuNames.h"
#include "ui/UserInterface.h"

namespace Tenvik {

PauseMenu::PauseMenu() : Menu(MenuName::kPause) {
  m_offset = Vec2(0, 300);
  AddElementFromFile("Buttons", "button_resume_game.xml");
  // This pointer and the two quit ones are kept for the confirmations made below.
  UIElement* restart = AddElementFromFile("Buttons", "button_restart_level.xml");
  AddElementFromFile("Buttons", "button_how_to_play.xml");
  AddElementFromFile("Buttons", "button_options.xml");
  AddElementFromFile("Buttons", "button_credits.xml");
  UIElement* quitToMain = AddElementFromFile("Buttons", "button_quit_to_main_menu.xml");
  UIElement* quitGame = AddElementFromFile("Buttons", "button_quit_game.xml");
  if (g_userInterface) g_userInterface->RegisterMenu(this);
  new ConfirmationMenu(MenuName::kPauseRestartConfirmation, "confirm_restart_level.xml", restart);
  new ConfirmationMenu(MenuName::kPauseQuitToMainConfirmation, "confirm_quit_to_main_menu.xml", quitToMain);
  new ConfirmationMenu(MenuName::kPauseQuitGameConfirmation, "confirm_quit_game.xml", quitGame);
}

// Pausing follows the stack and not the focus, so losing focus alone does not set the game running
// again.
void PauseMenu::OnEnterStack() {
  if (g_engine) g_engine->SetPaused(true);
}

void PauseMenu::OnExitStack() {
  if (g_engine) g_engine->SetPaused(false);
}

}  // namespace Tenvik
