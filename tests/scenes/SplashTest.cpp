/*
 * Plays the splash screens frame by frame and checks their logos, the order of scenes and whether
 * a fading transition was used. SplashTest runs the game's own scenes and feeds keys straight into
 * an Input system, while SplashFileTest writes small scene files to follow the objects of a single
 * splash. RunUntil drives most of it, adding to the scenes seen and the transitions started, which
 * the tests compare at the end.
 */
#include <gtest/gtest.h>

#include "game/MorvaneSetup.h"
#include "game/StoryScenes.h"
#include "graphics/Sprite.h"
#include "input/Input.h"
#include "tests/scenes/SceneFixture.h"

namespace Tenvik::Testing {
namespace {

constexpr int kSpace = 57;

// The splash screens as the game plays them, with the keyboard fed by hand.
class SplashTest : public SceneFixture {
 protected:
  bool UsesGameResources() const override { return true; }
  void SetUp() override {
    SceneFixture::SetUp();
    input = new Input();
    engine->AddSystem(input);
    MorvaneSetup().RegisterTypes();
    RegisterStoryScenes(*manager);
  }
  // Runs frames until the scene changes; the scenes seen, in order, and how many transitions
  // started on the way.
  void RunUntil(const std::string& scene, int maxFrames) {
    // Running out of frames isn't reported, so callers must check where they ended up. Scenes are
    // noted after a frame, and repeats in a row are stored once.
    for (int i = 0; i < maxFrames && CurrentScene() != scene; ++i) {
      // Sampled before the frame so that only the change from idle to transitioning counts; a
      // transition lasting many frames adds one.
      bool wasTransitioning = manager->IsTransitioning();
      Frame();
      if (manager->IsTransitioning() && !wasTransitioning) ++transitions;
      if (seen.empty() || seen.back() != CurrentScene()) seen.push_back(CurrentScene());
    }
  }
  float LogoAlpha(const std::string& name) {
    GameObject* logo = Find(name);
    // Minus one marks a missing logo, which a fully transparent one at 0 would otherwise resemble.
    return logo ? logo->GetComponent<Sprite>("Sprite")->GetColor().a : -1.0f;
  }

  Input* input = nullptr;
  std::vector<std::string> seen;
  int transitions = 0;
};

TEST_F(SplashTest, BothSplashesFadeTheirLogosAndLeadToTheMainMenuWithoutATransition) {
  ASSERT_TRUE(FramesUntilLoaded());
  EXPECT_EQ(LogoAlpha("strathelLogo"), 0.0f);
  // At 0.016 s a frame, 31 frames give 0.496 s and 32 give 0.512 s, just past the fade.
  Frames(32);  // the fade-in is 0.5 s
  EXPECT_EQ(LogoAlpha("strathelLogo"), 1.0f);
  RunUntil("MainMenu", 1000);
  EXPECT_EQ(seen, (std::vector<std::string>{"StrathelSplash", "GameSplash", "MainMenu"}));
  EXPECT_EQ(transitions, 0);
  EXPECT_EQ(manager->GetSceneOpacity(), 1.0f);
  EXPECT_EQ(Find("team_logo"), nullptr);  // it went with its scene
  EXPECT_EQ(SavedLevel(), "");
}

TEST_F(SplashTest, HoldingSpaceOnTheFirstSplashMakesOneTransitionToTheMainMenu) {
  ASSERT_TRUE(FramesUntilLoaded());
  Frames(5);
  input->OnKey(kSpace, true);
  // Space stays down for all ten frames, so a key that retriggered while held would push the count
  // above one. RunUntil continues the same count.
  for (int i = 0; i < 10; ++i) {
    bool wasTransitioning = manager->IsTransitioning();
    Frame();
    if (manager->IsTransitioning() && !wasTransitioning) ++transitions;
  }
  input->OnKey(kSpace, false);
  // The logo is already gone here although the first splash is still the current scene, as the
  // list of seen scenes shows below.
  EXPECT_EQ(Find("strathelLogo"), nullptr);
  RunUntil("MainMenu", 400);
  EXPECT_EQ(transitions, 1);
  EXPECT_EQ(seen, (std::vector<std::string>{"StrathelSplash", "MainMenu"}));
  EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(SplashTest, SkippingTheSecondSplashGoesStraightOn) {
  ASSERT_TRUE(manager->SetStartScene("GameSplash"));
  ASSERT_TRUE(FramesUntilLoaded());
  ASSERT_NE(Find("team_logo"), nullptr);
  Frames(3);
  input->OnKey(kSpace, true);
  // Ten frames are far too few for a fade-out of 94, so arriving in time means the switch was
  // direct.
  RunUntil("MainMenu", 10);
  EXPECT_EQ(CurrentScene(), "MainMenu");
  EXPECT_EQ(transitions, 0);
  input->OnKey(kSpace, false);
  Frames(2);
  EXPECT_EQ(Find("team_logo"), nullptr);
}

// A splash scene of a file of its own: more scene components after the script, and objects.
class SplashFileTest : public SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    engine->AddResourceDirectory("Archetypes", "Resources\\Objects\\Archetypes\\");
    MorvaneSetup().RegisterTypes();
  }
};

TEST_F(SplashFileTest, TheTeamLogoIsMadeAfterTheLoadAndDiesWithItsScene) {
  std::vector<std::string> objects;
  for (int i = 0; i < 6; ++i)
    objects.push_back(ObjectXml("thing" + std::to_string(i), "default", "<SceneTestProbe/>"));
  // Three scene components are written, matching the count checked after the load; the logo isn't
  // among the six objects in the file.
  WriteScene("GameSplash",
             SceneXml("<GameSplashLogic/><SceneTestProbe/><SceneTestListener/>", objects));
  WriteScene("MainMenu", SceneXml(""));
  AddScenes({"GameSplash", "MainMenu"});
  ASSERT_TRUE(FramesUntilLoaded());
  auto* scene = static_cast<Scene*>(manager->GetCurrentState());
  EXPECT_EQ(scene->GetComponents().size(), 3u);
  EXPECT_EQ(ObjectCount(), 7);  // six from the file, and the logo
  GameObject* logo = Find("team_logo");
  ASSERT_NE(logo, nullptr);
  EXPECT_TRUE(logo->IsInitialized());
  EXPECT_EQ(logo->GetComponent<Sprite>("Sprite")->GetTexture(), "teamLogo");
  Frames(250);  // the logo's whole sequence, then the switch
  EXPECT_EQ(CurrentScene(), "MainMenu");
  EXPECT_EQ(Find("team_logo"), nullptr);
  // The menu scene was written without objects, so zero means that all seven of the splash's
  // objects went.
  EXPECT_EQ(ObjectCount(), 0);
  EXPECT_TRUE(boxes.Boxes().empty());
}

}  // namespace
}  // namespace Tenvik::Testing
