#pragma once
#include <array>
#include <string>

namespace Tenvik {

class Factory;
class GameStateManager;

// The scenes in the order of play: two splash screens, the main menu, the fourteen levels.
inline constexpr std::array<const char*, 17> kStorySceneNames = {
    "StrathelSplash", "GameSplash",    "MainMenu",     "01_Above",       "02_Falling",
    "03_TurtleIntro", "04_TurtlePits", "06_StoryKid",  "07_Crabs",       "08_Urchins",
    "10_StoryGod",    "11_Sharks",     "12_Jellyfish", "13_CrabChase",   "14_AltarRoom",
    "15_FootEscape",  "16_SharkEscape"};

// The object groups the game uses besides the Factory's own "default".
inline constexpr std::array<const char*, 8> kObjectGroupNames = {
    "background", "fluid", "tiles", "world_geometry", "hud", "ui", "fluid_crabs", "cursor"};

void CreateObjectGroups(Factory& factory);
// One scene per name, appended in the order of play.
void RegisterStoryScenes(GameStateManager& manager);
// Makes the named scene the first one entered. False (with a fatal error listing the scenes)
// when no scene has that name.
bool StartAtScene(GameStateManager& manager, const std::string& name);

}  // namespace Tenvik
