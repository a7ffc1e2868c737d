/*
 * Checks the rules for resource handles, and how the context behaves towards its window and across
 * its own lifetime. A handle pairs a kind with an index into that kind's table; calls given a
 * wrong kind, an index past the end or the default handle return false or leave things as they
 * were. The later tests cover back buffer size, focus, full screen, projection and the global
 * g_graphicsContext. Window events act only once PumpMessages delivers them, so those tests push,
 * pump and then look.
 */
#include <gtest/gtest.h>

#include "engine/FatalError.h"
#include "platform/EventQueue.h"
#include "tests/graphics_context/ContextFixture.h"

namespace Tenvik::Testing {
namespace {

using Handles = ContextTest;

// A default handle has kind None and index -1, so it fits no table. Creating and loading calls
// return the same value on failure.
const ResourceHandle kInvalid{};

TEST_F(Handles, AnInvalidHandleIsANoOpEverywhere) {
  EXPECT_EQ(kInvalid.kind, ResourceKind::None);
  EXPECT_EQ(kInvalid.index, -1);
  const float data[16] = {};
  EXPECT_FALSE(m_context->SetRenderTarget(kInvalid));
  EXPECT_FALSE(m_context->SetTexture(kInvalid));
  EXPECT_FALSE(m_context->SetTextureSet(kInvalid));
  EXPECT_FALSE(m_context->SetVertexShader(kInvalid));
  EXPECT_FALSE(m_context->SetPixelShader(kInvalid));
  EXPECT_FALSE(m_context->SetVertexBuffer(56, 0, kInvalid));
  EXPECT_FALSE(m_context->SetIndexBuffer(kInvalid));
  EXPECT_FALSE(m_context->UpdateBuffer(kInvalid, data, 0));
  EXPECT_FALSE(m_context->AttachConstantBuffer(kInvalid, m_texturePs));
  // The buffer is valid here and the shader is not; the line above has it the other way round, so
  // each argument is checked by itself.
  EXPECT_FALSE(m_context->AttachConstantBuffer(m_context->CreateConstantBuffer(16), kInvalid));
  m_context->ClearRenderTarget(kInvalid, 1, 1, 1, 1);
  m_context->ResizeRenderTarget(kInvalid, 8, 8);
  m_context->AddTextureToSet(kInvalid, m_target);
  // Unlikely values, so that a write to the outputs would show. GetTextureSize leaves them alone
  // when the handle is unusable.
  unsigned int width = 123, height = 456;
  m_context->GetTextureSize(kInvalid, width, height);
  EXPECT_EQ(width, 123u);
  EXPECT_EQ(height, 456u);
  // The target bound before is still the one drawn into.
  DrawVertices(FullscreenQuad({1, 0, 0, 1}), PixelShaderFrom(kSolidPixelShader));
  ExpectPixelNear(Read(m_target).At(1, 1), {255, 0, 0, 255});
}

TEST_F(Handles, AnIndexPastItsTableIsANoOp) {
  // The kinds are right here and only the indices are too large: the fixture has made just two
  // render targets, one shader of each kind and no textures or buffers.
  EXPECT_FALSE(m_context->SetRenderTarget({ResourceKind::RenderTarget, 99}));
  EXPECT_FALSE(m_context->SetTexture({ResourceKind::Texture, 5}));
  EXPECT_FALSE(m_context->SetPixelShader({ResourceKind::PixelShader, 40}));
  EXPECT_FALSE(m_context->SetVertexBuffer(56, 0, {ResourceKind::VertexBuffer, 3}));
  // The address of m_target serves merely as a non-null source; the call has to fail before
  // reading from it.
  EXPECT_FALSE(m_context->UpdateBuffer({ResourceKind::ConstantBuffer, 7}, &m_target, 0));
}

TEST_F(Handles, ResourcesOfEachKindGetConsecutiveIndices) {
  // Entry 0 of the render targets is the back buffer, entry 1 the fixture's target.
  EXPECT_EQ(m_target, (ResourceHandle{ResourceKind::RenderTarget, 1}));
  EXPECT_EQ(m_context->CreateRenderTarget(4, 4), (ResourceHandle{ResourceKind::RenderTarget, 2}));
  // Each kind counts from 0 on its own, so the targets made above do not move the texture set's
  // index.
  EXPECT_EQ(m_context->CreateTextureSet(), (ResourceHandle{ResourceKind::TextureSet, 0}));
  EXPECT_EQ(m_context->CreateTextureSet(), (ResourceHandle{ResourceKind::TextureSet, 1}));
  EXPECT_EQ(m_basic, (ResourceHandle{ResourceKind::VertexShader, 0}));
  EXPECT_EQ(m_texturePs, (ResourceHandle{ResourceKind::PixelShader, 0}));
  EXPECT_EQ(m_context->CreateConstantBuffer(16), (ResourceHandle{ResourceKind::ConstantBuffer, 0}));
}

TEST_F(Handles, TextureOperationsTakeTexturesAndTargetsOnly) {
  unsigned int width = 0, height = 0;
  m_context->GetTextureSize(m_target, width, height);
  EXPECT_EQ(width, kSize);
  // Eight bytes are two RGBA pixels in one row, hence 2 x 1.
  ResourceHandle texture = TextureFrom({1, 2, 3, 4, 5, 6, 7, 8}, 2, 1);
  m_context->GetTextureSize(texture, width, height);
  EXPECT_EQ(width, 2u);
  EXPECT_EQ(height, 1u);
  width = height = 77;
  m_context->GetTextureSize(m_basic, width, height);
  EXPECT_EQ(width, 77u);
  EXPECT_FALSE(m_context->SetTexture(m_basic));
  // A render target can be bound as a texture, while a shader handle is refused.
  EXPECT_TRUE(m_context->SetTexture(m_target));
  EXPECT_FALSE(m_context->AttachConstantBuffer(m_context->CreateConstantBuffer(16), m_target));
}

TEST_F(Handles, ResizingARenderTargetKeepsItsHandle) {
  m_context->ResizeRenderTarget(m_target, 16, 8);
  unsigned int width = 0, height = 0;
  m_context->GetTextureSize(m_target, width, height);
  EXPECT_EQ(width, 16u);
  EXPECT_EQ(height, 8u);
  ASSERT_TRUE(m_context->SetRenderTarget(m_target));
  // The viewport is separate state and still 64 x 64 from SetUp, so it has to follow the new size.
  m_context->SetViewport(0, 0, 16, 8);
  DrawVertices(FullscreenQuad({0, 1, 0, 1}), PixelShaderFrom(kSolidPixelShader));
  Picture picture = Read(m_target);
  EXPECT_EQ(picture.width, 16u);
  // (15, 7) is the last pixel of 16 x 8, so the draw reached the far corner.
  ExpectPixelNear(picture.At(15, 7), {0, 255, 0, 255});
}

TEST_F(Handles, ABackBufferResizeToZeroFailsAndChangesNothing) {
  // One zero side is enough to refuse the call, and the 64 x 64 from SetUp stays.
  EXPECT_FALSE(m_context->ResizeBackBuffer(0, 600));
  EXPECT_FALSE(m_context->ResizeBackBuffer(600, 0));
  unsigned int width = 0, height = 0;
  m_context->GetBackBufferSize(width, height);
  EXPECT_EQ(width, kSize);
  EXPECT_EQ(height, kSize);
}

TEST_F(Handles, ABackBufferResizeChangesWhatIsDrawnButNotEntryZerosRecord) {
  ASSERT_TRUE(m_context->ResizeBackBuffer(32, 48));
  m_context->SetClearColor(1, 1, 0, 1);
  // Nothing is drawn: BeginFrame fills the back buffer with the clear colour, and the far corner
  // (31, 47) shows that the whole new size was cleared.
  m_context->BeginFrame();
  Picture picture = Read(GraphicsContext::BackBuffer());
  EXPECT_EQ(picture.width, 32u);
  EXPECT_EQ(picture.height, 48u);
  ExpectPixelNear(picture.At(31, 47), {255, 255, 0, 255});
  unsigned int width = 0, height = 0;
  // GetTextureSize answers from entry 0's record, still 800 x 600 from Initialize, while
  // ReadPixels and GetBackBufferSize follow the resize. Code that needs the current size must use
  // GetBackBufferSize.
  m_context->GetTextureSize(GraphicsContext::BackBuffer(), width, height);
  EXPECT_EQ(width, 800u) << "entry 0 keeps the size it was created with";
  EXPECT_EQ(height, 600u);
}

TEST_F(Handles, TheWindowsSizeChangesResizeTheBackBuffer) {
  Platform::PushResizeEvent(40, 30);
  m_window->PumpMessages();
  unsigned int width = 0, height = 0;
  m_context->GetBackBufferSize(width, height);
  EXPECT_EQ(width, 40u);
  EXPECT_EQ(height, 30u);
}

TEST_F(Handles, ADestroyedContextNoLongerListensToTheWindow) {
  // The window outlives the context here, and the reset in TearDown then finds nothing to do.
  m_context.reset();
  EXPECT_EQ(g_graphicsContext, nullptr);
  Platform::PushResizeEvent(40, 30);
  Platform::PushFocusEvent(false);
  m_window->PumpMessages();  // would reach freed memory if it still listened
}

TEST_F(Handles, FocusChangesInAWindowChangeNothing) {
  EXPECT_TRUE(m_context->SetActive(false));
  EXPECT_TRUE(m_context->SetActive(true));
  Platform::PushFocusEvent(false);
  m_window->PumpMessages();
  EXPECT_FALSE(m_context->IsFullscreen());
}

TEST_F(Handles, FullScreenSurvivesLosingFocus) {
  m_context->SetFullscreen(true);
  EXPECT_TRUE(m_context->IsFullscreen());
  // SetActive(false) stands for losing focus. IsFullscreen reports the chosen mode, not whether
  // the screen is held at the moment.
  EXPECT_TRUE(m_context->SetActive(false));
  EXPECT_TRUE(m_context->IsFullscreen()) << "it returns to full screen when focus comes back";
  EXPECT_TRUE(m_context->SetActive(true));
  m_context->SetFullscreen(false);
  EXPECT_FALSE(m_context->IsFullscreen());
}

TEST_F(Handles, VSyncIsStoredAndAppliedAtPresent) {
  EXPECT_FALSE(m_context->IsVSync());
  m_context->SetVSync(true);
  EXPECT_TRUE(m_context->IsVSync());
  m_context->Present();  // a driver without swap control still presents
  EXPECT_GE(m_context->GetPresentCount(), 1u);
}

TEST_F(Handles, TheOrthographicProjectionMapsTheBoxToClipSpace) {
  m_context->SetOrthoProjection(1366, 768, 0.0f, 1.0f);
  const Matrix4& p = m_context->GetProjectionMatrix();
  // The box is centred on the origin, so its edges are at 1366 / 2 = 683 and 768 / 2 = 384, which
  // map to 1 and -1.
  EXPECT_FLOAT_EQ(TransformPoint({683, 384}, p).x, 1.0f);
  EXPECT_FLOAT_EQ(TransformPoint({683, -384}, p).y, -1.0f);
  // Depth 0 to 1 maps onto itself, with scale 1 and offset 0. The offset is in row 3, as in the
  // view matrix below.
  EXPECT_FLOAT_EQ(p(2, 2), 1.0f);
  EXPECT_FLOAT_EQ(p(3, 2), 0.0f);
  const Matrix4& view = m_context->GetViewMatrix();
  EXPECT_FLOAT_EQ(view(0, 0), 1.0f);
  EXPECT_FLOAT_EQ(view(3, 0), 0.0f);
}

TEST_F(Handles, ASecondContextIsReportedAndTakesOver) {
  // Created before the second context, whose constructor raises the message.
  MessageBoxRecorder boxes;
  {
    OpenGLContext second(64, 64, 3, false, false);
    EXPECT_TRUE(boxes.Saw("A GraphicsContext instance already exists!"));
    EXPECT_EQ(g_graphicsContext, &second);
  }
  // Destroying the second context clears the global and does not hand it back to the fixture's
  // context, which still exists.
  EXPECT_EQ(g_graphicsContext, nullptr);
}

// A plain TEST, because the ContextTest fixture would already have called Initialize.
TEST(ContextLifecycle, NothingWorksBeforeInitialize) {
  OpenGLContext context(640, 360, 3, false, false);
  // Both getters are static and report what the constructor was given, so they work without a
  // device.
  EXPECT_EQ(OpenGLContext::RequestedWidth(), 640u);
  EXPECT_EQ(OpenGLContext::RequestedHeight(), 360u);
  EXPECT_FALSE(context.SetActive(true));
  EXPECT_FALSE(context.ResizeBackBuffer(64, 64));
  EXPECT_EQ(context.CreateRenderTarget(4, 4), ResourceHandle{});
  EXPECT_EQ(context.LoadPixelShader(SourceDir() + "/Resources/Shaders/texture.ps"), ResourceHandle{});
  EXPECT_FALSE(context.Initialize()) << "no window was given";
  context.Present();
  // A Present before Initialize is not counted.
  EXPECT_EQ(context.GetPresentCount(), 0u);
}

}  // namespace
}  // namespace Tenvik::Testing
