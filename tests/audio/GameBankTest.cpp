/*
 * Checks that the game's own sound bank holds the sounds the game asks for. The fixture starts the
 * sound manager on an engine whose Sounds directory is a temporary folder; each test then points
 * that directory at the real resources and loads the bank. One test compares the bank with fixed
 * lists of names, the other with the music names it finds in the scene files. Message boxes raised
 * on the way are collected by the fixture's recorder, and the first test turns them into failures.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "audio/SoundManager.h"
#include "tests/audio/AudioFixture.h"

namespace Tenvik::Testing {
namespace {

// Every name the game plays, by what plays it.
const std::vector<std::string> kRequiredNames = {"menu_hover_button",
                                                 "menu_click_button",
                                                 "menu_back_button",
                                                 "pause_menu_open",
                                                 "torch_ignite",
                                                 "torch_lit",
                                                 "death_by_crab_1",
                                                 "death_by_crab_2",
                                                 "death_by_crab_3",
                                                 "death_by_urchin_1",
                                                 "death_by_urchin_2",
                                                 "death_by_urchin_3",
                                                 "death_by_fall",
                                                 "death_by_debris",
                                                 "death_by_crumbling_rubble",
                                                 "water_collect_drop_1",
                                                 "water_collect_drop_2",
                                                 "water_collect_drop_3",
                                                 "water_collect_bubbling",
                                                 "water_collect_magical",
                                                 "water_collect_godly",
                                                 "water_throw_initial",
                                                 "water_throw_loop",
                                                 "water_submerge_splash",
                                                 "water_whirlpool",
                                                 "water_explosion",
                                                 "water_downpour",
                                                 "water_choir",
                                                 "dial_1",
                                                 "dial_2",
                                                 "dial_3",
                                                 "dial_4",
                                                 "dial_5",
                                                 "dial_6",
                                                 "door_open",
                                                 "dirt_destroyed_1",
                                                 "dirt_destroyed_2",
                                                 "dirt_destroyed_3",
                                                 "dirt_destroyed_4",
                                                 "footstep_left_1",
                                                 "footstep_left_2",
                                                 "footstep_left_3",
                                                 "footstep_right_1",
                                                 "footstep_right_2",
                                                 "footstep_right_3",
                                                 "jump_start",
                                                 "jump_landing",
                                                 "crab_pinch",
                                                 "turtle_1",
                                                 "turtle_2",
                                                 "jellyfish_boing",
                                                 "jellyfish_swim",
                                                 "bounce_1",
                                                 "bounce_2",
                                                 "earthquake_rumble",
                                                 "earthquake_cracking",
                                                 "earthquake_break",
                                                 "altar_bridge_crack",
                                                 "altar_wall_crack",
                                                 "quake_ambience",
                                                 "star_1",
                                                 "star_2",
                                                 "star_3",
                                                 "music_credits_theme"};

// Sounds the scenes name: music themes, the dynamic ambiences and the altar's hum.
const std::vector<std::string> kSceneNames = {"music_menu_theme",
                                              "music_level_theme_shore",
                                              "music_level_theme_depths",
                                              "music_level_theme_chase",
                                              "rumble_1",
                                              "rumble_2",
                                              "ambience_waves",
                                              "ambience_cave",
                                              "sound_played_when_visible"};

class GameBankTest : public AudioFixture {
 protected:
  // The manager has to be added before Start, because Start initialises the engine with the
  // systems it has by then.
  void SetUp() override {
    AudioFixture::SetUp();
    AddSoundManager();
    Start();
  }
};

TEST_F(GameBankTest, TheGamesBankHasEverySoundAndEveryFileDecodes) {
  // The directory is replaced through the reference this returns, and that has to happen before
  // the load, which would otherwise look in the test's own folder.
  m_engine->GetResourceDirectory("Sounds") = ResourcePath(SourceDir() + "\\Resources\\Sounds\\");
  m_soundManager->LoadSoundBank();
  // The test decodes nothing itself: the part of its name about decoding rests on the boxes
  // recorded during the load, whose text becomes the failure message.
  for (const auto& box : m_boxes.Boxes()) ADD_FAILURE() << box.text;
  // Pins the length of the list, so a name lost or added in an edit is noticed; change the number
  // together with the list.
  EXPECT_EQ(kRequiredNames.size(), 64u);
  for (const std::string& name : kRequiredNames)
    EXPECT_TRUE(m_soundManager->IsInBank(name)) << name;
  for (const std::string& name : kSceneNames) EXPECT_TRUE(m_soundManager->IsInBank(name)) << name;
  // These four are in kSceneNames as well, but being in the bank is not enough for them: each also
  // needs a dynamic group of its name.
  for (const char* dynamic : {"rumble_1", "rumble_2", "ambience_waves", "ambience_cave"})
    EXPECT_FALSE(m_soundManager->GetDynamicGroup(dynamic).IsNull()) << dynamic;
  // Looks again because the group lookups above ran after the first pass over the boxes.
  EXPECT_TRUE(m_boxes.Boxes().empty()) << "a dynamic ambience is missing";
}

// Music named by the scenes' BackgroundMusic components, whatever the scene.
TEST_F(GameBankTest, EveryTrackTheScenesAskForIsInTheBank) {
  m_engine->GetResourceDirectory("Sounds") = ResourcePath(SourceDir() + "\\Resources\\Sounds\\");
  m_soundManager->LoadSoundBank();
  // Matches the element only in this exact spelling; group 1 is the text up to the next '<'. A
  // name written with other spacing or attributes would be neither checked nor counted.
  const std::regex musicName(R"(<string name="musicName">([^<]*)</string>)");
  int asked = 0;
  // Goes through the folder itself, not its subfolders, and reads each entry whatever its
  // extension.
  for (const auto& file : std::filesystem::directory_iterator(SourceDir() + "/Resources/Scenes")) {
    // Needs a named string: the regex iterators point into it, and the matches refer to it
    // throughout the inner loop.
    const std::string text = ReadFile(file.path().string());
    for (std::sregex_iterator it(text.begin(), text.end(), musicName), end; it != end; ++it) {
      // Counts mentions, not distinct tracks: two scenes with the same theme add 2.
      ++asked;
      EXPECT_TRUE(m_soundManager->IsInBank((*it)[1])) << file.path() << ": " << (*it)[1];
    }
  }
  // Without this lower bound the test would pass when the pattern matched nothing, for example
  // after a change to the scene format.
  EXPECT_GE(asked, 14) << "the main menu and the levels have music";
}

}  // namespace
}  // namespace Tenvik::Testing
