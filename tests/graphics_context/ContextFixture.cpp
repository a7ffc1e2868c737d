/*
 * Sets up the window, context and 64 x 64 target that the drawing tests run on, and gives them
 * helpers to load shaders and textures, draw quads and read pixels back. SetUp leaves m_target
 * bound with topology, viewport and blending chosen, and DrawVertices relies on that state without
 * setting it. Shaders and textures go through files in m_temp, because the context loads them by
 * path. A usual test calls PixelShaderFrom, DrawVertices, Read and ExpectPixelNear in that order.
 */
#include "tests/graphics_context/ContextFixture.h"

#include <cstdlib>

#include "graphics/ImageFile.h"
#include "graphics/ModelFile.h"

namespace Tenvik::Testing {

const char* const kSolidPixelShader = R"(#version 330 core
in vec4 vColor;
in vec2 vTexCoord;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

Rgba Picture::At(unsigned int x, unsigned int y) const {
  // Four bytes a pixel, rows without padding: in a picture 3 wide, (1, 1) is at (1 * 3 + 1) * 4 =
  // 16. Widening y first keeps the product from wrapping at 32 bits. x and y must lie inside the
  // picture, as nothing checks them here.
  const std::size_t at = (std::size_t{y} * width + x) * 4;
  return {rgba[at], rgba[at + 1], rgba[at + 2], rgba[at + 3]};
}

std::vector<SpriteVertex> ClipQuad(float x0, float y0, float x1, float y1,
                                   const std::array<float, 4>& color, bool clockwise) {
  auto corner = [&](float x, float y, float u, float v) {
    // Fields not set below, such as position[2], stay zero. position[3] is w, and 1 leaves the
    // coordinates unchanged by the perspective divide.
    SpriteVertex vertex{};
    vertex.position[0] = x;
    vertex.position[1] = y;
    vertex.position[3] = 1.0f;
    for (int i = 0; i < 4; ++i) vertex.color[i] = color[i];
    vertex.texCoord[0] = u;
    vertex.texCoord[1] = v;
    return vertex;
  };
  SpriteVertex bottomLeft = corner(x0, y0, 0, 1), bottomRight = corner(x1, y0, 1, 1);
  SpriteVertex topRight = corner(x1, y1, 1, 0), topLeft = corner(x0, y1, 0, 0);
  // Swapping the last two corners of each triangle reverses its winding and leaves the covered
  // area the same.
  if (clockwise) return {bottomLeft, topRight, bottomRight, bottomLeft, topLeft, topRight};
  return {bottomLeft, bottomRight, topRight, bottomLeft, topRight, topLeft};
}

std::vector<SpriteVertex> FullscreenQuad(const std::array<float, 4>& color) {
  ModelVertices model;
  // EXPECT rather than ASSERT, because ASSERT can be used only in functions that return void. The
  // same holds for the other helpers that return a value.
  EXPECT_TRUE(ReadModelFile(SourceDir() + "/Resources/Models/fullscreen_quad.obj", model));
  std::array<SpriteVertex, kQuadVertexCount> quad = QuadVerticesOf(model);
  std::vector<SpriteVertex> vertices(quad.begin(), quad.end());
  for (SpriteVertex& vertex : vertices)
    for (int i = 0; i < 4; ++i) vertex.color[i] = color[i];
  return vertices;
}

void ContextTest::SetUp() {
  // A list of one mode makes the choice in Initialize independent of the real screen, so it has to
  // be in place before that call.
  OpenGLContext::OverrideScreenModes(std::vector<ScreenMode>{{800, 600, 60, 1, false, 0}});
  // The window has the one screen mode's size, so that nothing resizes it.
  m_window = std::make_unique<Platform::Window>("Morvane", 800, 600, false);
  ASSERT_TRUE(m_window->IsCreated());
  m_context = std::make_unique<OpenGLContext>(800, 600, 3, false, false);
  // Initialize fails without a window, so this comes first.
  m_context->SetWindowHandle(*m_window);
  m_context->SetShaderErrorFile(m_temp.Path() + "/shader_errors.txt");
  ASSERT_TRUE(m_context->Initialize());
  ASSERT_TRUE(m_context->ResizeBackBuffer(kSize, kSize));
  m_basic = ResourceShader("basic.vs");
  m_texturePs = ResourceShader("texture.ps");
  ASSERT_TRUE(m_basic.IsValid());
  ASSERT_TRUE(m_texturePs.IsValid());
  // The first target created after the back buffer, so its index is 1. HandleTest expects the
  // exact indices of this target and of the two shaders, so creating further resources of those
  // kinds above would break it.
  m_target = m_context->CreateRenderTarget(kSize, kSize);
  ASSERT_TRUE(m_target.IsValid());
  m_context->SetPrimitiveTopology(kTriangleList);
  m_context->SetRasterizerState(kRasterizerSolid);
  m_context->SetBlendState(kBlendOff);
  m_context->SetViewport(0, 0, kSize, kSize);
  // Pixels that no draw touches read back as four zeros, which tests compare against.
  m_context->ClearRenderTarget(m_target, 0, 0, 0, 0);
  m_context->SetRenderTarget(m_target);
}

void ContextTest::TearDown() {
  // The context listens to the window, so it goes while the window still exists. Both resets do
  // nothing when SetUp stopped before creating the object.
  m_context.reset();
  m_window.reset();
  OpenGLContext::OverrideScreenModes(std::nullopt);
}

ResourceHandle ContextTest::PixelShaderFrom(const std::string& source, const std::string& name) {
  return m_context->LoadPixelShader(m_temp.Write(name, source));
}

ResourceHandle ContextTest::VertexShaderFrom(const std::string& source, const std::string& name) {
  return m_context->LoadVertexShader(m_temp.Write(name, source));
}

ResourceHandle ContextTest::ResourceShader(const std::string& file) {
  const std::string path = SourceDir() + "/Resources/Shaders/" + file;
  // The length test keeps the subtraction from wrapping on short names. Names that do not end in
  // ".vs" load as pixel shaders.
  if (file.size() > 3 && file.compare(file.size() - 3, 3, ".vs") == 0)
    return m_context->LoadVertexShader(path);
  return m_context->LoadPixelShader(path);
}

ResourceHandle ContextTest::TextureFrom(const std::vector<unsigned char>& rgba,
                                        unsigned int width, unsigned int height) {
  // Counts on through the whole run, so two textures in one test never share a file name.
  static int count = 0;
  const std::string path = m_temp.Path() + "/texture" + std::to_string(++count) + ".png";
  EXPECT_TRUE(WritePngFile(path, rgba, width, height));
  return m_context->LoadTexture(path);
}

// A failed ASSERT leaves only this function; the calling test goes on. An invalid vertexShader,
// the default, selects m_basic.
void ContextTest::DrawVertices(const std::vector<SpriteVertex>& vertices,
                               ResourceHandle pixelShader, ResourceHandle vertexShader) {
  const unsigned int bytes = static_cast<unsigned int>(vertices.size() * sizeof(SpriteVertex));
  ResourceHandle buffer = m_context->CreateVertexBuffer(kStaticBuffer, bytes, vertices.data());
  ASSERT_TRUE(buffer.IsValid());
  ASSERT_TRUE(m_context->SetVertexBuffer(sizeof(SpriteVertex), 0, buffer));
  ASSERT_TRUE(m_context->SetVertexShader(vertexShader.IsValid() ? vertexShader : m_basic));
  ASSERT_TRUE(m_context->SetPixelShader(pixelShader));
  m_context->Draw(static_cast<unsigned int>(vertices.size()), 0);
}

Picture ContextTest::Read(ResourceHandle target) {
  Picture picture;
  EXPECT_TRUE(m_context->ReadPixels(target, picture.rgba, picture.width, picture.height));
  return picture;
}

// The default tolerance of 2 absorbs rounding, such as 127.5 stored as 127 or 128.
void ExpectPixelNear(const Rgba& actual, const Rgba& expected, int tolerance) {
  for (int i = 0; i < 4; ++i)
    EXPECT_NEAR(actual[i], expected[i], tolerance)
        << "channel " << i << " of (" << actual[0] << ", " << actual[1] << ", " << actual[2]
        << ", " << actual[3] << ")";
}

}  // namespace Tenvik::Testing
