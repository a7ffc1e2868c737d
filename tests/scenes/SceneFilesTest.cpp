/*
 * Loads the game's own scene files through a real engine and checks the result. Each story scene
 * must load without a message box or a warning about its file, the listed levels must hold a
 * complete player with the powers and look of that point in the story, and the shark level must
 * have its sharks and water. The tests choose the start scene before the first frame, run frames
 * until the load is taken over, and then inspect the current scene and the Factory's objects.
 */
#include <gtest/gtest.h>

#include "game/Controller.h"
#include "game/MorvaneSetup.h"
#include "game/StoryScenes.h"
#include "graphics/Sprite.h"
#include "objects/GameObject.h"
#include "physics/CollisionQueries.h"
#include "tests/scenes/SceneFixture.h"

namespace Tenvik::Testing {
namespace {

// The game's own scene files, read from the Resources tree as the game reads them.
class GameScenesTest : public SceneFixture {
 protected:
  // Makes SetUp register the game's resource directories, so the Scenes folder in the temporary
  // directory is not used.
  bool UsesGameResources() const override { return true; }
  // The base goes first because it creates the manager used here. No frame has run when this ends,
  // so a test can still choose its start scene, and the component types are known before a loader
  // meets them; an unknown one would be skipped with a warning.
  void SetUp() override {
    SceneFixture::SetUp();
    MorvaneSetup().RegisterTypes();
    RegisterStoryScenes(*manager);
  }
};

class SceneFilesTest : public GameScenesTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(SceneFilesTest, LoadsWithoutProblems) {
  // Made before the load so that it hears the loader's warnings.
  WarningRecorder warnings;
  const std::string scene = GetParam();
  ASSERT_TRUE(manager->SetStartScene(scene));
  ASSERT_TRUE(FramesUntilLoaded());
  // Only warnings that name this scene's file count: for "11_Sharks" those containing
  // "11_Sharks.xml". Others are ignored here.
  for (const std::string& warning : warnings.Warnings())
    EXPECT_EQ(warning.find(scene + ".xml"), std::string::npos) << warning;
  EXPECT_TRUE(boxes.Boxes().empty());
  auto* loaded = static_cast<Scene*>(manager->GetCurrentState());
  EXPECT_TRUE(loaded->IsTakenOver());
  // Fails only when both are missing; a scene made of components alone, or of objects alone, is
  // fine.
  EXPECT_FALSE(loaded->GetComponents().empty() && ObjectCount() == 0) << "nothing to show";
  // Splash and menu scenes are not levels and need no tile map.
  if (GameStateManager::IsLevel(scene)) {
    EXPECT_NE(loaded->GetComponent("TileMap"), nullptr);
    EXPECT_GT(ObjectCount("tiles"), 0);
  }
}

// Takes its cases from the story's own list, so a scene added there is tested without a change
// here.
INSTANTIATE_TEST_SUITE_P(Story, SceneFilesTest, ::testing::ValuesIn(kStorySceneNames));

// Where the story stands in each level: the powers the player has and how the player looks.
struct LevelPlayer {
  const char* what;  // the scene
  bool godPowers;
  bool ultimatePowers;
  const char* texture;
};
// GoogleTest finds this through the parameter's namespace, so it has to stay beside the struct.
// Failures then show the scene's name instead of the struct's raw contents.
void PrintTo(const LevelPlayer& level, std::ostream* out) { *out << level.what; }

class LevelPlayerTest : public GameScenesTest, public ::testing::WithParamInterface<LevelPlayer> {};

TEST_P(LevelPlayerTest, HoldsThePlayerWithEverythingItNeedsAndThePowersOfItsPlace) {
  const LevelPlayer& level = GetParam();
  ASSERT_TRUE(manager->SetStartScene(level.what));
  ASSERT_TRUE(FramesUntilLoaded());
  auto* scene = static_cast<Scene*>(manager->GetCurrentState());
  for (const char* component : {"TileMap", "CameraController", "Cursor"})
    EXPECT_NE(scene->GetComponent(component), nullptr) << component;
  // The group is given too, so a "player" in another group would not satisfy the test.
  GameObject* player = factory->FindObject("player", "default");
  ASSERT_NE(player, nullptr);
  for (const char* component : {"Transform", "Sprite", "PhysicsBody", "Buoyancy", "CollisionQueries",
                                "SnapToDynamicGround", "FluidControl", "RideAnimal", "Splash", "Sound",
                                "Controller", "CameraLookAhead"})
    EXPECT_NE(player->GetComponent(component), nullptr) << component;
  auto* controller = player->GetComponent<Controller>();
  // Stops the test here, since the lines below use the pointer.
  ASSERT_NE(controller, nullptr);
  EXPECT_EQ(controller->GetGodPowers(), level.godPowers);
  EXPECT_EQ(controller->GetUltimateGodPowers(), level.ultimatePowers);
  auto* sprite = player->GetComponent<Sprite>();
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->GetTexture(), level.texture);
}

// Kept by hand, in story order. The first two levels have no powers, 03 to 14 have god powers and
// the transformed sprite, and 15 and 16 have both powers and the fused sprite. A level that moves
// in the story needs all three values looked at again.
INSTANTIATE_TEST_SUITE_P(Levels, LevelPlayerTest,
                         ::testing::Values(LevelPlayer{"01_Above", false, false, "player_sprite"},
                                           LevelPlayer{"02_Falling", false, false, "player_sprite"},
                                           LevelPlayer{"03_TurtleIntro", true, false, "player_sprite_transformed"},
                                           LevelPlayer{"04_TurtlePits", true, false, "player_sprite_transformed"},
                                           LevelPlayer{"06_StoryKid", true, false, "player_sprite_transformed"},
                                           LevelPlayer{"07_Crabs", true, false, "player_sprite_transformed"},
                                           LevelPlayer{"08_Urchins", true, false, "player_sprite_transformed"},
                                           LevelPlayer{"10_StoryGod", true, false, "player_sprite_transformed"},
                                           LevelPlayer{"11_Sharks", true, false, "player_sprite_transformed"},
                                           LevelPlayer{"12_Jellyfish", true, false, "player_sprite_transformed"},
                                           LevelPlayer{"13_CrabChase", true, false, "player_sprite_transformed"},
                                           LevelPlayer{"14_AltarRoom", true, false, "player_sprite_transformed"},
                                           LevelPlayer{"15_FootEscape", true, true, "player_sprite_fused"},
                                           LevelPlayer{"16_SharkEscape", true, true, "player_sprite_fused"}),
                         CaseName<LevelPlayer>);

TEST_F(GameScenesTest, TheSharkLevelHasSharksToRideInAPoolOfWater) {
  ASSERT_TRUE(manager->SetStartScene("11_Sharks"));
  ASSERT_TRUE(FramesUntilLoaded());
  const auto sharks = factory->FindObjectsByName("shark");
  // Needed because the loop below would pass without checking anything if no shark were found.
  EXPECT_GE(sharks.size(), 1u);
  for (const auto& [id, shark] : sharks)
    for (const char* component : {"Transform", "PhysicsBody", "AISteering", "Buoyancy", "Sprite", "Shark"})
      EXPECT_NE(shark->GetComponent(component), nullptr) << "shark " << id << ": " << component;
  // A lower bound, not an exact count, so small edits to the pool do not break the test.
  EXPECT_GT(ObjectCount("fluid"), 100);
}

}  // namespace
}  // namespace Tenvik::Testing
