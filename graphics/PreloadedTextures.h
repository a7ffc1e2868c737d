#pragma once
#include <array>

namespace Tenvik {

// The textures the graphics system loads as it starts, before any scene: what the two splash
// screens, the loading screen and its dial, the main menu and its buttons and the cursor show,
// so that they appear at once. Every other texture loads when the main menu is first entered.
inline constexpr std::array<const char*, 32> kPreloadedTextures = {
    "strathel_logo", "teamLogo", "loading_screen", "fill_mechanism", "YesButton",
    "ToggleVSyncButton", "ToggleFullScreenButton", "TitleMenuBG", "TitleLogo", "StartButton",
    "ResumeGameButton", "RestartLevelButton", "ResolutionButton", "QuitToMenuButton",
    "QuitGameButton", "OptionsButton", "NoButton", "NewGameButton", "MuteButton", "MediumButton",
    "LowButton", "HowToPlay", "HighButton", "CreditsButton", "ContinueButton", "CheckButton",
    "BackButton", "ApplyButton", "LeftButton", "RightButton", "austere_ssi", "cursor"};

}  // namespace Tenvik
