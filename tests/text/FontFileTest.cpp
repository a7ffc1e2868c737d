/*
 * Checks how font files are read, registered and reloaded, and that the shipped fonts, textures
 * and loading dial fit together. The first tests write small font files into a temporary folder
 * that the engine knows as "Fonts", then read one directly or load them all and look them up by
 * name. The later ones read the source tree's Resources and compare what the data files say with
 * the size of the images. Only image headers and pixels are read, so no graphics device is needed.
 */
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/BlockNew.h"

#include "engine/Engine.h"
#include "graphics/AnimationSet.h"
#include "graphics/Font.h"
#include "graphics/ImageFile.h"
#include "graphics/PreloadedTextures.h"
#include "graphics/Sprite.h"
#include "objects/GameObject.h"
#include "objects/XmlLoader.h"
#include "platform/FileSystem.h"
#include "tests/support/TestEnvironment.h"

namespace Tenvik {
namespace {

// A font file in the baker's layout with the given advances (the rest of the 256 left out).
std::string FontText(int cellWidth, int cellHeight, const std::string& name, int lineHeight,
                     int advanceCount, int advance = 7) {
  // Eight header values come before the advances, so a full file holds 8 + 256 = 264 values.
  std::string text = "Image Width,512\nImage Height,256\nCell Width," + std::to_string(cellWidth) +
                     "\nCell Height," + std::to_string(cellHeight) + "\nStart Char,0\nFont Name," +
                     name + "\nFont Height," + std::to_string(lineHeight) + "\nFont Width,0\n";
  // The code % 5 makes neighbouring advances differ, so a value read into the wrong slot shows up:
  // with the default of 7, code 3 gets 10 and code 5 gets 7 again.
  for (int code = 0; code < advanceCount; ++code)
    text += "Char " + std::to_string(code) + " Base Width," + std::to_string(advance + code % 5) + "\n";
  return text;
}

// m_dir is declared before m_engine, so the folder outlives the engine that was told about it.
class FontFiles : public ::testing::Test {
 protected:
  void SetUp() override { m_engine.AddResourceDirectory("Fonts", m_dir.Path() + "/Fonts/"); }

  std::string Write(const std::string& file, const std::string& text) {
    return m_dir.Write("Fonts/" + file, text);
  }

  Testing::TempDir m_dir;
  Engine m_engine;
};

TEST_F(FontFiles, ReadsHeaderAndAllAdvances) {
  Font font;
  Testing::WarningRecorder warnings;
  ASSERT_TRUE(ReadFontFile(Write("complete.fnt", FontText(32, 30, "ignored", 36, 256)), font));
  EXPECT_TRUE(warnings.Warnings().empty());
  // FontText writes 512 and 256 as the first two values of each file.
  EXPECT_EQ(font.firstValue, 512);
  EXPECT_EQ(font.secondValue, 256);
  EXPECT_EQ(font.cellWidth, 32);
  EXPECT_EQ(font.cellHeight, 30);
  EXPECT_EQ(font.lineHeight, 36);
  EXPECT_EQ(font.name, "complete");  // the base name, not the word in the file
  for (int code = 0; code < 256; ++code) EXPECT_EQ(font.advances[code], unsigned(7 + code % 5)) << code;
}

// Damage to a file does not keep its font out of the registry: what was read stays and the missing
// advances are 0. A reader that kept retrying at the end of the file would break the time limit.
TEST_F(FontFiles, TruncatedFileEndsPromptlyAndIsStillRegistered) {
  Write("short.fnt", FontText(16, 16, "short", 18, 100));
  const auto start = std::chrono::steady_clock::now();
  EXPECT_TRUE(LoadFonts());
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  const Font* font = FindFont("short");
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font->cellWidth, 16);
  // The last advance present: 7 + 99 % 5 = 11.
  EXPECT_EQ(font->advances[99], 7u + 99 % 5);
  for (int code = 100; code < 256; ++code) EXPECT_EQ(font->advances[code], 0u) << code;
}

struct FontProblemCase {
  const char* what;
  std::string text;
  const char* said;  // part of the one warning, which also names the file
};

class FontProblems : public FontFiles, public ::testing::WithParamInterface<FontProblemCase> {};

// A damaged file still reads as a success, and the trouble shows only in the warning. Exactly one
// warning is expected, so several missing values must be reported together.
TEST_P(FontProblems, AreReportedNamingTheFile) {
  const std::string path = Write("bad.fnt", GetParam().text);
  Testing::WarningRecorder warnings;
  Font font;
  ASSERT_TRUE(ReadFontFile(path, font));
  ASSERT_EQ(warnings.Warnings().size(), 1u) << GetParam().what;
  EXPECT_NE(warnings.Warnings()[0].find(path), std::string::npos);
  EXPECT_NE(warnings.Warnings()[0].find(GetParam().said), std::string::npos) << warnings.Warnings()[0];
}

INSTANTIATE_TEST_SUITE_P(
    Files, FontProblems,
    ::testing::Values(FontProblemCase{"Truncated", FontText(16, 16, "short", 18, 100),
                                      "ends after 108 of its 264 values"},
                      FontProblemCase{"Empty", "", "ends after 0 of its 264 values"},
                      FontProblemCase{"NotANumber",
                                      [] {
                                        std::string text = FontText(16, 16, "x", 18, 256);
                                        // "Cell Width,16" is 13 characters long. Only this one
                                        // value turns into a word, so the file still has all 264
                                        // values and the count of bad ones is 1.
                                        text.replace(text.find("Cell Width,16"), 13, "Cell Width,wide");
                                        return text;
                                      }(),
                                      "1 value(s) that are not numbers"}),
    [](const ::testing::TestParamInfo<FontProblemCase>& info) { return std::string(info.param.what); });

// The text stops right after the third label's comma. The two values before it are kept, and the
// font still gets its name from the file.
TEST_F(FontFiles, FileEndingInsideTheHeaderLeavesTheRestZero) {
  Font font;
  ASSERT_TRUE(ReadFontFile(Write("header.fnt", "Image Width,512\nImage Height,512\nCell Width,"), font));
  EXPECT_EQ(font.firstValue, 512);
  EXPECT_EQ(font.cellWidth, 0);
  EXPECT_EQ(font.lineHeight, 0);
  EXPECT_EQ(font.advances[0], 0u);
  EXPECT_EQ(font.name, "header");
}

// The font name is the sixth value. If a fixed-size buffer split it, the values after it would
// shift, so the line height and the last advance are checked as well.
TEST_F(FontFiles, VeryLongSixthValueIsReadWholeAndReplaced) {
  Font font;
  const std::string longName(5000, 'x');
  ASSERT_TRUE(ReadFontFile(Write("long.fnt", FontText(32, 32, longName, 40, 256)), font));
  EXPECT_EQ(font.name, "long");
  EXPECT_EQ(font.lineHeight, 40);
  EXPECT_EQ(font.advances[255], 7u + 255 % 5);
}

// A value is what follows a comma, so text without commas counts as having none. Neither text
// makes the read fail.
TEST_F(FontFiles, EmptyAndCommaFreeFilesReadAsAllZero) {
  for (const char* text : {"", "no commas here at all\n"}) {
    Font font;
    ASSERT_TRUE(ReadFontFile(Write("blank.fnt", text), font));
    EXPECT_EQ(font.cellWidth, 0);
    EXPECT_EQ(font.advances[65], 0u);
  }
}

// The one case here where reading returns false: a file that cannot be opened, as opposed to one
// with bad contents.
TEST_F(FontFiles, MissingFileCannotBeRead) {
  Font font;
  EXPECT_FALSE(ReadFontFile(m_dir.Path() + "/Fonts/none.fnt", font));
}

TEST_F(FontFiles, LaterFileOfTheSameNameWinsAndFoldersAreSkipped) {
  Write("dup.a", FontText(8, 8, "x", 8, 256));
  Write("Dup.b", FontText(9, 9, "x", 9, 256));  // other case: a different name
  Write("dup.c", FontText(10, 10, "x", 10, 256));
  Write("sub/inner.fnt", FontText(11, 11, "x", 11, 256));
  EXPECT_TRUE(LoadFonts());
  ASSERT_NE(FindFont("dup"), nullptr);
  EXPECT_EQ(FindFont("dup")->cellWidth, 10);
  EXPECT_EQ(FindFont("Dup")->cellWidth, 9);
  // Files in subfolders are not loaded, and the folder itself does not become a font.
  EXPECT_EQ(FindFont("inner"), nullptr);
  EXPECT_EQ(FindFont("sub"), nullptr);
}

// A reload fills the existing Font in place. Code that kept a pointer sees the new cell width, 14,
// without looking the font up again.
TEST_F(FontFiles, ReloadKeepsEarlierFontPointersValid) {
  Write("stay.fnt", FontText(12, 12, "x", 12, 256));
  ASSERT_TRUE(LoadFonts());
  const Font* before = FindFont("stay");
  Write("stay.fnt", FontText(14, 14, "x", 14, 256));
  ASSERT_TRUE(LoadFonts());
  EXPECT_EQ(FindFont("stay"), before);
  EXPECT_EQ(before->cellWidth, 14);
}

// The shipped content: every font parses into a usable sheet whose texture exists and holds
// 16 x 16 cells.
TEST(ShippedFonts, EveryFontParsesAndHasItsTexture) {
  const std::string root = Testing::SourceDir() + "/Resources/";
  const std::vector<std::string> files = Platform::ListFiles(root + "Fonts");
  ASSERT_FALSE(files.empty());
  for (const std::string& file : files) {
    SCOPED_TRACE(file);
    Font font;
    Testing::WarningRecorder warnings;
    ASSERT_TRUE(ReadFontFile(root + "Fonts/" + file, font));
    EXPECT_TRUE(warnings.Warnings().empty()) << "every value is there and a number";
    EXPECT_GT(font.cellWidth, 0);
    EXPECT_GT(font.cellHeight, 0);
    EXPECT_GT(font.lineHeight, 0);
    EXPECT_GT(font.Advance('A'), 0u);
    EXPECT_EQ(font.advances[0], 0u);
    int width = 0, height = 0, channels = 0;
    // The texture is found by the font's name, which comes from its file name, so renaming a font
    // file means renaming its sheet.
    const std::string texture = root + "Textures/" + font.name + ".png";
    ASSERT_TRUE(stbi_info(texture.c_str(), &width, &height, &channels)) << texture;
    // One cell for each of the 256 codes: a font with cells 32 wide needs a sheet 512 wide.
    EXPECT_EQ(width, font.cellWidth * 16);
    EXPECT_EQ(height, font.cellHeight * 16);
  }
}

TEST(ShippedTextures, ThePreloadedTexturesExistAndDecode) {
  const std::string folder = Testing::SourceDir() + "/Resources/Textures/";
  for (const char* name : kPreloadedTextures) {
    SCOPED_TRACE(name);
    std::vector<unsigned char> rgba;
    unsigned int width = 0, height = 0;
    std::string reason;
    // Decodes the whole image, while stbi_info in the font test only looks at its header.
    ASSERT_TRUE(ReadImageFile(folder + name + ".png", rgba, width, height, &reason)) << reason;
    EXPECT_GT(width, 0u);
    EXPECT_GT(height, 0u);
  }
}

// The loading dial: an invisible sprite on the dial sheet whose listed animation steps through
// thirteen cells of it (empty to full), the same cells a basin's pool count selects.
TEST(ShippedArchetypes, LoadingDialHasThirteenFramesOnItsSheet) {
  const std::string root = Testing::SourceDir() + "/Resources/";
  GameObject* object = BlockNew<GameObject>();
  std::string error;
  ASSERT_TRUE(LoadObject({MetaTypeOf<GameObject>(), object}, root + "Objects/Archetypes/fill_mechanism.xml", &error))
      << error;
  // The loader only fills in the data; the components are told their owner in this separate step.
  object->SetComponentOwners();
  auto* sprite = object->GetComponent<Sprite>("Sprite");
  ASSERT_NE(sprite, nullptr);
  EXPECT_NE(object->GetComponent("Transform"), nullptr);
  EXPECT_EQ(sprite->GetTexture(), "fill_mechanism");
  EXPECT_FALSE(sprite->m_visible);
  // Has to hold before names[0] is used below.
  ASSERT_EQ(sprite->m_animationList.names.size(), 1u);

  AnimationSet set;
  ASSERT_TRUE(ReadAnimationFile(root + "Animations/" + sprite->m_animationList.names[0] + ".ani", set));
  ASSERT_EQ(set.FrameCount(), 13);
  EXPECT_TRUE(set.Advances());
  int width = 0, height = 0, channels = 0;
  ASSERT_TRUE(stbi_info((root + "Textures/fill_mechanism.png").c_str(), &width, &height, &channels));
  // Whole cells per row times whole rows. Frames count from 0, so a sheet of 4 by 4 cells allows 0
  // to 15.
  const int cells = (width / int(sprite->m_frameSize.x)) * (height / int(sprite->m_frameSize.y));
  for (int frame : set.frames) EXPECT_LT(frame, cells);
  DeleteTemplate(object);
}

}  // namespace
}  // namespace Tenvik
