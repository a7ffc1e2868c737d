/*
 * Draws small shapes through the graphics context, reads the pixels back and compares them with
 * the expected colours. The fixture supplies the context, a target that is already bound, the
 * basic shaders and DrawVertices. Textures, viewport, blend and rasterizer state have to be set
 * before the draw that should use them. BeginFrame moves drawing to the back buffer, so a test
 * calls it only when it reads the back buffer or the window, and the others read m_target.
 */
#include <gtest/gtest.h>

#include "tests/graphics_context/ContextFixture.h"

namespace Tenvik::Testing {
namespace {

constexpr std::array<float, 4> kRed = {1, 0, 0, 1};
constexpr std::array<float, 4> kWhite = {1, 1, 1, 1};

// Top-left red, top-right green, bottom-left blue, bottom-right white (rows top first).
std::vector<unsigned char> CornerTexels() {
  return {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
}

// Four different corners tell the possible mistakes apart: upside down, the top left would be
// blue; mirrored, it would be green.
void ExpectCorners(const Picture& picture) {
  const unsigned int w = picture.width - 1, h = picture.height - 1;
  ExpectPixelNear(picture.At(0, 0), {255, 0, 0, 255});
  ExpectPixelNear(picture.At(w, 0), {0, 255, 0, 255});
  ExpectPixelNear(picture.At(0, h), {0, 0, 255, 255});
  ExpectPixelNear(picture.At(w, h), {255, 255, 255, 255});
}

using Rendering = ContextTest;

TEST_F(Rendering, TexelZeroLandsTopLeftOfATarget) {
  ASSERT_TRUE(m_context->SetTexture(TextureFrom(CornerTexels(), 2, 2)));
  DrawVertices(FullscreenQuad(), m_texturePs);
  ExpectCorners(Read(m_target));
}

TEST_F(Rendering, ATargetSampledIntoTheBackBufferKeepsItsOrientation) {
  ASSERT_TRUE(m_context->SetTexture(TextureFrom(CornerTexels(), 2, 2)));
  DrawVertices(FullscreenQuad(), m_texturePs);
  // Moves drawing off m_target before it is bound as a texture, since OpenGL leaves sampling a
  // target that is being drawn into undefined. Two flips, one in each pass, would cancel out here;
  // the test above rules that out by reading the target after a single pass.
  m_context->BeginFrame();
  ASSERT_TRUE(m_context->SetTexture(m_target));
  DrawVertices(FullscreenQuad(), m_texturePs);
  ExpectCorners(Read(GraphicsContext::BackBuffer()));
}

TEST_F(Rendering, TopOfClipSpaceIsTheTopRow) {
  // Clip y from 0 to 1 is the upper half, which must land in rows 0 to 31 of the 64.
  DrawVertices(ClipQuad(-1, 0, 1, 1, kRed), PixelShaderFrom(kSolidPixelShader));
  Picture picture = Read(m_target);
  ExpectPixelNear(picture.At(5, 5), {255, 0, 0, 255});
  // Row 59 is in the half that was not drawn and keeps the target's transparent black.
  ExpectPixelNear(picture.At(5, kSize - 5), {0, 0, 0, 0});
}

TEST_F(Rendering, PresentShowsTheBackBufferTheRightWayUp) {
  EXPECT_TRUE(m_window->IsShown()) << "the context shows the window once it is ready";
  ASSERT_TRUE(m_context->SetTexture(TextureFrom(CornerTexels(), 2, 2)));
  m_context->BeginFrame();
  DrawVertices(FullscreenQuad(), m_texturePs);
  // Taken just before presenting, so the check does not depend on how many frames were presented
  // earlier.
  const unsigned long long presents = m_context->GetPresentCount();
  m_context->Present();
  EXPECT_EQ(m_context->GetPresentCount(), presents + 1);
  EXPECT_FALSE(m_context->IsOccluded());
  // The back buffer itself is untouched by presenting.
  ExpectCorners(Read(GraphicsContext::BackBuffer()));
  Picture window;
  ASSERT_TRUE(m_context->ReadWindowPixels(window.rgba, window.width, window.height));
  // OpenGL counts window rows from the bottom, so a missing flip on the way to the window would
  // show blue at the top left.
  ExpectCorners(window);
}

TEST_F(Rendering, SolidStateDropsTrianglesClockwiseOnScreen) {
  ResourceHandle solid = PixelShaderFrom(kSolidPixelShader);
  // The clockwise quad fills the left half and the other one the right half, so one draw target
  // shows both outcomes: x = 10 stays empty and x = 50 turns red.
  DrawVertices(ClipQuad(-1, -1, 0, 1, kRed, /*clockwise=*/true), solid);
  DrawVertices(ClipQuad(0, -1, 1, 1, kRed, /*clockwise=*/false), solid);
  Picture picture = Read(m_target);
  ExpectPixelNear(picture.At(10, 32), {0, 0, 0, 0});
  ExpectPixelNear(picture.At(50, 32), {255, 0, 0, 255});
}

TEST_F(Rendering, WireframeStateDrawsBothWindings) {
  m_context->SetRasterizerState(kRasterizerWireframe);
  DrawVertices(ClipQuad(-0.5f, -0.5f, 0.5f, 0.5f, kRed, /*clockwise=*/true),
               PixelShaderFrom(kSolidPixelShader));
  Picture picture = Read(m_target);
  // The quad spans 32 by 32 pixels, so its four sides alone are roughly 120 pixels. The lower
  // bound leaves room for differences in line drawing, and the upper bound of 1024 is what a
  // filled quad would reach.
  int lit = 0;
  for (unsigned int y = 0; y < kSize; ++y)
    for (unsigned int x = 0; x < kSize; ++x) lit += picture.At(x, y)[0] > 0;
  EXPECT_GT(lit, 50);               // the outline
  EXPECT_LT(lit, 32 * 32);          // but not filled
}

TEST_F(Rendering, RasterizerIndicesOutsideTheTableAreIgnored) {
  m_context->SetRasterizerState(7);
  m_context->SetRasterizerState(-3);
  DrawVertices(ClipQuad(-1, -1, 1, 1, kRed, /*clockwise=*/true), PixelShaderFrom(kSolidPixelShader));
  // The clockwise quad is still dropped, which shows that neither index replaced the solid state.
  ExpectPixelNear(Read(m_target).At(32, 32), {0, 0, 0, 0});
}

struct BlendCase {
  // A plain int, so that the cases can also pass values outside the table.
  int state;
  Rgba expected;
};

// Takes the parameter through WithParamInterface, because TestWithParam would bring in a second
// copy of the Test base that ContextTest already has.
class Blending : public ContextTest, public ::testing::WithParamInterface<BlendCase> {};

// A quarter-opaque red drawn over (0, 0, 1, 0.5).
TEST_P(Blending, CombinesSourceAndTargetAsTheStateSays) {
  // Gives the target a known colour and alpha to blend with; without it the expected values below
  // would not hold.
  m_context->ClearRenderTarget(m_target, 0, 0, 1, 0.5f);
  m_context->SetBlendState(GetParam().state);
  DrawVertices(FullscreenQuad({1, 0, 0, 0.25f}), PixelShaderFrom(kSolidPixelShader));
  ExpectPixelNear(Read(m_target).At(32, 32), GetParam().expected);
}

// With alpha blending, red is 0.25 * 255 = 64 and blue keeps 0.75 * 255 = 191. Additive blending
// leaves blue at 255. In both, the alphas are simply added, 64 + 128 = 192; scaling the target's
// alpha by 0.75 as well would give about 159. With blending off the source is written as it is,
// alpha 64 included.
INSTANTIATE_TEST_SUITE_P(States, Blending,
                         ::testing::Values(BlendCase{kBlendAlpha, {64, 0, 191, 192}},
                                           BlendCase{kBlendAdditive, {64, 0, 255, 192}},
                                           BlendCase{kBlendOff, {255, 0, 0, 64}},
                                           // outside the table: blending off
                                           BlendCase{5, {255, 0, 0, 64}},
                                           BlendCase{-7, {255, 0, 0, 64}}));

TEST_F(Rendering, SamplerZeroMagnifiesWithHardEdgesAndSamplerTwoBlends) {
  // Left column black, right column white.
  const std::vector<unsigned char> texels = {0, 0, 0, 255, 255, 255, 255, 255,
                                             0, 0, 0, 255, 255, 255, 255, 255};
  ASSERT_TRUE(m_context->SetTexture(TextureFrom(texels, 2, 2)));
  // The sampler's name in the shader picks both the texture slot and the filtering, so the same
  // bound texture can be drawn in two ways.
  DrawVertices(FullscreenQuad(), m_texturePs);  // "tex0_s0"
  Picture nearest = Read(m_target);
  ResourceHandle linear = PixelShaderFrom(R"(#version 330 core
in vec4 vColor;
in vec2 vTexCoord;
out vec4 fragColor;
uniform sampler2D tex0_s2;
void main() { fragColor = texture(tex0_s2, vTexCoord) * vColor; }
)");
  // A second target keeps the first picture apart from the blended one. Its handle is not stored.
  m_context->SetRenderTarget(m_context->CreateRenderTarget(kSize, kSize));
  DrawVertices(FullscreenQuad(), linear);
  // Relies on targets being numbered in the order of creation, with none created between m_target
  // and this one.
  Picture blended = Read({ResourceKind::RenderTarget, m_target.index + 1});

  EXPECT_EQ(nearest.At(30, 10)[0], 0);
  EXPECT_EQ(nearest.At(33, 10)[0], 255);
  // The texel centres fall at x = 16 and x = 48. The middle of pixel 31 is 31.5, so its share of
  // white is 15.5 / 32, or about 124.
  EXPECT_NEAR(blended.At(31, 10)[0], 125, 12);
  // Left of the first texel centre only black is in reach. A repeating texture would mix in white
  // from the other side.
  EXPECT_NEAR(blended.At(8, 10)[0], 0, 2);  // clamped at the edge
  EXPECT_NEAR(blended.At(56, 10)[0], 255, 2);
  EXPECT_GT(blended.At(36, 10)[0], blended.At(28, 10)[0]);
}

TEST_F(Rendering, TheViewportPlacesDrawsFromTheTopLeft) {
  m_context->SetViewport(0, 0, 32, 16);
  DrawVertices(FullscreenQuad(kRed), PixelShaderFrom(kSolidPixelShader));
  Picture picture = Read(m_target);
  ExpectPixelNear(picture.At(0, 0), {255, 0, 0, 255});
  ExpectPixelNear(picture.At(31, 15), {255, 0, 0, 255});
  // Column 32 and row 16 are the first outside the viewport, so an error of one pixel shows.
  // Measured from the bottom, as OpenGL does, the red block would start at row 48 instead.
  ExpectPixelNear(picture.At(32, 8), {0, 0, 0, 0});
  ExpectPixelNear(picture.At(8, 16), {0, 0, 0, 0});
}

TEST_F(Rendering, TheViewportMatrixMapsClipSpaceToPixelsWithYDown) {
  m_context->SetViewport(10, 20, 200, 100);
  const Matrix4& m = m_context->GetViewportMatrix();
  EXPECT_FLOAT_EQ(TransformPoint({-1, 1}, m).x, 10.0f);
  EXPECT_FLOAT_EQ(TransformPoint({-1, 1}, m).y, 20.0f);
  // The right edge is 10 + 200 and the bottom edge 20 + 100: the offset is added to the size.
  EXPECT_FLOAT_EQ(TransformPoint({1, -1}, m).x, 210.0f);
  EXPECT_FLOAT_EQ(TransformPoint({1, -1}, m).y, 120.0f);
}

TEST_F(Rendering, AnUnknownTopologyLeavesTheCurrentOne) {
  m_context->SetPrimitiveTopology(kPointList);
  // The value 4 must be ignored and not fall back to triangles, which would cover the centre
  // pixel.
  m_context->SetPrimitiveTopology(4);
  DrawVertices(FullscreenQuad(kRed), PixelShaderFrom(kSolidPixelShader));
  // Drawn as points, not triangles.
  ExpectPixelNear(Read(m_target).At(32, 32), {0, 0, 0, 0});
}

TEST_F(Rendering, BeginFrameClearsTheBackBufferToTheClearColour) {
  m_context->SetClearColor(0, 1, 0, 1);
  m_context->BeginFrame();
  // Nothing is drawn after BeginFrame, so the pixel can only come from the clear.
  ExpectPixelNear(Read(GraphicsContext::BackBuffer()).At(3, 60), {0, 255, 0, 255});
}

TEST_F(Rendering, ATextureSetFeedsSlotsInOrder) {
  ResourceHandle set = m_context->CreateTextureSet();
  EXPECT_FALSE(m_context->SetTextureSet(set)) << "an empty set binds nothing";
  // The order of adding decides the slot: red goes to tex0 and blue to tex1, and the shader shows
  // one in each half.
  m_context->AddTextureToSet(set, TextureFrom({255, 0, 0, 255}, 1, 1));
  m_context->AddTextureToSet(set, TextureFrom({0, 0, 255, 255}, 1, 1));
  ASSERT_TRUE(m_context->SetTextureSet(set));
  DrawVertices(FullscreenQuad(), PixelShaderFrom(R"(#version 330 core
in vec4 vColor;
in vec2 vTexCoord;
out vec4 fragColor;
uniform sampler2D tex0_s0;
uniform sampler2D tex1_s0;
void main() {
  fragColor = vTexCoord.x < 0.5 ? texture(tex0_s0, vTexCoord) : texture(tex1_s0, vTexCoord);
}
)"));
  Picture picture = Read(m_target);
  ExpectPixelNear(picture.At(10, 10), {255, 0, 0, 255});
  ExpectPixelNear(picture.At(50, 10), {0, 0, 255, 255});
}

TEST_F(Rendering, IndexedDrawsReadThirtyTwoBitIndices) {
  std::vector<SpriteVertex> corners = ClipQuad(-1, -1, 1, 1, kWhite);
  // The six vertices of the quad repeat two corners; these four are the distinct ones, joined
  // again by the indices 0, 1, 2 and 0, 2, 3.
  const std::vector<SpriteVertex> four = {corners[0], corners[1], corners[2], corners[5]};
  const unsigned int indices[] = {7, 7, 0, 1, 2, 0, 2, 3};
  ResourceHandle vertices = m_context->CreateVertexBuffer(
      kStaticBuffer, static_cast<unsigned int>(four.size() * sizeof(SpriteVertex)), four.data());
  ResourceHandle indexBuffer = m_context->CreateIndexBuffer(kStaticBuffer, sizeof(indices), indices);
  ASSERT_TRUE(m_context->SetVertexBuffer(sizeof(SpriteVertex), 0, vertices));
  ASSERT_TRUE(m_context->SetIndexBuffer(indexBuffer));
  ASSERT_TRUE(m_context->SetVertexShader(m_basic));
  ASSERT_TRUE(m_context->SetPixelShader(PixelShaderFrom(kSolidPixelShader)));
  // Draws six indices starting at the third, which skips the two 7s that point past the four
  // vertices. Read as 16-bit values, a zero would follow each index and the triangles would
  // collapse to lines.
  m_context->DrawIndexed(6, 2, 0);
  Picture picture = Read(m_target);
  ExpectPixelNear(picture.At(2, 2), {255, 255, 255, 255});
  ExpectPixelNear(picture.At(61, 61), {255, 255, 255, 255});
}

TEST_F(Rendering, EveryDrawCallIsCounted) {
  const unsigned long long before = m_context->GetDrawCallCount();
  ResourceHandle solid = PixelShaderFrom(kSolidPixelShader);
  DrawVertices(FullscreenQuad(kRed), solid);
  DrawVertices(FullscreenQuad(kRed), solid);
  m_context->DrawIndexed(3, 0, 0);  // no index buffer: nothing drawn, still a call
  EXPECT_EQ(m_context->GetDrawCallCount(), before + 3);
}

TEST_F(Rendering, DepthIsTestedOnlyWhenEnabled) {
  // Set before BeginFrame, so that the whole frame, its clearing included, runs with depth on.
  m_context->SetDepthEnabled(true);
  m_context->BeginFrame();
  ResourceHandle solid = PixelShaderFrom(kSolidPixelShader);
  std::vector<SpriteVertex> nearQuad = FullscreenQuad(kRed);
  for (SpriteVertex& v : nearQuad) v.position[2] = 0.2f;
  std::vector<SpriteVertex> farQuad = FullscreenQuad({0, 0, 1, 1});
  for (SpriteVertex& v : farQuad) v.position[2] = 0.6f;
  // The near quad has to come first: drawn last it would cover the far one with or without the
  // depth test, and the two halves of this test would look the same.
  DrawVertices(nearQuad, solid);
  DrawVertices(farQuad, solid);
  ExpectPixelNear(Read(GraphicsContext::BackBuffer()).At(32, 32), {255, 0, 0, 255});

  m_context->SetDepthEnabled(false);
  m_context->BeginFrame();
  DrawVertices(nearQuad, solid);
  DrawVertices(farQuad, solid);
  ExpectPixelNear(Read(GraphicsContext::BackBuffer()).At(32, 32), {0, 0, 255, 255});
}

}  // namespace
}  // namespace Tenvik::Testing
