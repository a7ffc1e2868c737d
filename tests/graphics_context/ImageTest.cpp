/*
 * Checks that image files load as textures with the right size and orientation, and that damaged
 * ones give the default handle. The format tests write a small picture to a file, load it, stretch
 * it over the target and compare two corners. The failure tests feed LoadTexture broken, missing,
 * empty and cut files.
 */
#include <gtest/gtest.h>

#include "graphics/ImageFile.h"
#include "tests/graphics_context/ContextFixture.h"

namespace Tenvik::Testing {
namespace {

using Images = ContextTest;

// 3 x 2 pixels: a red top-left corner on grey.
std::vector<unsigned char> SmallPicture() {
  std::vector<unsigned char> rgba(3 * 2 * 4, 128);
  // Alpha is each fourth byte, starting at index 3, and is made opaque before the first pixel
  // turns red.
  for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
  rgba[0] = 255;
  rgba[1] = rgba[2] = 0;
  return rgba;
}

// The parameter is the file extension, which also names the format to write.
class ImageFormats : public ContextTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(ImageFormats, LoadWithTheirSizeAndTopRowFirst) {
  const std::string path = m_temp.Path() + "/picture" + GetParam();
  ASSERT_TRUE(WriteImageFile(path, SmallPicture(), 3, 2));
  ResourceHandle texture = m_context->LoadTexture(path);
  ASSERT_EQ(texture.kind, ResourceKind::Texture);
  unsigned int width = 0, height = 0;
  m_context->GetTextureSize(texture, width, height);
  EXPECT_EQ(width, 3u);
  EXPECT_EQ(height, 2u);
  ASSERT_TRUE(m_context->SetTexture(texture));
  DrawVertices(FullscreenQuad(), m_texturePs);
  Picture picture = Read(m_target);
  // JPEG is lossy and blurs the red pixel into its grey neighbours.
  const int tolerance = std::string(GetParam()) == ".jpg" ? 40 : 2;
  // Each source pixel covers about 21 x 32 target pixels, so (2, 2) lies in the red corner and
  // (60, 60) in the opposite one. Rows loaded bottom first would put the red at the bottom.
  ExpectPixelNear(picture.At(2, 2), {255, 0, 0, 255}, tolerance);
  ExpectPixelNear(picture.At(60, 60), {128, 128, 128, 255}, tolerance);
}

INSTANTIATE_TEST_SUITE_P(Files, ImageFormats, ::testing::Values(".png", ".jpg", ".bmp"));

TEST_F(Images, ACorruptOrMissingImageFailsNamingTheFile) {
  WarningRecorder warnings;
  // This file has a PNG signature but no valid data after it, while notes.png lacks even the
  // signature.
  const std::string corrupt = m_temp.Write("broken.png", "\x89PNG\r\n\x1a\n this is not a picture");
  const std::string text = m_temp.Write("notes.png", "plain text");
  for (const std::string& path : {corrupt, text, m_temp.Path() + "/missing.png"}) {
    EXPECT_EQ(m_context->LoadTexture(path), ResourceHandle{}) << path;
    EXPECT_TRUE(warnings.SawContaining(path)) << path;
  }
  EXPECT_EQ(m_context->LoadTexture(m_temp.Write("empty.bmp", "")), ResourceHandle{});
}

TEST_F(Images, ATruncatedImageFails) {
  const std::string path = m_temp.Path() + "/whole.png";
  std::vector<unsigned char> rgba(32 * 32 * 4, 200);
  ASSERT_TRUE(WritePngFile(path, rgba, 32, 32));
  const std::string bytes = ReadFile(path);
  // Half the bytes keep the valid start of the file, so the failure comes from data that ends too
  // early.
  const std::string cut = m_temp.Write("cut.png", bytes.substr(0, bytes.size() / 2));
  EXPECT_EQ(m_context->LoadTexture(cut), ResourceHandle{});
}

}  // namespace
}  // namespace Tenvik::Testing
