/*
 * Checks how buffers are sized, filled and bound, through return values, reported sizes and drawn
 * pixels. The drawing tests that use uniform blocks follow one path: load a shader, create a
 * constant buffer, write it with UpdateBuffer, attach it to the shader, draw a fullscreen quad
 * into m_target and compare pixels. Slots are handed out per shader in the order of the
 * AttachConstantBuffer calls, so swapping two attaches swaps the data the blocks see. The last
 * tests cover vertex and index buffers, whose update rules differ by kind.
 */
#include <gtest/gtest.h>

#include <memory>

#include "tests/graphics_context/ContextFixture.h"

namespace Tenvik::Testing {
namespace {

// Left half shows pixel-shader slot 0, right half slot 1.
const char* const kTwoBlocksShader = R"(#version 330 core
in vec4 vColor;
in vec2 vTexCoord;
out vec4 fragColor;
layout(std140) uniform First_b0 { vec4 first; };
layout(std140) uniform Second_b1 { vec4 second; };
void main() { fragColor = vTexCoord.x < 0.5 ? first : second; }
)";

using ConstantBuffers = ContextTest;

TEST_F(ConstantBuffers, PixelShaderSlotsFollowAttachOrder) {
  ResourceHandle shader = PixelShaderFrom(kTwoBlocksShader);
  ResourceHandle first = m_context->CreateConstantBuffer(16);
  ResourceHandle second = m_context->CreateConstantBuffer(16);
  const float red[4] = {1, 0, 0, 1};
  // An alpha of 0.5 is 127.5 in eight bits, hence the 128 expected below. SetUp turned blending
  // off, so alpha is stored as it is and does not dim the blue.
  const float blue[4] = {0, 0, 1, 0.5f};
  ASSERT_TRUE(m_context->UpdateBuffer(first, red, sizeof(red)));
  // A size of 0 stands for the whole buffer: the 16 bytes of blue arrive although no count is
  // given. The source must therefore hold at least as much as the buffer.
  ASSERT_TRUE(m_context->UpdateBuffer(second, blue, 0));
  // The first attach feeds First_b0 and the second Second_b1.
  ASSERT_TRUE(m_context->AttachConstantBuffer(first, shader));
  ASSERT_TRUE(m_context->AttachConstantBuffer(second, shader));
  DrawVertices(FullscreenQuad(), shader);
  Picture picture = Read(m_target);
  ExpectPixelNear(picture.At(10, 30), {255, 0, 0, 255});
  ExpectPixelNear(picture.At(50, 30), {0, 0, 255, 128});
}

TEST_F(ConstantBuffers, SizesThatCannotBeRoundedUpGiveNoBuffer) {
  EXPECT_FALSE(m_context->CreateConstantBuffer(0).IsValid());
  // Neither this size nor the next is a multiple of 16, so both would need the next power of two,
  // 2^32, which does not fit in 32 bits. Zero is refused too, although it is a multiple of 16.
  EXPECT_FALSE(m_context->CreateConstantBuffer(0x80000001u).IsValid());
  EXPECT_FALSE(m_context->CreateConstantBuffer(0xFFFFFFFFu).IsValid());
}

// Three floats in a block of their own, as the frame and ripple values are kept.
TEST_F(ConstantBuffers, ATwelveByteSourceFillsASixteenByteBufferWithAZeroLast) {
  ResourceHandle shader = PixelShaderFrom(R"(#version 330 core
in vec4 vColor;
in vec2 vTexCoord;
out vec4 fragColor;
layout(std140) uniform Frame_b0 { vec4 frame; };
void main() { fragColor = frame; }
)");
  ResourceHandle buffer = m_context->CreateConstantBuffer(12);
  EXPECT_EQ(m_context->GetBufferSize(buffer), 16u);
  ASSERT_TRUE(m_context->AttachConstantBuffer(buffer, shader));
  // Memory past the three floats is never read (an address sanitizer build checks it).
  auto source = std::make_unique<float[]>(3);
  source[0] = 0.25f;
  source[1] = 0.5f;
  source[2] = 1.0f;
  // The count is the source's 12 bytes, not the buffer's 16. The four bytes left over must read as
  // zero, which the shader shows as an alpha of 0.
  ASSERT_TRUE(m_context->UpdateBuffer(buffer, source.get(), 3 * sizeof(float)));
  // With an alpha of 0 the colour could vanish in a blend, so the test depends on this state and
  // sets it itself.
  m_context->SetBlendState(kBlendOff);
  DrawVertices(FullscreenQuad(), shader);
  // 0.25, 0.5 and 1.0 times 255 give 63.75, 127.5 and 255.
  ExpectPixelNear(Read(m_target).At(32, 32), {64, 128, 255, 0});
}

TEST_F(ConstantBuffers, VertexShaderSlotsReachTheVertexStage) {
  ResourceHandle shift = VertexShaderFrom(R"(#version 330 core
in vec4 POSITION;
in vec4 NORMAL;
in vec4 COLOR;
in vec2 TEXCOORD;
out vec4 vColor;
out vec2 vTexCoord;
layout(std140) uniform Shift_b0 { vec4 shift; };
void main() {
  gl_Position = POSITION + vec4(shift.xy, 0.0, 0.0);
  vColor = COLOR;
  vTexCoord = TEXCOORD;
}
)");
  ResourceHandle buffer = m_context->CreateConstantBuffer(16);
  const float offset[4] = {1.0f, 0.0f, 0.0f, 0.0f};  // half the target to the right
  ASSERT_TRUE(m_context->UpdateBuffer(buffer, offset, sizeof(offset)));
  ASSERT_TRUE(m_context->AttachConstantBuffer(buffer, shift));
  // Passing shift replaces m_basic, which DrawVertices would otherwise use. The pixel shader has
  // no block of its own, so a moved quad can come only from the vertex stage.
  DrawVertices(FullscreenQuad({0, 1, 0, 1}), PixelShaderFrom(kSolidPixelShader), shift);
  Picture picture = Read(m_target);
  // Clip space is 2 units wide, so a shift of 1 is 32 of the 64 pixels. The quad now starts at x =
  // 32: column 10 keeps the cleared zeros and column 50 is green.
  ExpectPixelNear(picture.At(10, 30), {0, 0, 0, 0});
  ExpectPixelNear(picture.At(50, 30), {0, 255, 0, 255});
}

// One rounding case: the size asked for and the size GetBufferSize must then report.
struct Rounding {
  unsigned int requested;
  unsigned int created;
};

class ConstantBufferSize : public ContextTest, public ::testing::WithParamInterface<Rounding> {};

TEST_P(ConstantBufferSize, KeepsMultiplesOfSixteenAndRoundsOthersToAPowerOfTwo) {
  ResourceHandle buffer = m_context->CreateConstantBuffer(GetParam().requested);
  EXPECT_EQ(buffer.kind, ResourceKind::ConstantBuffer);
  EXPECT_EQ(m_context->GetBufferSize(buffer), GetParam().created);
}

// 48 stays 48 because it is a multiple of 16, though not a power of two, while 36 goes up to 64
// and 100 to 128. The case of 1 giving 2 shows that 16 is not a lower limit.
INSTANTIATE_TEST_SUITE_P(Sizes, ConstantBufferSize,
                         ::testing::Values(Rounding{12, 16}, Rounding{16, 16}, Rounding{20, 32},
                                           Rounding{32, 32}, Rounding{36, 64}, Rounding{48, 48},
                                           Rounding{100, 128}, Rounding{1, 2}));

TEST_F(ConstantBuffers, UpdatesFollowEachBufferKindsRules) {
  // As long as the largest buffer here, so that updates with a size of 0 stay inside the source.
  const std::vector<unsigned char> data(64, 7);
  ResourceHandle staticVertices = m_context->CreateVertexBuffer(kStaticBuffer, 64, data.data());
  ResourceHandle dynamicVertices = m_context->CreateVertexBuffer(kDynamicBuffer, 64, nullptr);
  ResourceHandle staticIndices = m_context->CreateIndexBuffer(kStaticBuffer, 64, data.data());
  ResourceHandle dynamicIndices = m_context->CreateIndexBuffer(kDynamicBuffer, 64, data.data());
  ResourceHandle constants = m_context->CreateConstantBuffer(32);

  // A static vertex buffer accepts an update while the static index buffer below refuses one, so
  // the rule depends on the kind as well as on the static flag.
  EXPECT_TRUE(m_context->UpdateBuffer(staticVertices, data.data(), 8));
  EXPECT_TRUE(m_context->UpdateBuffer(dynamicVertices, data.data(), 0));
  EXPECT_TRUE(m_context->UpdateBuffer(dynamicVertices, data.data(), 16));
  EXPECT_FALSE(m_context->UpdateBuffer(dynamicVertices, data.data(), 65)) << "past its end";
  EXPECT_FALSE(m_context->UpdateBuffer(staticIndices, data.data(), 0)) << "cannot be mapped";
  EXPECT_TRUE(m_context->UpdateBuffer(dynamicIndices, data.data(), 0));
  EXPECT_TRUE(m_context->UpdateBuffer(constants, data.data(), 0));
  // Handles of kinds that are not buffers are refused, even though they are valid.
  EXPECT_FALSE(m_context->UpdateBuffer(m_target, data.data(), 0));
  EXPECT_FALSE(m_context->UpdateBuffer(m_context->CreateTextureSet(), data.data(), 0));
  EXPECT_EQ(m_context->GetBufferSize(dynamicVertices), 64u);
}

TEST_F(ConstantBuffers, DynamicVertexBuffersDrawWhatWasLastWritten) {
  std::vector<SpriteVertex> first = FullscreenQuad({1, 0, 0, 1});
  std::vector<SpriteVertex> second = FullscreenQuad({0, 0, 1, 1});
  const unsigned int bytes = static_cast<unsigned int>(first.size() * sizeof(SpriteVertex));
  // Room for eight quads, so each update rewrites only the front part, from which Draw(6, 0) takes
  // its six vertices. DrawVertices would not do here, since it makes a fresh static buffer for
  // each call.
  ResourceHandle buffer = m_context->CreateVertexBuffer(kDynamicBuffer, 8 * bytes, nullptr);
  ResourceHandle solid = PixelShaderFrom(kSolidPixelShader);
  ASSERT_TRUE(m_context->SetVertexBuffer(sizeof(SpriteVertex), 0, buffer));
  ASSERT_TRUE(m_context->SetVertexShader(m_basic));
  ASSERT_TRUE(m_context->SetPixelShader(solid));
  ASSERT_TRUE(m_context->UpdateBuffer(buffer, first.data(), bytes));
  m_context->Draw(6, 0);
  ExpectPixelNear(Read(m_target).At(32, 32), {255, 0, 0, 255});
  // The buffer is not bound again, so the second draw must pick up the new contents through the
  // binding made above.
  ASSERT_TRUE(m_context->UpdateBuffer(buffer, second.data(), bytes));
  m_context->Draw(6, 0);
  ExpectPixelNear(Read(m_target).At(32, 32), {0, 0, 255, 255});
}

}  // namespace
}  // namespace Tenvik::Testing
