/*
 * Boots the complete graphics system and checks the state it is in afterwards: virtual size,
 * render targets, loaded textures, reported errors and the constants its shaders receive. Each
 * test writes its files first and calls Start second. Tests that turn expectStart off either await
 * a failure or need to see the system before the texture folder has been loaded. Results come from
 * pixels read back, from the present count and from the recorded message boxes.
 */
#include <gtest/gtest.h>

#include "graphics/Graphics.h"
#include "graphics/Letterbox.h"
#include "graphics/Sprite.h"
#include "platform/Display.h"
#include "tests/graphics/GraphicsFixture.h"

namespace Tenvik::Testing {
namespace {

class GraphicsStartup : public GraphicsFixture {};

TEST_F(GraphicsStartup, VirtualWidthFollowsTheDesktopShape) {
  Start();
  const Platform::ScreenSize screen = Platform::PrimaryScreenSize();
  // The expected width is worked out from the desktop the test runs on, so the test holds on a
  // screen of any shape.
  const float expected = VirtualWidthFor(
      ClassifyAspect(static_cast<float>(screen.width), static_cast<float>(screen.height)));
  EXPECT_FLOAT_EQ(graphics().GetVirtualWidth(), expected);
  EXPECT_FLOAT_EQ(graphics().GetVirtualHeight(), 768);
  // the projection shows exactly the virtual size
  const Vec2 corner = TransformPoint(Vec2(expected / 2, 384), graphics().GetProjectionMatrix());
  EXPECT_FLOAT_EQ(corner.x, 1);
  EXPECT_FLOAT_EQ(corner.y, 1);
}

TEST_F(GraphicsStartup, FifteenTargetsAtTheirSizes) {
  Start();
  for (const char* name : Graphics::kFullSizeTargets) {
    unsigned int width = 0, height = 0;
    ReadTarget(name, width, height);
    EXPECT_EQ(width, 64u) << name;
    EXPECT_EQ(height, 64u) << name;
  }
  // These two keep 640 x 480 although the window is 64 x 64, so code that samples them cannot
  // assume the window's size.
  for (const char* name : {"light", "final_scene"}) {
    unsigned int width = 0, height = 0;
    ReadTarget(name, width, height);
    EXPECT_EQ(width, 640u) << name;
    EXPECT_EQ(height, 480u) << name;
  }
  EXPECT_TRUE(m_boxes.Boxes().empty());
}

TEST_F(GraphicsStartup, AShaderThatDoesNotCompileFailsStartUp) {
  Options options;
  options.shaderDirectory = ShadersWithoutLightShafts();
  // Nothing in this test asks for broken.ps by name; lying in the shader folder is enough to make
  // start-up fail.
  m_dir.Write("Shaders/broken.ps", "#version 330 core\nvoid main() { this is not glsl }\n");
  options.expectStart = false;
  Start(options);
  EXPECT_FALSE(m_initialized);
  EXPECT_TRUE(m_boxes.Saw("Failed to initialize the Graphics system!"));
}

TEST_F(GraphicsStartup, ASecondGraphicsSystemIsReported) {
  Start();
  // The second constructor reports the clash but still takes over g_graphics. The pointer is saved
  // here and put back once the inner scope has destroyed the second system, so that TearDown does
  // not run with a dangling one.
  Graphics* first = g_graphics;
  {
    Graphics second;
    EXPECT_TRUE(m_boxes.Saw("A graphics system already exists!"));
    EXPECT_EQ(g_graphics, &second);
  }
  g_graphics = first;  // the engine's one goes on
}

TEST_F(GraphicsStartup, LoadAllTexturesStopsAtTheFirstImageThatDoesNotLoad) {
  // The prefixes fix the alphabetical order: one good file before the broken one and one after it,
  // which shows where loading stops.
  WriteSolidTexture("a_first", {255, 0, 0, 255});
  m_dir.Write("Textures/b_broken.png", "not an image");
  WriteSolidTexture("c_after", {0, 255, 0, 255});
  Options options;
  // With expectStart on, Start would load the folder itself and fail its own assertion on the
  // broken image.
  options.expectStart = false;
  Start(options);
  ASSERT_TRUE(m_initialized);
  const unsigned long long presents = context().GetPresentCount();
  EXPECT_FALSE(graphics().LoadAllTextures());
  EXPECT_TRUE(graphics().HasTexture("a_first"));
  EXPECT_FALSE(graphics().HasTexture("b_broken"));
  EXPECT_FALSE(graphics().HasTexture("c_after"));
  // the loading screen was shown after the file that loaded, not after the one that failed
  EXPECT_EQ(context().GetPresentCount(), presents + 1);
}

TEST_F(GraphicsStartup, LoadAllTexturesSkipsOtherFilesAndPreloadedNames) {
  WriteSolidTexture("a_first", {255, 0, 0, 255});
  m_dir.Write("Textures/notes.txt", "not a texture");
  WriteSolidTexture("z_last", {0, 255, 0, 255});
  Options options;
  options.expectStart = false;
  Start(options);
  ASSERT_TRUE(m_initialized);
  EXPECT_TRUE(graphics().HasTexture("fill_mechanism")) << "preloaded at start-up";
  EXPECT_TRUE(graphics().HasTexture("cursor")) << "registered though its file is missing";
  EXPECT_FALSE(graphics().HasTexture("a_first"));
  const unsigned long long presents = context().GetPresentCount();
  EXPECT_TRUE(graphics().LoadAllTextures());
  // The three are a_first, fill_mechanism and z_last. The preloaded texture still counts for the
  // loading screen, while notes.txt does not.
  EXPECT_EQ(context().GetPresentCount(), presents + 3) << "the loading screen after each file";
  EXPECT_TRUE(graphics().HasTexture("a_first"));
  EXPECT_TRUE(graphics().HasTexture("z_last"));
  EXPECT_FALSE(graphics().HasTexture("notes"));
  EXPECT_TRUE(m_boxes.Boxes().empty());
}

// Shaders that show their constants as colours, so the values the system uploads can be read
// back from the targets.
TEST_F(GraphicsStartup, ConstantBuffersReachTheShaders) {
  Options options;
  // The copy comes before the replacements and its folder is passed to Start, which then leaves
  // the changed shaders alone.
  options.shaderDirectory = CopyGameShaders();
  const std::string head = "#version 330 core\nin vec4 vColor;\nin vec2 vTexCoord;\nout vec4 fragColor;\n"
                           "layout(std140) uniform FrameConstants_b0 { vec4 frame; };\n";
  // Each replacement scales its constants into the range 0 to 1, because a colour channel of the
  // target can hold nothing larger.
  m_dir.Write("Shaders/metaball.ps",
              head + "layout(std140) uniform MetaballConstants_b1 { vec4 metaball; vec4 waterColor; };\n"
                     "void main() { fragColor = vec4(metaball.x, metaball.w, waterColor.z, 1.0); }\n");
  // the water is laid into the scene at three times its colour: keep below a third
  m_dir.Write("Shaders/ripple.ps",
              head + "layout(std140) uniform RippleConstants_b1 { vec4 ripple; };\n"
                     "void main() { fragColor = vec4(ripple.x * 20.0, ripple.y / 50.0, ripple.z / 300.0,\n"
                     "  1.0 - 1000.0 * (ripple.w + frame.w)) * vColor; }\n");
  m_dir.Write("Shaders/god_rays.ps",
              head + "layout(std140) uniform LightConstants_b1 { vec4 lightA; vec3 lightB; int samples; };\n"
                     "void main() { fragColor = vec4(frame.z, lightA.x, float(samples) / 100.0,\n"
                     "  lightB.z / 15.0); }\n");
  Start(options);
  // Start has to come first, since graphics() dereferences g_graphics. The values give 0.01 * 20 =
  // 0.2, 5 / 50 = 0.1 and 30 / 300 = 0.1 in the shader.
  graphics().SetRippleParameters(0.01f, 5.0f, 30.0f);
  for (int i = 0; i < 20; ++i) Frame();  // the engine time is now 19 x 0.016 s
  const Pixel metaball = At("fluid_h_blur", 32, 32);
  // 178 / 255 is about 0.7 for metaball.x, and 217 / 255 about 0.85 for metaball.w.
  EXPECT_NEAR(metaball.r, 178, 1);
  EXPECT_NEAR(metaball.g, 217, 1);
  EXPECT_EQ(metaball.b, 255);
  const Pixel ripple = At("scene", 32, 32);
  EXPECT_NEAR(ripple.r, 153, 1);  // 0.01 x 20 x 3
  // 0.1 tripled is 0.3, and 0.3 * 255 = 76.5, hence 77 with a tolerance of one.
  EXPECT_NEAR(ripple.g, 77, 1);
  EXPECT_NEAR(ripple.b, 77, 1);
  EXPECT_EQ(ripple.a, 255) << "the padding after the three values is zero";
  const Pixel light = At("final_scene", 320, 240);
  // The first frame is drawn at time zero, so the twentieth sees 19 steps: 0.304 * 255 = 77.5.
  // Blue at 128 stands for 50 samples out of 100.
  EXPECT_NEAR(light.r, 78, 1);  // 0.304 s
  EXPECT_NEAR(light.g, 252, 1);
  EXPECT_NEAR(light.b, 128, 1);
  EXPECT_EQ(light.a, 255);
}

}  // namespace
}  // namespace Tenvik::Testing
