// Frames that draw nothing (for runs that look at chosen frames only) still do everything else
// a frame does, so that the next drawn frame shows what it would have shown anyway.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graphics/Letterbox.h"
#include "graphics/Sprite.h"
#include "objects/Factory.h"
#include "objects/GameObject.h"
#include "objects/Transform.h"
#include "tests/graphics/GraphicsFixture.h"

namespace Tenvik::Testing {
namespace {

// Compares runs that skip drawing with runs that draw every frame. Start may be called again after
// Restart, which lets one test play the same scene several times.
class UndrawnFrames : public GraphicsFixture {
 protected:
  void WriteColours() {
    WriteSolidTexture("red", {255, 0, 0, 255});
    WriteSolidTexture("blue", {0, 0, 255, 255});
    // Red rises by 30 with each column, from 0 to 210, so the four frames of 2 by 2 pixels all
    // look different and a wrong animation frame shows in the picture.
    WriteTexture("stripes", 8, 2, [](unsigned int x, unsigned int) {
      return std::array<unsigned char, 4>{static_cast<unsigned char>(x * 30), 200, 90, 255};
    });
    WriteAnimation("stripes", "animation stripes 0.05 4 0 1 2 3");
  }
  int Reports(const std::string& name) const {
    int reports = 0;
    // The comparison adds 0 or 1, so a box counts once even if the name occurs in it twice.
    for (const auto& box : m_boxes.Boxes()) reports += box.text.find(name) != std::string::npos;
    return reports;
  }

  // Pixels of three targets after the last frame of a run, compared byte for byte between runs.
  struct Pictures {
    std::vector<unsigned char> backBuffer, scene, light;
  };
  // A scene that changes every frame: a sprite moving over water, an animated one on the
  // overlay, the camera panning and the composite fading; the game's own shaders, light shafts
  // included. Frames in `drawn` are drawn (all of them when it is empty); the pictures are read
  // after the last one.
  Pictures Play(int frames, const std::vector<int>& drawn) {
    Options options;
    options.width = 160;
    options.height = 90;
    options.shaderDirectory = CopyGameShaders();
    Start(options);
    Sprite* mover = AddSprite("red", 10, 10, 40, 40);
    AddSprite("blue", 20, 20, 120, 70, "fluid");
    Sprite* stripes = AddSprite("stripes", 100, 5, 150, 45, "hud", 0, [](Sprite& sprite) {
      sprite.SetFrameSize(Vec2(2, 2));
      sprite.m_animationList.names.push_back("stripes");
    });
    stripes->PlayAnimation("stripes", true, false);
    for (int frame = 1; frame <= frames; ++frame) {
      mover->GetTransform()->pos += Vec2(7, -3);
      graphics().m_camera.MoveTo(static_cast<float>(frame) * 5, static_cast<float>(frame) * -2);
      // Falls from just under 1 to 0.5 at the last frame, whatever the number of frames: with 12
      // of them, frame 6 has 0.75. The composite thus never fades out completely.
      graphics().m_sceneAlpha = 1.0f - static_cast<float>(frame) / (2.0f * static_cast<float>(frames));
      // Frame numbers start at 1. A list that is not empty has to include the last frame, or the
      // pictures would be those of an earlier one.
      bool draws = drawn.empty();
      for (int chosen : drawn) draws = draws || chosen == frame;
      graphics().SetDrawsFrames(draws);
      Frame();
    }
    Pictures pictures;
    unsigned int width = 0, height = 0;
    pictures.backBuffer = ReadTarget("", width, height);
    pictures.scene = ReadTarget("scene", width, height);
    pictures.light = ReadTarget("final_scene", width, height);
    return pictures;
  }
  // Needed between two calls of Play, since each calls Start. The textures are not written again,
  // so they have to outlast the teardown.
  void Restart() {
    TearDown();
    m_started = false;
  }
};

TEST_F(UndrawnFrames, DrawAndPresentNothingYetTheCameraAndTheLoadingDialMoveOn) {
  WriteColours();
  Start();
  AddSprite("red", 0, 0, 8, 8);
  Frame();
  graphics().SetDrawsFrames(false);
  const unsigned long long draws = context().GetDrawCallCount();
  const unsigned long long presents = context().GetPresentCount();

  // Kept as a copy, since the camera's own matrix changes with the next frame.
  const Matrix4 viewBefore = graphics().m_camera.GetView();
  graphics().m_camera.MoveTo(300, 120);
  Frame();
  EXPECT_NE(graphics().m_camera.GetView().m[3][0], viewBefore.m[3][0]) << "the view follows the camera";
  // Batches are filled even when nothing is drawn. Without clearing, vertices would pile up over
  // the skipped frames.
  for (std::size_t i = 0; i < graphics().GetBatchCount(); ++i)
    EXPECT_EQ(graphics().GetBatch(i).Count(), 0u) << "every batch starts the next frame empty";

  g_factory->SetLoading(true);
  g_factory->SetLoadProgress(0.5f);
  Frame();
  EXPECT_EQ(graphics().GetLoadingIndicator()->GetComponent<Sprite>("Sprite")->GetCurrentFrame(), 2);
  g_factory->SetLoading(false);
  WriteSolidTexture("late", {1, 2, 3, 255});
  ASSERT_TRUE(graphics().LoadAllTextures()) << "its loading screen is not drawn either";

  // Covers the camera frame, the loading frame and the texture loading together: none of them may
  // have drawn or presented.
  EXPECT_EQ(context().GetDrawCallCount(), draws);
  EXPECT_EQ(context().GetPresentCount(), presents);
  graphics().SetDrawsFrames(true);
  Frame();
  EXPECT_GT(context().GetDrawCallCount(), draws);
  EXPECT_EQ(context().GetPresentCount(), presents + 1);
}

TEST_F(UndrawnFrames, ReportUnknownNamesAsDrawnFramesDoOnceEach) {
  WriteColours();
  Start();
  graphics().SetDrawsFrames(false);
  AddSprite("red", 0, 0, 8, 8, "no_such_target");
  AddSprite("red", 0, 0, 8, 8, "default", 0,
            [](Sprite& s) { s.ChangePixelShader("no_such_shader"); });
  graphics().SetSceneShader("no_such_effect");
  // The names are looked up although nothing is drawn. The drawn frame further down must not
  // report them a second time.
  Frame();
  for (const char* name : {"no_such_target", "no_such_shader", "no_such_effect"})
    EXPECT_EQ(Reports(name), 1) << name;
  graphics().SetDrawsFrames(true);
  Frame();
  for (const char* name : {"no_such_target", "no_such_shader", "no_such_effect"})
    EXPECT_EQ(Reports(name), 1) << name;
}

TEST_F(UndrawnFrames, LetTheLetterboxFollowTheBackBuffer) {
  Start();
  graphics().SetDrawsFrames(false);
  // Changes the back buffer directly in the context, so the undrawn frame itself has to notice the
  // new size and fit the viewport to it.
  ASSERT_TRUE(context().ResizeBackBuffer(300, 100));
  Frame();
  const Viewport expected = LetterboxedViewport(300, 100, false);
  const Viewport& shown = graphics().GetLetterboxedViewport();
  EXPECT_EQ(shown.x, expected.x);
  EXPECT_EQ(shown.y, expected.y);
  EXPECT_EQ(shown.width, expected.width);
  EXPECT_EQ(shown.height, expected.height);
}

TEST_F(UndrawnFrames, AFrameDrawnAfterThemShowsTheSamePictureAsWhenEveryFrameIsDrawn) {
  WriteColours();
  const Pictures everyFrame = Play(12, {});
  Restart();
  // Leaves out frames 1 to 4 and 6 to 11, so movement, animation and fading must carry on through
  // both gaps.
  const Pictures chosenFrames = Play(12, {5, 12});
  // Two empty pictures would compare equal and make the checks below meaningless.
  ASSERT_FALSE(everyFrame.backBuffer.empty());
  EXPECT_TRUE(everyFrame.backBuffer == chosenFrames.backBuffer);
  EXPECT_TRUE(everyFrame.scene == chosenFrames.scene);
  EXPECT_TRUE(everyFrame.light == chosenFrames.light);
  Restart();
  const Pictures lastOnly = Play(12, {12});
  EXPECT_TRUE(everyFrame.backBuffer == lastOnly.backBuffer);
  // The run is not trivially still: drawn one frame earlier, the picture differs.
  Restart();
  // The composite ends at 0.5 here too, so the difference has to come from the movement of the
  // sprites and the camera.
  EXPECT_FALSE(Play(11, {}).backBuffer == everyFrame.backBuffer);
}

}  // namespace
}  // namespace Tenvik::Testing
