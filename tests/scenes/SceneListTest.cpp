/*
 * Checks the order of the story's scenes, how the manager moves between them, and which level is
 * saved to and continued from config.ini. The fixture registers the full list, a test picks its
 * start scene before the first frame, and a transition is then run to its end with a fixed number
 * of frames. Scenes without a file still finish loading, so names, opacity and the saved level can
 * be tested without level data.
 */
#include <gtest/gtest.h>

#include "engine/IniFile.h"
#include "flow/NextSceneNoTween.h"
#include "game/StoryScenes.h"
#include "tests/scenes/SceneFixture.h"

namespace Tenvik::Testing {
namespace {

// The game's seventeen scenes, mostly without files (they load empty).
class SceneListTest : public SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    RegisterStoryScenes(*manager);
  }
  // Works once per test, before any frame has run, because SetStartScene refuses after the first
  // update.
  void StartAt(const std::string& name) {
    ASSERT_TRUE(manager->SetStartScene(name));
    ASSERT_TRUE(FramesUntilLoaded());
    ASSERT_EQ(CurrentScene(), name);
  }
  // Enough frames for the fade, the switch and the load to be over.
  void RunTransition() { Frames(200); }
};

TEST_F(SceneListTest, ScenesAreRegisteredInTheOrderOfPlay) {
  const auto& states = manager->GetStateMachine()->GetStates();
  // Has to stop on a wrong count, because the loop indexes kStorySceneNames by position.
  ASSERT_EQ(states.size(), 17u);
  for (size_t i = 0; i < states.size(); ++i) EXPECT_EQ(states[i]->GetName(), kStorySceneNames[i]);
  EXPECT_EQ(CurrentScene(), "StrathelSplash");
}

TEST_F(SceneListTest, GoToNextSceneFromTheLastSceneDoesNothing) {
  StartAt("16_SharkEscape");
  // At the end of the list the manager returns this text in place of a scene name.
  EXPECT_EQ(manager->GetNextSceneName(), "sorry, no next scene");
  manager->GoToNextScene();
  EXPECT_FALSE(manager->IsTransitioning());
  RunTransition();
  EXPECT_EQ(CurrentScene(), "16_SharkEscape");
  EXPECT_EQ(manager->GetSceneOpacity(), 1.0f);
  EXPECT_EQ(SavedLevel(), "");
}

TEST_F(SceneListTest, NewGameFromTheMainMenuStartsTheFirstLevel) {
  StartAt("MainMenu");
  manager->GoToNextScene();
  EXPECT_TRUE(manager->IsTransitioning());
  // The level is saved as soon as the move is requested, before the transition has run.
  EXPECT_EQ(SavedLevel(), "01_Above");
  RunTransition();
  EXPECT_EQ(CurrentScene(), "01_Above");
}

TEST_F(SceneListTest, NextSceneWithoutAFadeSwitchesInTheFollowingFrame) {
  StartAt("StrathelSplash");
  NextSceneNoTween action(true);
  // The update finishes the action but only asks for the switch; the next Frame() carries it out.
  action.Update(0.016f);
  EXPECT_TRUE(action.IsFinished());
  Frame();
  EXPECT_EQ(CurrentScene(), "GameSplash");
  EXPECT_EQ(manager->GetSceneOpacity(), 1.0f);
}

TEST_F(SceneListTest, NextSceneWithoutAFadeFromTheLastSceneChangesNothing) {
  StartAt("16_SharkEscape");
  NextSceneNoTween action(true);
  action.Update(0.016f);
  Frames(3);
  EXPECT_EQ(CurrentScene(), "16_SharkEscape");
}

struct SaveCase {
  const char* scene;
  bool saved;
};

void PrintTo(const SaveCase& save, std::ostream* out) { *out << save.scene; }

class SavedLevelTest : public SceneListTest, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(SavedLevelTest, OnlyLevelNamesAreSaved) {
  // An earlier save, so that a wrongly saved menu name would show as an overwritten value.
  IniFile(SavePath()).SetString("Game", "currentLevel", "07_Crabs");
  manager->SwitchToScene(GetParam().scene);
  EXPECT_EQ(SavedLevel(), GetParam().saved ? GetParam().scene : "07_Crabs");
}

// The name alone decides: "NotAScene" is saved although no such scene is registered, while
// "MainMenu" leaves "07_Crabs" in place.
INSTANTIATE_TEST_SUITE_P(Names, SavedLevelTest,
                         ::testing::Values(SaveCase{"MainMenu", false},
                                           SaveCase{"GameSplash", false},
                                           SaveCase{"StrathelSplash", false},
                                           SaveCase{"14_AltarRoom", true},
                                           SaveCase{"NotAScene", true}));

struct LoadCase {
  const char* configText;  // null: no config.ini at all
  const char* expected;
};

void PrintTo(const LoadCase& load, std::ostream* out) { *out << load.expected; }

class LoadSavedSceneTest : public SceneListTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(LoadSavedSceneTest, ContinuesAtTheSavedLevelOrTheFirstOne) {
  StartAt("MainMenu");
  // Written after the start scene has loaded and just before LoadSavedScene reads it.
  if (GetParam().configText) dir.Write("Saves/config.ini", GetParam().configText);
  manager->LoadSavedScene();
  RunTransition();
  EXPECT_EQ(CurrentScene(), GetParam().expected);
}

// No file and a file without a Game section both lead to the first level. The last case has
// Windows line ends, which must not become part of the level name.
INSTANTIATE_TEST_SUITE_P(
    Configs, LoadSavedSceneTest,
    ::testing::Values(LoadCase{nullptr, "01_Above"},
                      LoadCase{"[Resolution]\nwidth=320\n", "01_Above"},
                      LoadCase{"[Game]\r\ncurrentLevel=14_AltarRoom\r\n", "14_AltarRoom"}));

TEST_F(SceneListTest, AnUnknownStartSceneIsReportedAndTheFirstSceneStays) {
  EXPECT_FALSE(StartAtScene(*manager, "99_Nowhere"));
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_NE(boxes.Boxes()[0].text.find("\"99_Nowhere\""), std::string::npos);
  // The message also lists valid names; the story's last scene stands for that list.
  EXPECT_NE(boxes.Boxes()[0].text.find("16_SharkEscape"), std::string::npos);
  EXPECT_EQ(CurrentScene(), "StrathelSplash");
}

TEST_F(SceneListTest, TheStartSceneCanOnlyBeChosenBeforeTheFirstUpdate) {
  StartAt("08_Urchins");
  EXPECT_FALSE(manager->SetStartScene("MainMenu"));
  manager->GoToNextScene();  // "next" follows the start scene
  RunTransition();
  // The list has no scene numbered 09, so 10 follows 08.
  EXPECT_EQ(CurrentScene(), "10_StoryGod");
}

}  // namespace
}  // namespace Tenvik::Testing
