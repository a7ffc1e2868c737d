#include <gtest/gtest.h>

#include "game/MorvaneSetup.h"
#include "game/StoryScenes.h"
#include "tests/scenes/SceneFixture.h"

namespace Tenvik::Testing {
namespace {

// The game's own scene files, read from the Resources tree as the game reads them.
class GameScenesTest : public SceneFixture {
 protected:
  bool UsesGameResources() const override { return true; }
  void SetUp() override {
    SceneFixture::SetUp();
    MorvaneSetup().RegisterTypes();
    RegisterStoryScenes(*manager);
  }
};

class SceneFilesTest : public GameScenesTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(SceneFilesTest, LoadsWithoutProblems) {
  WarningRecorder warnings;
  const std::string scene = GetParam();
  ASSERT_TRUE(manager->SetStartScene(scene));
  ASSERT_TRUE(FramesUntilLoaded());
  for (const std::string& warning : warnings.Warnings())
    EXPECT_EQ(warning.find(scene + ".xml"), std::string::npos) << warning;
  EXPECT_TRUE(boxes.Boxes().empty());
  auto* loaded = static_cast<Scene*>(manager->GetCurrentState());
  EXPECT_TRUE(loaded->IsTakenOver());
  EXPECT_FALSE(loaded->GetComponents().empty() && ObjectCount() == 0) << "nothing to show";
  if (GameStateManager::IsLevel(scene)) {
    EXPECT_NE(loaded->GetComponent("TileMap"), nullptr);
    EXPECT_GT(ObjectCount("tiles"), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Story, SceneFilesTest, ::testing::ValuesIn(kStorySceneNames));

}  // namespace
}  // namespace Tenvik::Testing
