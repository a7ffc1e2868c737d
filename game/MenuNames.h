/*
 * Gives the menus' string names one shared spelling, so that the code registering a menu and the
 * code pushing it cannot drift apart.
 */
#pragma once

namespace Tenvik::MenuName {

// The names the game's menus are registered and pushed under.
constexpr const char* kMain = "main_menu";
constexpr const char* kPause = "pause_menu";
constexpr const char* kOptions = "options_menu";
constexpr const char* kHowToPlay = "how to play menu";
constexpr const char* kTextureQuality = "texture_quality_menu";
constexpr const char* kResolution = "resolution_menu";
constexpr const char* kCredits = "credits_menu";
constexpr const char* kQuitGameConfirmation = "quit_game_confirmation_menu";
constexpr const char* kPauseRestartConfirmation = "pauseMenu_restart_level_confirm_menu";
constexpr const char* kPauseQuitToMainConfirmation = "pauseMenu_quit_to_main_menu_confirm_menu";
// The pause menu's quit button has its own confirmation, apart from kQuitGameConfirmation, though
// both are built from confirm_quit_game.xml.
constexpr const char* kPauseQuitGameConfirmation = "pauseMenu_quit_game_confirm_menu";

}  // namespace Tenvik::MenuName
