/*
 * Feeds short model texts to the reader and checks the vertices that come back, from a string
 * through ParseModel or from disk through ReadModelFile and LoadModelsFrom. Warnings count as part
 * of the result, so the disk tests that check them create a WarningRecorder before the read. A bad
 * line is reported and the read still succeeds, while a refused file makes the whole directory
 * load return false. The parameterised suite runs the same bad faces through both routes. Two
 * tests read the quads under Resources/Models and so need the source tree.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "graphics/ModelFile.h"
#include "tests/support/TestEnvironment.h"

namespace Tenvik::Testing {
namespace {

// Face corners are position/texture pairs of one-based indices. The two faces expand to positions
// 1, 2, 3 and 1, 3, 4, both counter-clockwise. Texture v is 1 at the bottom and 0 at the top.
const char* const kQuad =
    "# quad\n"
    "v -0.5 -0.5 0\nv 0.5 -0.5 0\nv 0.5 0.5 0\nv -0.5 0.5 0\n"
    "vt 0 1 0\nvt 1 1 0\nvt 1 0 0\nvt 0 0 0\n"
    "f 1/1 2/2 3/3\nf 1/1 3/3 4/4\n";

// Fixes z at 0 and w at 1, so it suits vertices made from a face but not the all-zero padding of
// QuadVerticesOf.
void ExpectPosition(const SpriteVertex& v, float x, float y) {
  EXPECT_FLOAT_EQ(v.position[0], x);
  EXPECT_FLOAT_EQ(v.position[1], y);
  EXPECT_FLOAT_EQ(v.position[2], 0.0f);
  EXPECT_FLOAT_EQ(v.position[3], 1.0f);
}

TEST(ModelFiles, AQuadOfPositionTexturePairsGivesSixVertices) {
  ModelVertices model = ParseModel(kQuad);
  ASSERT_EQ(model.size(), 6u);
  ExpectPosition(model[0], -0.5f, -0.5f);
  // Index 4 is the second corner of the second face, "3/3", so it repeats position 3.
  ExpectPosition(model[4], 0.5f, 0.5f);
  ExpectPosition(model[5], -0.5f, 0.5f);
  EXPECT_FLOAT_EQ(model[2].texCoord[0], 1.0f);
  EXPECT_FLOAT_EQ(model[2].texCoord[1], 0.0f);
  for (const SpriteVertex& v : model) {
    // The text gives no colour, so white is expected, which leaves a texture unchanged when a
    // shader multiplies the two.
    for (float c : v.color) EXPECT_FLOAT_EQ(c, 1.0f);
    for (float n : v.normal) EXPECT_FLOAT_EQ(n, 0.0f) << "no normals in the file";
  }
}

TEST(ModelFiles, APositionLineKeepsTwoNumbersOfThree) {
  ModelVertices model = ParseModel("v 1 2 3\nv 4 5 6\nv 7 8 9\nf 1 2 3\n");
  ASSERT_EQ(model.size(), 3u);
  // The third number of "v 1 2 3" must not come through: the helper expects z to be 0, not 3.
  ExpectPosition(model[0], 1.0f, 2.0f);
  EXPECT_FLOAT_EQ(model[0].texCoord[0], 0.0f);
}

TEST(ModelFiles, NormalsComeThroughTheirIndices) {
  ModelVertices model = ParseModel(
      "v 0 0 0\nv 1 0 0\nv 0 1 0\nvn 0 0 1\nvn 1 0 0\nvt 0.25 0.75 0\n"
      "f 1//1 2//2 3//1\nf 1/1/2 2/1/2 3/1/2\n");
  ASSERT_EQ(model.size(), 6u);
  // Corner "1//1" picks the first normal (0, 0, 1), and "2//2" picks the second (1, 0, 0).
  EXPECT_FLOAT_EQ(model[0].normal[2], 1.0f);
  EXPECT_FLOAT_EQ(model[1].normal[0], 1.0f);
  EXPECT_FLOAT_EQ(model[1].normal[3], 0.0f);
  EXPECT_FLOAT_EQ(model[0].texCoord[0], 0.0f) << "position//normal carries no texture";
  // Index 3 starts the second face, whose "1/1/2" names texture 1 and normal 2.
  EXPECT_FLOAT_EQ(model[3].texCoord[0], 0.25f);
  EXPECT_FLOAT_EQ(model[3].normal[0], 1.0f);
}

struct IgnoredFace {
  // Becomes the end of the test's name, so it must be unique and hold only letters, digits or
  // underscores.
  const char* name;
  const char* face;
};

class IgnoredFaces : public ::testing::TestWithParam<IgnoredFace> {};

// Four positions, two texture coordinates, one normal; the face after them is left out.
TEST_P(IgnoredFaces, LeaveNoVertices) {
  const std::string text = std::string("v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nvt 0 0 0\nvt 1 1 0\n"
                                       "vn 0 0 1\n") + GetParam().face + "\n";
  EXPECT_TRUE(ParseModel(text).empty()) << GetParam().face;
}

// The same face read from a file: a warning names the file and the face's line.
TEST_P(IgnoredFaces, AreReportedWithTheFileAndLine) {
  TempDir dir;
  const std::string path = dir.Write("broken.obj", std::string("v 0 0 0\nv 1 0 0\nv 1 1 0\n"
                                                                "v 0 1 0\nvt 0 0 0\nvt 1 1 0\n"
                                                                "vn 0 0 1\n# the face\n") +
                                                        GetParam().face + "\nf 1 2 3\n");
  WarningRecorder warnings;
  ModelVertices model;
  ASSERT_TRUE(ReadModelFile(path, model));
  EXPECT_EQ(model.size(), 3u) << "the good face after it is kept";
  ASSERT_EQ(warnings.Warnings().size(), 1u) << GetParam().face;
  EXPECT_NE(warnings.Warnings()[0].find(path), std::string::npos);
  // The space after the 9 keeps a number such as 90 from matching.
  EXPECT_NE(warnings.Warnings()[0].find("line 9 "), std::string::npos) << warnings.Warnings()[0];
}

// Indices start at 1, so 0 and -1 are as wrong as 99 in a list of four. The texture and normal
// cases each name one entry too many for their list: 3 of two, and 2 of one. Four corners are
// refused only when they carry slashes; the plain form is tested below.
INSTANTIATE_TEST_SUITE_P(
    Faces, IgnoredFaces,
    ::testing::Values(IgnoredFace{"PositionPastTheList", "f 1 2 99"},
                      IgnoredFace{"PositionZero", "f 0 1 2"},
                      IgnoredFace{"NegativePosition", "f -1 2 3"},
                      IgnoredFace{"TexturePastTheList", "f 1/1 2/3 3/1"},
                      IgnoredFace{"NormalPastTheList", "f 1//1 2//2 3//1"},
                      IgnoredFace{"FourFullCorners", "f 1/1/1 2/1/1 3/1/1 4/1/1"},
                      IgnoredFace{"FourTexturedCorners", "f 1/1 2/1 3/1 4/1"},
                      IgnoredFace{"TooFewNumbers", "f 1 2"},
                      IgnoredFace{"NotNumbers", "f a b c"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ModelFiles, AFaceWithoutSlashesTakesItsFirstThreeCorners) {
  ModelVertices model = ParseModel("v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nf 1 2 3 4\n");
  ASSERT_EQ(model.size(), 3u);
  // The third corner is position 3, so the fourth corner is dropped and does not replace it.
  ExpectPosition(model[2], 1.0f, 1.0f);
}

TEST(ModelFiles, AVeryLongFaceLineIsOneLine) {
  // Grows to at least 1000 characters, so a reader that takes lines in smaller fixed pieces would
  // split it.
  std::string face = "f 1 2 3";
  while (face.size() < 1000) face += " 4";
  ModelVertices model =
      ParseModel("v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\n" + face + "\nf 1 3 4\n");
  ASSERT_EQ(model.size(), 6u) << "the tail of the long line must not read as lines of its own";
  ExpectPosition(model[5], 0.0f, 1.0f);
}

TEST(ModelFiles, VertexLinesWhoseNumbersDoNotReadAreReportedAndKeepTheirPlace) {
  TempDir dir;
  const std::string path = dir.Write("numbers.obj",
                                     "v 0 0 0\r\nv one two\r\nv 1 1 0\r\nvt x\r\nvn 1\r\n"
                                     "f 1 3 2\r\n");
  WarningRecorder warnings;
  ModelVertices model;
  ASSERT_TRUE(ReadModelFile(path, model));
  ASSERT_EQ(model.size(), 3u);
  ExpectPosition(model[1], 1.0f, 1.0f);
  ExpectPosition(model[2], 0.0f, 0.0f);  // the unreadable position, as zeros
  // Three bad lines give one warning that lists them all, not one warning each.
  ASSERT_EQ(warnings.Warnings().size(), 1u);
  EXPECT_NE(warnings.Warnings()[0].find("lines 2, 4, 5 "), std::string::npos)
      << warnings.Warnings()[0];
}

TEST(ModelFiles, AGoodFileIsReadWithoutAWord) {
  // Shared by both files, so a warning from either one fails the check at the end.
  WarningRecorder warnings;
  for (const char* name : {"quad.obj", "fullscreen_quad.obj"}) {
    ModelVertices model;
    ASSERT_TRUE(ReadModelFile(SourceDir() + "/Resources/Models/" + name, model));
  }
  EXPECT_TRUE(warnings.Warnings().empty());
}

TEST(ModelFiles, CommentsGroupsAndWindowsLineEndsAreSkipped) {
  // Split at "\n" alone, the blank line would hold a "\r" and the last index would read "3\r".
  ModelVertices model = ParseModel(
      "# a comment\r\ng group\r\nusemtl stone\r\no object\r\n\r\n"
      "v 0 0 0\r\nv 1 0 0\r\nv 0 1 0\r\ns off\r\nf 1 2 3\r\n");
  ASSERT_EQ(model.size(), 3u);
  ExpectPosition(model[1], 1.0f, 0.0f);
}

TEST(ModelFiles, AShortModelFillsTheQuadWithZeros) {
  ModelVertices model = ParseModel("v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n");
  ASSERT_EQ(model.size(), 3u);
  auto quad = QuadVerticesOf(model);
  ExpectPosition(quad[1], 1.0f, 0.0f);
  // All three corners of the filler triangle sit at the same point, so it covers no pixels.
  for (std::size_t i = 3; i < quad.size(); ++i) {
    EXPECT_FLOAT_EQ(quad[i].position[3], 0.0f);
    EXPECT_FLOAT_EQ(quad[i].color[0], 0.0f);
  }
}

TEST(ModelFiles, TheGamesQuadsAreCounterClockwiseWithVZeroAtTheTop) {
  for (const char* name : {"quad", "fullscreen_quad"}) {
    ModelVertices model;
    ASSERT_TRUE(ReadModelFile(SourceDir() + "/Resources/Models/" + name + ".obj", model));
    ASSERT_EQ(model.size(), kQuadVertexCount) << name;
    const float extent = std::string(name) == "quad" ? 0.5f : 1.0f;
    for (std::size_t t = 0; t < model.size(); t += 3) {
      const float* a = model[t].position;
      const float* b = model[t + 1].position;
      const float* c = model[t + 2].position;
      // Twice the signed area of the triangle, positive when it runs counter-clockwise with y up.
      // For the first triangle of kQuad it is 1 * 1 - 0 * 1 = 1.
      EXPECT_GT((b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0]), 0.0f) << name;
    }
    for (const SpriteVertex& v : model) {
      EXPECT_FLOAT_EQ(std::abs(v.position[0]), extent);
      EXPECT_FLOAT_EQ(v.texCoord[1], v.position[1] > 0 ? 0.0f : 1.0f) << name;
      EXPECT_FLOAT_EQ(v.texCoord[0], v.position[0] > 0 ? 1.0f : 0.0f) << name;
    }
  }
}

TEST(ModelFiles, ADirectoryLoadsEveryFileUnderItsBaseName) {
  TempDir dir;
  dir.Write("a_quad.obj", kQuad);
  dir.Write("tri.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n");
  // Two faces here against one in tri.obj: a count of six shows which file won, and that the
  // extension does not matter.
  dir.Write("tri.txt", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\nf 1 2 3\n");
  std::map<std::string, ModelVertices> models;
  ASSERT_TRUE(LoadModelsFrom(dir.Path() + "/", models));
  ASSERT_EQ(models.size(), 2u);
  EXPECT_EQ(models["a_quad"].size(), 6u);
  EXPECT_EQ(models["tri"].size(), 6u) << "the later file of the same name replaces the earlier";
}

TEST(ModelFiles, AnUnreadableFileFailsTheWholeLoadNamingIt) {
  TempDir dir;
  dir.Write("a.obj", kQuad);
  // Far larger than any model: refused without being read (sparse, so it costs no disk).
  const std::string huge = dir.Write("b.obj", "");
  std::filesystem::resize_file(huge, 65u * 1024 * 1024);
  WarningRecorder warnings;
  std::map<std::string, ModelVertices> models;
  // One refused file is enough to fail the load, although a.obj beside it is good.
  EXPECT_FALSE(LoadModelsFrom(dir.Path() + "/", models));
  EXPECT_TRUE(warnings.SawContaining("b.obj"));
}

TEST(ModelFiles, AModelOfManyMegabytesOfFacesIsRefusedNamingIt) {
  TempDir dir;
  // A face line is 8 bytes and stands for three vertices, so 5 MiB of them means over 650,000
  // faces and nearly two million vertices: modest on disk, large in memory.
  std::string faces = "v 0 0 0\nv 1 0 0\nv 0 1 0\n";
  while (faces.size() <= 5u * 1024 * 1024) faces += "f 1 2 3\n";
  dir.Write("faces.obj", faces);
  WarningRecorder warnings;
  std::map<std::string, ModelVertices> models;
  EXPECT_FALSE(LoadModelsFrom(dir.Path() + "/", models));
  EXPECT_TRUE(warnings.SawContaining("faces.obj"));
  EXPECT_TRUE(models.empty());
}

}  // namespace
}  // namespace Tenvik::Testing
