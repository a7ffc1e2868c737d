/*
 * Follows shaders from their text to a drawn pixel: compiling, linking with the basic vertex
 * shader, and laying out the vertex inputs and uniform blocks. A failed compile returns an empty
 * handle and leaves its message in the context's error file, which the tests read back. The
 * Shaders tests need a graphics context, while ShaderLayouts and VertexInputs only run the input
 * parser on text. The parser decides the byte offsets, so its results must agree with the C++
 * structures that fill the buffers.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "graphics/VertexInputLayout.h"
#include "platform/FileSystem.h"
#include "tests/graphics_context/ContextFixture.h"

namespace Tenvik::Testing {
namespace {

using Shaders = ContextTest;

// Reads the file anew on each call, so it has to be called before another failing compile replaces
// the text.
std::string ErrorFileOf(const OpenGLContext& context) {
  return ReadFile(context.GetShaderErrorFile());
}

TEST_F(Shaders, AMissingFileFailsWithoutTouchingTheErrorFile) {
  // Planted text shows any write: a missing file must neither clear it nor add to it.
  m_temp.Write("shader_errors.txt", "earlier text");
  EXPECT_EQ(m_context->LoadPixelShader(m_temp.Path() + "/missing.ps"), ResourceHandle{});
  EXPECT_EQ(m_context->LoadVertexShader(m_temp.Path() + "/missing.vs"), ResourceHandle{});
  EXPECT_EQ(ErrorFileOf(*m_context), "earlier text");
}

TEST_F(Shaders, OnlyTheLastFailedCompileRemainsInTheErrorFile) {
  EXPECT_EQ(PixelShaderFrom("#version 330 core\nvoid main() { first_undeclared_name = 1; }\n"),
            ResourceHandle{});
  EXPECT_NE(ErrorFileOf(*m_context).find("first_undeclared_name"), std::string::npos);
  // Fails in the other stage on purpose, to show that vertex and pixel shaders share one error
  // file.
  EXPECT_EQ(VertexShaderFrom("#version 330 core\nin vec4 POSITION;\n"
                             "void main() { second_undeclared_name = POSITION; }\n"),
            ResourceHandle{});
  const std::string text = ErrorFileOf(*m_context);
  EXPECT_EQ(text.find("first_undeclared_name"), std::string::npos);
  EXPECT_NE(text.find("second_undeclared_name"), std::string::npos);
  EXPECT_EQ(text.back(), '\n');
}

TEST_F(Shaders, CompileErrorsReportTheLinesOfTheFile) {
  EXPECT_EQ(VertexShaderFrom("#version 330 core\nin vec4 POSITION;\n\n"
                             "void main() { gl_Position = missing_on_line_four; }\n"),
            ResourceHandle{});
  // The wrong name is on the fourth line. If the loader put lines of its own in front of the text,
  // the reported number would shift.
  EXPECT_NE(ErrorFileOf(*m_context).find("0:4"), std::string::npos) << ErrorFileOf(*m_context);
}

TEST_F(Shaders, APairThatDoesNotLinkDrawsNothingAndSaysWhy) {
  // "basic" passes vColor as a vec4.
  ResourceHandle wantsMore = PixelShaderFrom(R"(#version 330 core
in vec2 vColor;
out vec4 fragColor;
void main() { fragColor = vec4(vColor, 0.0, 1.0); }
)");
  ASSERT_TRUE(wantsMore.IsValid()) << "each stage compiles on its own";
  // The vertex shader writes vColor as four floats and this one reads two. That mismatch appears
  // only when the stages meet, so the error comes from linking.
  EXPECT_FALSE(m_context->LinkShaders(m_basic, wantsMore));
  EXPECT_NE(ErrorFileOf(*m_context).find("vColor"), std::string::npos);
  // Drawing with the pair that failed to link must leave the target as it was, not fall back to
  // some other program.
  DrawVertices(FullscreenQuad({1, 0, 0, 1}), wantsMore);
  ExpectPixelNear(Read(m_target).At(32, 32), {0, 0, 0, 0});
}

TEST_F(Shaders, AVertexShaderWithAnInputTheLayoutCannotHoldFails) {
  WarningRecorder warnings;
  // A matrix input is valid GLSL, so it is the input layout that refuses the shader, and the
  // warning names the file.
  EXPECT_EQ(VertexShaderFrom("#version 330 core\nin mat4 TRANSFORM;\n"
                             "void main() { gl_Position = TRANSFORM[0]; }\n"),
            ResourceHandle{});
  EXPECT_TRUE(warnings.SawContaining("test.vs"));
}

TEST_F(Shaders, UnusedInputsStillTakeTheirPlaceInTheLayout) {
  // NORMAL and the first float are declared but never read: colour must still come from 36.
  ResourceHandle vs = VertexShaderFrom(R"(#version 330 core
in vec4 POSITION;
in float UNUSED;
in vec4 COLOR;  // after 20 bytes
out vec4 vColor;
out vec2 vTexCoord;
void main() { gl_Position = POSITION; vColor = COLOR; vTexCoord = vec2(0.0); }
)");
  ASSERT_TRUE(vs.IsValid());
  // Floats without gaps: 16 bytes of position, 4 unused, then the colour at byte 20, 36 bytes in
  // all.
  struct Vertex {
    float position[4];
    float unused;
    float color[4];
  };
  // One triangle large enough to cover the whole clip square. The 9 is there to be noticed: were
  // the unused float left out of the layout, the colour would start at byte 16 as 9, 0, 1, 0 and
  // the pixel would not be green.
  const Vertex v[3] = {{{-1, -1, 0, 1}, 9, {0, 1, 0, 1}},
                       {{3, -1, 0, 1}, 9, {0, 1, 0, 1}},
                       {{-1, 3, 0, 1}, 9, {0, 1, 0, 1}}};
  ResourceHandle buffer = m_context->CreateVertexBuffer(kStaticBuffer, sizeof(v), v);
  ASSERT_TRUE(m_context->SetVertexBuffer(sizeof(Vertex), 0, buffer));
  ASSERT_TRUE(m_context->SetVertexShader(vs));
  ASSERT_TRUE(m_context->SetPixelShader(PixelShaderFrom(kSolidPixelShader)));
  m_context->Draw(3, 0);
  ExpectPixelNear(Read(m_target).At(32, 32), {0, 255, 0, 255});
}

// Every shader of the game compiles, and every pixel shader links with "basic".
TEST_F(Shaders, EveryResourceShaderCompilesAndLinksWithBasic) {
  const std::string directory = SourceDir() + "/Resources/Shaders/";
  int pixelShaders = 0;
  for (const std::string& file : Platform::ListFiles(directory)) {
    const std::string extension = std::filesystem::path(file).extension().string();
    // A file with another extension in this directory stops the test, so the folder may hold
    // shaders only.
    ASSERT_TRUE(extension == ".vs" || extension == ".ps") << file;
    ResourceHandle shader = ResourceShader(file);
    ASSERT_TRUE(shader.IsValid()) << file << ": " << ErrorFileOf(*m_context);
    if (extension == ".ps") {
      ++pixelShaders;
      // Only pixel shaders are linked here; a vertex shader just has to compile.
      EXPECT_TRUE(m_context->LinkShaders(m_basic, shader)) << file << ": " << ErrorFileOf(*m_context);
    }
  }
  // Guards against a loop that passes because the directory listing came back short or empty.
  EXPECT_GE(pixelShaders, 8);
}

TEST(ShaderLayouts, BasicReadsTheFiftySixByteSpriteVertex) {
  std::vector<VertexInput> inputs;
  std::string error;
  ASSERT_TRUE(ParseVertexInputs(ReadFile(SourceDir() + "/Resources/Shaders/basic.vs"), inputs, error));
  ASSERT_EQ(inputs.size(), 4u);
  const char* names[] = {"POSITION", "NORMAL", "COLOR", "TEXCOORD"};
  // Three groups of four floats and one of two make 14 floats, or 56 bytes, with offsets 0, 16, 32
  // and 48. Reordering the fields of SpriteVertex or the inputs of basic.vs breaks the match.
  const unsigned int offsets[] = {offsetof(SpriteVertex, position), offsetof(SpriteVertex, normal),
                                  offsetof(SpriteVertex, color), offsetof(SpriteVertex, texCoord)};
  const unsigned int components[] = {4, 4, 4, 2};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(inputs[i].name, names[i]);
    EXPECT_EQ(inputs[i].offset, offsets[i]);
    EXPECT_EQ(inputs[i].components, components[i]);
  }
}

struct LayoutCase {
  const char* source;
  bool ok;
  // Compared only when the source is accepted; refused cases leave it empty.
  std::vector<std::string> names;
};

class VertexInputs : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(VertexInputs, AreTheGlobalInDeclarationsInOrder) {
  std::vector<VertexInput> inputs;
  std::string error;
  EXPECT_EQ(ParseVertexInputs(GetParam().source, inputs, error), GetParam().ok) << error;
  if (!GetParam().ok) return;
  std::vector<std::string> names;
  for (const VertexInput& input : inputs) names.push_back(input.name);
  EXPECT_EQ(names, GetParam().names);
}

// Names in comments, function parameters and uniform blocks do not count, and a comma list gives
// one input per name. A source with no input is an error, and so are matrices and arrays.
INSTANTIATE_TEST_SUITE_P(
    Sources, VertexInputs,
    ::testing::Values(
        LayoutCase{"#version 330 core\n// in vec4 COMMENTED;\n/* in vec4 B; */ in vec4 A;\n", true, {"A"}},
        LayoutCase{"in vec2 A, B;\nin ivec3 C;\nin uint D;", true, {"A", "B", "C", "D"}},
        LayoutCase{"void f(in vec4 x) { }\nlayout(std140) uniform X_b0 { vec4 in_block; };\nin float A;",
                   true, {"A"}},
        LayoutCase{"vec4 g(in vec4 v) { return v; }\nin vec4 AFTER_FUNCTION;", true, {"AFTER_FUNCTION"}},
        LayoutCase{"layout(location = 3) in vec4 A;", true, {"A"}},
        LayoutCase{"uniform vec4 nothing;\nout vec4 x;", false, {}},
        LayoutCase{"in mat3 M;", false, {}},
        LayoutCase{"in vec4 A[2];", false, {}}));

TEST(ShaderLayouts, OffsetsArePackedFourBytesAComponent) {
  std::vector<VertexInput> inputs;
  std::string error;
  ASSERT_TRUE(ParseVertexInputs("in vec3 A; in int B; in uvec2 C; in float D;", inputs, error));
  // The vec3 takes 12 bytes with no padding to 16, so the int starts at 12, the uvec2 at 16 and
  // the last float at 16 + 8 = 24.
  EXPECT_EQ(inputs[1].offset, 12u);
  EXPECT_EQ(inputs[1].type, VertexInput::Type::Int);
  EXPECT_EQ(inputs[2].offset, 16u);
  EXPECT_EQ(inputs[2].type, VertexInput::Type::Unsigned);
  EXPECT_EQ(inputs[3].offset, 24u);
}

// The uniform blocks of the game's shaders hold the engine's constant buffers byte for byte.
TEST_F(Shaders, ResourceUniformBlocksMatchTheConstantBuffers) {
  struct Expected {
    const char* shader;
    const char* block;
    unsigned int binding;
    unsigned int size;
    std::vector<std::pair<std::string, int>> members;
  };
  // In these rows the binding is 8 plus the number after "_b". Sizes are multiples of 16, as
  // std140 rounds a block up. The sample count at byte 28 fills the last of the eight 4-byte
  // slots.
  const std::vector<Expected> expected = {
      {"ripple.ps", "FrameConstants_b0", 8, 16, {{"frame", 0}}},
      {"ripple.ps", "RippleConstants_b1", 9, 16, {{"ripple", 0}}},
      {"metaball.ps", "MetaballConstants_b1", 9, 32, {{"metaball", 0}, {"waterColor", 16}}},
      {"god_rays.ps", "LightConstants_b1", 9, 32, {{"lightA", 0}, {"lightB", 16}, {"samples", 28}}},
  };
  for (const Expected& e : expected) {
    ResourceHandle shader = ResourceShader(e.shader);
    bool found = false;
    for (const auto& block : m_context->DescribeUniformBlocks(m_basic, shader)) {
      // A shader may have other blocks too, so they are passed over; the found flag makes sure the
      // expected one was really compared.
      if (block.name != e.block) continue;
      found = true;
      EXPECT_EQ(block.binding, e.binding) << e.block;
      EXPECT_EQ(block.byteSize, e.size) << e.block;
      EXPECT_EQ(block.memberOffsets, e.members) << e.block;
    }
    EXPECT_TRUE(found) << e.shader << " uses " << e.block;
  }
}

}  // namespace
}  // namespace Tenvik::Testing
