#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>

#include "tests/graphics_context/ContextFixture.h"

namespace Tenvik::Testing {
namespace {

// The game's pass shaders, each fed a small picture through the constants the engine gives it.
class ShaderLooks : public ContextTest {
 protected:
  void SetUp() override {
    ContextTest::SetUp();
    m_frame = m_context->CreateConstantBuffer(12);
    m_second = m_context->CreateConstantBuffer(32);
  }

  // Draws the source through the named pass shader into the fixture's target, with the frame
  // constants (0, 0, time) and the shader's second buffer.
  Picture Pass(const std::string& shader, ResourceHandle source, const std::vector<float>& second,
               float time = 0.0f, int lastInteger = 0) {
    ResourceHandle ps = ResourceShader(shader);
    EXPECT_TRUE(ps.IsValid()) << shader;
    const float frame[3] = {0.0f, 0.0f, time};
    // The buffer's eight slots: the given floats, zeros after them (an empty list gives zeros).
    std::array<float, 8> secondSlots{};
    std::copy(second.begin(), second.end(), secondSlots.begin());
    if (lastInteger) std::memcpy(&secondSlots[7], &lastInteger, sizeof(lastInteger));
    m_context->UpdateBuffer(m_frame, frame, sizeof(frame));
    m_context->UpdateBuffer(m_second, secondSlots.data(), sizeof(secondSlots));
    m_context->AttachConstantBuffer(m_frame, ps);
    m_context->AttachConstantBuffer(m_second, ps);
    m_context->ClearRenderTarget(m_target, 0, 0, 0, 0);
    m_context->SetRenderTarget(m_target);
    m_context->SetBlendState(kBlendOff);
    m_context->SetTexture(source);
    DrawVertices(FullscreenQuad(), ps);
    return Read(m_target);
  }

  // A 64 x 64 source: the left half at one colour, the right half at another.
  ResourceHandle Halves(const Rgba& left, const Rgba& right) {
    std::vector<unsigned char> rgba(kSize * kSize * 4);
    for (unsigned int y = 0; y < kSize; ++y)
      for (unsigned int x = 0; x < kSize; ++x)
        for (int c = 0; c < 4; ++c)
          rgba[(y * kSize + x) * 4 + c] = static_cast<unsigned char>(x < kSize / 2 ? left[c] : right[c]);
    return TextureFrom(rgba, kSize, kSize);
  }

  ResourceHandle m_frame;
  ResourceHandle m_second;
};

const std::vector<float> kMetaball = {0.7f, 0.5f, 0.7f, 0.85f, 0.0f, 0.5f, 1.0f, 1.0f};
// Seven floats, then the sample count.
const std::vector<float> kLight = {0.99f, 0.95f, 0.5f, 0.5f, 0.5f, 0.5f, 15.0f};
constexpr int kLightSamples = 50;

TEST_F(ShaderLooks, MetaballCutsThinCoverageAndFillsDenseCoverageWithWater) {
  // Left: sparse blobs (coverage 0.3); right: dense water (coverage 0.95) tinted like held water.
  Picture picture = Pass("metaball.ps", Halves({0, 40, 80, 77}, {0, 121, 242, 242}), kMetaball);
  EXPECT_EQ(picture.At(8, 32)[3], 0) << "below the threshold nothing shows";
  const Rgba inside = picture.At(56, 32);
  EXPECT_NEAR(inside[3], 0.85 * 255, 3) << "the body's opacity";
  // The water colour (0, 0.5, 1), a third of it kept back for the ripple pass's gain.
  EXPECT_EQ(inside[0], 0);
  EXPECT_GT(inside[2], inside[1]);
  EXPECT_NEAR(inside[2], 255 * 0.7 / 3.0, 20);
}

TEST_F(ShaderLooks, MetaballEdgeIsSharp) {
  // Coverage rising steadily from 0 to 1 across the picture.
  std::vector<unsigned char> rgba(kSize * kSize * 4);
  for (unsigned int y = 0; y < kSize; ++y)
    for (unsigned int x = 0; x < kSize; ++x) {
      unsigned char* p = &rgba[(y * kSize + x) * 4];
      p[0] = 0, p[1] = 0, p[3] = static_cast<unsigned char>(x * 255 / (kSize - 1));
      p[2] = p[3];
    }
  Picture picture = Pass("metaball.ps", TextureFrom(rgba, kSize, kSize), kMetaball);
  int partial = 0;
  for (unsigned int x = 0; x < kSize; ++x) {
    int alpha = picture.At(x, 10)[3];
    if (alpha > 10 && alpha < 200) ++partial;
  }
  EXPECT_LE(partial, 4) << "the surface is a few pixels wide, not a gradient";
  EXPECT_EQ(picture.At(30, 10)[3], 0);
  EXPECT_GT(picture.At(60, 10)[3], 200);
}

TEST_F(ShaderLooks, BlursSpreadAlongTheirOwnAxisWithoutDarkening) {
  // One white column in the middle of nothing.
  std::vector<unsigned char> rgba(kSize * kSize * 4, 0);
  for (unsigned int y = 0; y < kSize; ++y)
    for (int c = 0; c < 4; ++c) rgba[(y * kSize + 32) * 4 + c] = 255;
  ResourceHandle line = TextureFrom(rgba, kSize, kSize);

  Picture horizontal = Pass("horizontal_blur.ps", line, {});
  EXPECT_LT(horizontal.At(32, 20)[3], 255);
  EXPECT_EQ(horizontal.At(30, 20)[3], horizontal.At(34, 20)[3]) << "symmetric";
  EXPECT_GT(horizontal.At(30, 20)[3], 0);
  EXPECT_EQ(horizontal.At(20, 20)[3], 0) << "nine taps reach four texels";
  EXPECT_GE(horizontal.At(30, 20)[0], 250) << "the colour keeps its brightness as it spreads";

  Picture vertical = Pass("vertical_blur.ps", line, {});
  EXPECT_EQ(vertical.At(30, 20)[3], 0) << "a vertical blur leaves a vertical line alone";
  EXPECT_EQ(vertical.At(32, 20)[3], 255);
}

TEST_F(ShaderLooks, RippleDistortsMoreWithAmplitudeAndMovesWithTime) {
  ResourceHandle source = Halves({255, 0, 0, 255}, {0, 0, 255, 255});
  auto boundaryShift = [&](float amplitude, float time) {
    Picture picture = Pass("ripple.ps", source, {amplitude, 5.0f, 30.0f}, time);
    int moved = 0;
    for (unsigned int y = 0; y < kSize; ++y)
      for (unsigned int x = 24; x < 40; ++x) moved += (picture.At(x, y)[0] > 128) != (x < 32);
    return moved;
  };
  EXPECT_EQ(boundaryShift(0.0f, 1.0f), 0) << "no amplitude, no ripple";
  const int calm = boundaryShift(0.005f, 1.0f);
  const int strong = boundaryShift(0.03f, 1.0f);
  EXPECT_GT(strong, calm);
  EXPECT_GT(strong, 0);
  Picture earlier = Pass("ripple.ps", source, {0.03f, 5.0f, 30.0f}, 1.0f);
  Picture later = Pass("ripple.ps", source, {0.03f, 5.0f, 30.0f}, 1.3f);
  EXPECT_NE(earlier.rgba, later.rgba) << "the waves travel";
}

TEST_F(ShaderLooks, GodRaysStreamFromTheOutlinesOfWhatBlocksTheLight) {
  ResourceHandle clear = Halves({0, 0, 0, 0}, {0, 0, 0, 0});
  ResourceHandle blocked = Halves({0, 0, 0, 255}, {0, 0, 0, 255});
  // A post standing right of the light (which is in the middle).
  std::vector<unsigned char> rgba(kSize * kSize * 4, 0);
  for (unsigned int y = 0; y < kSize; ++y)
    for (unsigned int x = 40; x < 46; ++x) rgba[(y * kSize + x) * 4 + 3] = 255;
  ResourceHandle post = TextureFrom(rgba, kSize, kSize);
  Picture open = Pass("god_rays.ps", clear, kLight, 0.0f, kLightSamples);
  Picture shut = Pass("god_rays.ps", blocked, kLight, 0.0f, kLightSamples);
  Picture shafts = Pass("god_rays.ps", post, kLight, 0.0f, kLightSamples);
  for (const auto& [x, y] : {std::pair{32u, 32u}, {2u, 2u}, {50u, 20u}}) {
    EXPECT_EQ(open.At(x, y)[3], 0) << "nothing in the light, no shafts";
    EXPECT_EQ(shut.At(x, y)[3], 0) << "no light gets through";
  }
  // Behind the post the way to the light is partly blocked; on the other side it is clear.
  EXPECT_GT(shafts.At(52, 32)[3], 20);
  EXPECT_GT(shafts.At(52, 32)[0], 200) << "a warm white";
  EXPECT_EQ(shafts.At(20, 32)[3], 0);
  EXPECT_LT(shafts.At(63, 2)[3], shafts.At(52, 32)[3]) << "fading with distance from the light";
}

TEST_F(ShaderLooks, WallAndTextureTintTheirSource) {
  ResourceHandle source = Halves({200, 100, 50, 255}, {200, 100, 50, 255});
  Picture wall = Pass("wall.ps", source, {});
  ExpectPixelNear(wall.At(10, 10), {200, 100, 50, 255});
}

}  // namespace
}  // namespace Tenvik::Testing
