/*
 * Runs the screenshot request from a drawn frame to the file on disk: requests pair a frame number
 * with a path, and AfterFrame writes the back buffer when that number comes up. Without a context
 * the write fails with a warning instead.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "game/Screenshots.h"
#include "graphics/ImageFile.h"
#include "tests/graphics_context/ContextFixture.h"

namespace Tenvik::Testing {
namespace {

using ScreenshotFiles = ContextTest;

TEST_F(ScreenshotFiles, TheRequestedFrameWritesTheBackBufferAsAPng) {
  m_context->SetClearColor(0, 0, 0, 0);
  m_context->BeginFrame();
  // Covers only the top left quarter, so the picture holds both drawn pixels and transparent
  // cleared ones.
  m_context->SetViewport(0, 0, 32, 32);
  DrawVertices(FullscreenQuad({1, 0, 0, 1}), PixelShaderFrom(kSolidPixelShader));

  const std::string path = m_temp.Path() + "/shot.png";
  Screenshots screenshots;
  screenshots.SetRequests({{2, path}});
  screenshots.AfterFrame(1);
  EXPECT_FALSE(std::filesystem::exists(path));
  screenshots.AfterFrame(2);

  Picture written;
  ASSERT_TRUE(ReadImageFile(path, written.rgba, written.width, written.height));
  Picture drawn = Read(GraphicsContext::BackBuffer());
  EXPECT_EQ(written.width, kSize);
  // Every fourth byte is alpha; the file must be opaque even where the frame was cleared to alpha
  // 0.
  for (std::size_t i = 3; i < drawn.rgba.size(); i += 4) drawn.rgba[i] = 255;
  EXPECT_EQ(written.rgba, drawn.rgba) << "the picture as the window shows it: opaque";
  ExpectPixelNear(written.At(0, 0), {255, 0, 0, 255});
  ExpectPixelNear(written.At(63, 63), {0, 0, 0, 255});
}

TEST(Screenshots, WithoutAContextNothingIsWrittenAndTheRunGoesOn) {
  TempDir dir;
  WarningRecorder warnings;
  const std::string path = dir.Path() + "/shot.png";
  EXPECT_FALSE(Screenshots::WriteBackBuffer(path));
  EXPECT_TRUE(warnings.SawContaining(path));
  EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
}  // namespace Tenvik::Testing
