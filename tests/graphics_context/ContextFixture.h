#pragma once
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "graphics/OpenGLContext.h"
#include "graphics/SpriteVertex.h"
#include "platform/Window.h"
#include "tests/support/TestEnvironment.h"

namespace Tenvik::Testing {

using Rgba = std::array<int, 4>;

// A picture read back from the device: RGBA8, top row first.
struct Picture {
  std::vector<unsigned char> rgba;
  unsigned int width = 0;
  unsigned int height = 0;

  Rgba At(unsigned int x, unsigned int y) const;
};

// A quad from (x0, y0) to (x1, y1) in clip space (y up) as two triangles, in one colour, with
// texture coordinates 0..1 (v = 0 at the top). clockwise turns both triangles around.
std::vector<SpriteVertex> ClipQuad(float x0, float y0, float x1, float y1,
                                   const std::array<float, 4>& color, bool clockwise = false);
std::vector<SpriteVertex> FullscreenQuad(const std::array<float, 4>& color = {1, 1, 1, 1});

// A context on a hidden 800 x 600 window, initialised with one 800 x 600 screen mode and a 64 x 64
// back buffer, the resource shaders "basic" and "texture" loaded and a 64 x 64 target.
class ContextTest : public ::testing::Test {
 protected:
  static constexpr unsigned int kSize = 64;

  void SetUp() override;
  void TearDown() override;

  // A shader source written to the temporary folder and loaded.
  ResourceHandle PixelShaderFrom(const std::string& source, const std::string& name = "test.ps");
  ResourceHandle VertexShaderFrom(const std::string& source, const std::string& name = "test.vs");
  ResourceHandle ResourceShader(const std::string& file);
  // A texture from RGBA8 pixels written as a PNG file.
  ResourceHandle TextureFrom(const std::vector<unsigned char>& rgba, unsigned int width,
                             unsigned int height);

  // Uploads the vertices into a fresh static buffer and draws them with the given shaders into
  // the bound target.
  void DrawVertices(const std::vector<SpriteVertex>& vertices, ResourceHandle pixelShader,
                    ResourceHandle vertexShader = {});
  Picture Read(ResourceHandle target);

  TempDir m_temp;
  std::unique_ptr<Platform::Window> m_window;
  std::unique_ptr<OpenGLContext> m_context;
  ResourceHandle m_basic;
  ResourceHandle m_texturePs;
  ResourceHandle m_target;
};

// The solid-colour pixel shader: the vertex colour.
extern const char* const kSolidPixelShader;

void ExpectPixelNear(const Rgba& actual, const Rgba& expected, int tolerance = 2);

}  // namespace Tenvik::Testing
