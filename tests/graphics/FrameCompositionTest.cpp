#include <gtest/gtest.h>

#include <cstdlib>

#include "graphics/Sprite.h"
#include "input/Input.h"
#include "objects/Transform.h"
#include "tests/graphics/GraphicsFixture.h"

namespace Tenvik::Testing {
namespace {

using Rgba = std::array<unsigned char, 4>;

bool Near(int value, int expected, int tolerance = 2) { return std::abs(value - expected) <= tolerance; }

class FrameComposition : public GraphicsFixture {};

TEST_F(FrameComposition, SpriteKeepsItsTopLeftAtTheTopLeft) {
  // red top-left, green top-right, blue bottom-left, white bottom-right
  WriteTexture("quadrants", 2, 2, [](unsigned int x, unsigned int y) {
    if (y == 0) return x == 0 ? Rgba{255, 0, 0, 255} : Rgba{0, 255, 0, 255};
    return x == 0 ? Rgba{0, 0, 255, 255} : Rgba{255, 255, 255, 255};
  });
  Start();
  AddSprite("quadrants", 16, 16, 48, 48);
  Frame();
  const Pixel topLeft = At("default", 20, 20), topRight = At("default", 44, 20);
  const Pixel bottomLeft = At("default", 20, 44), bottomRight = At("default", 44, 44);
  EXPECT_TRUE(topLeft.r == 255 && topLeft.g == 0 && topLeft.b == 0);
  EXPECT_TRUE(topRight.r == 0 && topRight.g == 255 && topRight.b == 0);
  EXPECT_TRUE(bottomLeft.r == 0 && bottomLeft.g == 0 && bottomLeft.b == 255);
  EXPECT_TRUE(bottomRight.r == 255 && bottomRight.g == 255 && bottomRight.b == 255);
  EXPECT_EQ(At("default", 8, 8).a, 0) << "outside the sprite the layer stays clear";
}

struct BlendCase {
  unsigned int mode;
  Pixel expected;  // half-transparent red over opaque blue
};

class Blending : public GraphicsFixture, public ::testing::WithParamInterface<BlendCase> {};

TEST_P(Blending, HalfTransparentRedOverBlue) {
  WriteSolidTexture("blue", {0, 0, 255, 255});
  WriteSolidTexture("halfred", {255, 0, 0, 128});
  Start();
  AddSprite("blue", 0, 0, 64, 64);
  AddSprite("halfred", 16, 16, 48, 48, "default", 0, [](Sprite& sprite) {
    sprite.ChangeBlendMode(static_cast<BlendMode::Type>(GetParam().mode));
  });
  Frame();
  const Pixel p = At("default", 32, 32);
  const Pixel& e = GetParam().expected;
  EXPECT_TRUE(Near(p.r, e.r) && Near(p.g, e.g) && Near(p.b, e.b) && Near(p.a, e.a))
      << "mode " << GetParam().mode << ": " << p.r << " " << p.g << " " << p.b << " " << p.a;
  const Pixel outside = At("default", 4, 4);
  EXPECT_EQ(outside.b, 255);
}

INSTANTIATE_TEST_SUITE_P(Modes, Blending,
                         ::testing::Values(BlendCase{0, {128, 0, 127, 255}},   // alpha
                                           BlendCase{1, {128, 0, 255, 255}},   // additive
                                           // unknown modes draw without blending
                                           BlendCase{5, {255, 0, 0, 128}}),
                         [](const ::testing::TestParamInfo<BlendCase>& info) {
                           return "Mode" + std::to_string(info.param.mode);
                         });

TEST_F(FrameComposition, NarrowWindowShowsA16By9PictureBetweenBars) {
  WriteTexture("quadrants", 2, 2, [](unsigned int x, unsigned int y) {
    if (y == 0) return x == 0 ? Rgba{255, 0, 0, 255} : Rgba{0, 255, 0, 255};
    return x == 0 ? Rgba{0, 0, 255, 255} : Rgba{255, 255, 255, 255};
  });
  Options options;
  options.screenModes = {{1280, 1024, 60, 1}};
  Start(options);
  AddSprite("quadrants", 0, 0, 64, 64, "hud");
  Frame();
  const Viewport& viewport = graphics().GetLetterboxedViewport();
  EXPECT_EQ(viewport.x, 0);
  EXPECT_EQ(viewport.y, 152);
  EXPECT_EQ(viewport.width, 1280u);
  EXPECT_EQ(viewport.height, 720u);
  EXPECT_EQ(BackBufferAt(640, 100).a, 0);
  EXPECT_EQ(BackBufferAt(640, 151).a, 0);
  EXPECT_EQ(BackBufferAt(10, 160).r, 255);   // top-left of the picture: red
  EXPECT_EQ(BackBufferAt(10, 160).g, 0);
  EXPECT_EQ(BackBufferAt(1270, 160).g, 255);  // top-right: green
  EXPECT_EQ(BackBufferAt(10, 860).b, 255);    // bottom-left: blue
  EXPECT_EQ(BackBufferAt(10, 860).r, 0);
  EXPECT_EQ(BackBufferAt(640, 872).a, 0);
  EXPECT_EQ(BackBufferAt(640, 1000).a, 0);
  // the cursor mapping: clip (-1, 1) is the picture's top-left pixel
  const Vec2 topLeft = TransformPoint(Vec2(-1, 1), graphics().GetViewportMatrix());
  EXPECT_FLOAT_EQ(topLeft.x, 0);
  EXPECT_FLOAT_EQ(topLeft.y, 152);
}

TEST_F(FrameComposition, PausedCompositeGoesThroughTheRippleAtAQuarter) {
  WriteSolidTexture("red", {255, 0, 0, 255});
  Start();
  AddSprite("red", 0, 0, 64, 64, "default", 0, [](Sprite& sprite) { sprite.m_cull = false; });
  Frame();
  EXPECT_TRUE(Near(BackBufferAt(400, 225).r, 255));

  graphics().m_sceneAlpha = 0.5f;
  Frame();
  EXPECT_TRUE(Near(BackBufferAt(400, 225).r, 128));

  m_engine->SetPaused(true);
  graphics().m_sceneShader = "texture";
  graphics().m_sceneAlpha = 1.0f;
  Frame();
  EXPECT_TRUE(Near(BackBufferAt(400, 225).r, 64)) << BackBufferAt(400, 225).r;
}

TEST_F(FrameComposition, SceneShaderDrawsTheFinalComposite) {
  WriteSolidTexture("red", {255, 0, 0, 255});
  ShadersWithoutLightShafts();
  // an effect that shows as green whatever the scene holds
  m_dir.Write("Shaders/all_green.ps",
              "#version 330 core\nin vec4 vColor;\nin vec2 vTexCoord;\nout vec4 fragColor;\n"
              "void main() { fragColor = vec4(0.0, 1.0, 0.0, 1.0) * vColor; }\n");
  Options options;
  options.shaderDirectory = m_dir.Path() + "/Shaders/";
  Start(options);
  AddSprite("red", 0, 0, 64, 64);
  graphics().SetSceneShader("all_green");
  Frame();
  EXPECT_TRUE(Near(BackBufferAt(400, 225).g, 255));
  EXPECT_TRUE(Near(BackBufferAt(400, 225).r, 0));
}

TEST_F(FrameComposition, ScreenLayersIgnoreTheCameraAndWorldLayersFollowIt) {
  WriteSolidTexture("white", {255, 255, 255, 255});
  Start();
  for (const char* target : {"default", "hud", "menu_background", "topmost"})
    AddSprite("white", 24, 24, 40, 40, target);
  // each target pixel is m_virtualWidth / 64 world units wide
  const float unitsPerPixel = graphics().GetVirtualWidth() / 64;
  graphics().m_camera.MoveTo(8 * unitsPerPixel, 0);
  Frame();
  for (const char* target : {"hud", "menu_background"}) {
    EXPECT_EQ(At(target, 26, 32).a, 255) << target;
    EXPECT_EQ(At(target, 20, 32).a, 0) << target;
  }
  for (const char* target : {"default", "topmost"}) {
    EXPECT_EQ(At(target, 18, 32).a, 255) << target;
    EXPECT_EQ(At(target, 34, 32).a, 0) << target;
  }

  graphics().m_camera.MoveTo(0, 0);
  graphics().m_camera.SetZoom(2);
  graphics().m_camera.Shake(5, 30, true);
  Frame();
  EXPECT_EQ(At("hud", 26, 32).a, 255);
  EXPECT_EQ(At("hud", 20, 32).a, 0);
  // zoomed in twice, the world sprite covers [16, 48) give or take the shake
  EXPECT_EQ(At("default", 20, 32).a, 255);
  EXPECT_EQ(At("default", 44, 32).a, 255);
}

struct CullCase {
  const char* what;
  int x0, x1;  // target pixels; the target is 64 wide, so -16 and 80 are clip -1.5 and 1.5
  bool cull;
  bool drawn;
};

class Culling : public GraphicsFixture, public ::testing::WithParamInterface<CullCase> {};

TEST_P(Culling, SpritesBeyondTheMarginAreSkippedWhole) {
  const CullCase& c = GetParam();
  WriteSolidTexture("white", {255, 255, 255, 255});
  Start();
  AddSprite("white", c.x0, 24, c.x1, 40, "default", 0,
            [&](Sprite& sprite) { sprite.m_cull = c.cull; });
  Frame();
  EXPECT_EQ(At("default", 32, 32).a == 255, c.drawn) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Margins, Culling,
    ::testing::Values(CullCase{"on screen", 16, 48, true, true},
                      CullCase{"partly off screen within the margin", -10, 40, true, true},
                      CullCase{"a corner past the margin", -20, 40, true, false},
                      CullCase{"covering the screen but past the margin", -40, 104, true, false},
                      CullCase{"not culled", -40, 104, false, true}),
    [](const ::testing::TestParamInfo<CullCase>& info) {
      std::string name;
      for (const char* c = info.param.what; *c; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
      return name;
    });

struct MirrorCase {
  const char* what;
  float scaleX, scaleY;  // factors on the sprite's own scale
  bool drawn;
};

class Mirroring : public GraphicsFixture, public ::testing::WithParamInterface<MirrorCase> {};

// One negative scale turns the quad's triangles clockwise, and the solid rasterizer state drops
// them; two turn it half round, which keeps their winding. Mirroring is the flip flags' job.
TEST_P(Mirroring, ANegativeScaleOnOneAxisHidesTheSprite) {
  const MirrorCase& c = GetParam();
  WriteSolidTexture("white", {255, 255, 255, 255});
  Start();
  Sprite* sprite = AddSprite("white", 16, 16, 48, 48);
  sprite->GetTransform()->scale.x *= c.scaleX;
  sprite->GetTransform()->scale.y *= c.scaleY;
  Frame();
  EXPECT_EQ(At("default", 32, 32).a == 255, c.drawn) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Scales, Mirroring,
                         ::testing::Values(MirrorCase{"Plain", 1, 1, true},
                                           MirrorCase{"MirroredAcross", -1, 1, false},
                                           MirrorCase{"MirroredDown", 1, -1, false},
                                           MirrorCase{"HalfTurned", -1, -1, true}),
                         [](const ::testing::TestParamInfo<MirrorCase>& info) {
                           return std::string(info.param.what);
                         });

struct HitCase {
  const char* target;
  Vec2 position;  // of the sprite; the mouse is at the centre of the window
  bool hit;
};

class HitTesting : public GraphicsFixture, public ::testing::WithParamInterface<HitCase> {};

// The mouse is taken in screen units for "hud" sprites and in world units for all others, and
// the box is the frame size, whatever the transform's scale and angle.
TEST_P(HitTesting, TheMouseIsInsideTheUnscaledFrameInItsSpace) {
  const HitCase& c = GetParam();
  WriteSolidTexture("white", {255, 255, 255, 255});
  Start();
  Frame();  // the letterboxed viewport of the 800 x 450 window
  Input input;
  input.OnMouseMoved(400, 225, 0, 0);
  input.Update(0);
  graphics().m_camera.MoveTo(1000, 0);
  Sprite* sprite = AddSprite("white", 0, 0, 8, 8, c.target, 0,
                             [](Sprite& s) { s.m_frameSize = Vec2(100, 100); });
  // 40 units off the mouse: inside the 100-unit frame, outside a 10-unit scaled one
  sprite->GetTransform()->pos = c.position;
  sprite->GetTransform()->scale = Vec2(0.1f, 0.1f);
  sprite->GetTransform()->angle = 30;
  EXPECT_EQ(sprite->ContainsMouse(), c.hit) << c.target << " at " << c.position.x;
}

INSTANTIATE_TEST_SUITE_P(
    Spaces, HitTesting,
    ::testing::Values(HitCase{"hud", {40, 0}, true}, HitCase{"hud", {1040, 0}, false},
                      HitCase{"menu_background", {40, 0}, false},
                      HitCase{"menu_background", {1040, 0}, true},
                      HitCase{"default", {1000, 40}, true}, HitCase{"default", {1000, 51}, false}),
    [](const ::testing::TestParamInfo<HitCase>& info) {
      std::string name;
      for (const char* c = info.param.target; *c; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
      return name + "_" + std::to_string(info.index);
    });

TEST_F(FrameComposition, WaterPassesThresholdThenBlurAcrossThenDown) {
  WriteSolidTexture("white", {255, 255, 255, 255});
  WriteSolidTexture("faint", {255, 255, 255, 100});
  Start();
  AddSprite("white", 24, 24, 40, 40, "fluid");
  AddSprite("faint", 4, 4, 12, 12, "fluid");  // below the liquid's threshold
  graphics().SetRippleParameters(0.0f, 5.0f, 30.0f);
  Frame();
  // "fluid_h_blur" holds the metaball result: the strong blob is liquid, the faint one gone
  EXPECT_GT(At("fluid", 8, 8).a, 0);
  EXPECT_EQ(At("fluid_h_blur", 8, 8).a, 0);
  EXPECT_GT(At("fluid_h_blur", 32, 32).a, 128);
  EXPECT_EQ(At("fluid_h_blur", 22, 32).a, 0);
  EXPECT_EQ(At("fluid_h_blur", 32, 22).a, 0);
  // "fluid_v_blur" after the horizontal blur: the sides soften, the top does not
  EXPECT_GT(At("fluid_v_blur", 22, 32).a, 0);
  EXPECT_EQ(At("fluid_v_blur", 32, 22).a, 0);
  // "fluid_ripple" after the vertical blur: now the top softens too
  EXPECT_GT(At("fluid_ripple", 32, 22).a, 0);
  EXPECT_GT(At("fluid_ripple", 22, 32).a, 0);
  // the ripple pass lays it into the scene at three times its colour
  const Pixel water = At("fluid_ripple", 32, 32), inScene = At("scene", 32, 32);
  EXPECT_GT(inScene.a, 0);
  // (alpha blended over the cleared scene)
  EXPECT_TRUE(Near(inScene.b, std::min(255, water.b * 3) * water.a / 255, 4))
      << water.b << " " << water.a << " " << inScene.b;
  EXPECT_EQ(At("scene", 8, 8).a, 0);
}

TEST_F(FrameComposition, RippleAmplitudeMovesTheWater) {
  WriteSolidTexture("white", {255, 255, 255, 255});
  Start();
  AddSprite("white", 16, 16, 48, 48, "fluid");
  auto edgeProfile = [&] {
    std::vector<int> alphas;
    for (unsigned int x = 8; x < 56; ++x) alphas.push_back(At("scene", x, 20).a);
    return alphas;
  };
  graphics().SetRippleParameters(0.0f, 5.0f, 30.0f);
  Frame();
  const std::vector<int> still = edgeProfile();
  graphics().SetRippleParameters(0.05f, 5.0f, 30.0f);
  Frame();
  EXPECT_NE(edgeProfile(), still);
}

TEST_F(FrameComposition, GameShadersComposeAFrameWithLightShafts) {
  WriteSolidTexture("red", {255, 0, 0, 255});
  Options options;
  options.shaderDirectory = SourceDir() + "/Resources/Shaders/";
  Start(options);
  AddSprite("red", 16, 16, 48, 48);
  Frame();
  EXPECT_EQ(At("scene", 32, 32).r, 255);
  EXPECT_EQ(At("light", 320, 240).a, 255) << "the silhouette keeps the scene's alpha";
  EXPECT_EQ(At("light", 320, 240).r, 0);
  const Pixel centre = BackBufferAt(400, 225);
  EXPECT_GE(centre.r, 250);
  EXPECT_EQ(m_boxes.Boxes().size(), 0u);
}

}  // namespace
}  // namespace Tenvik::Testing
