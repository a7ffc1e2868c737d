/*
 * Checks reading and writing of settings in an INI file. Reads match section and key without
 * regard to case and fall back on the caller's default when nothing is found. Writes change one
 * value and must keep the other lines byte for byte, so those tests compare the whole file
 * afterwards. The later tests cover damaged, oversized and unwritable files, where a write must
 * neither lose settings nor leave its temporary file behind.
 */
#include "engine/IniFile.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/TestEnvironment.h"

namespace Tenvik {
namespace {

class IniFileTest : public ::testing::Test {
 protected:
  std::string Write(const std::string& contents) { return dir.Write("config.ini", contents); }
  Testing::TempDir dir;
};

TEST_F(IniFileTest, SectionsAndKeysMatchWithoutRegardToCase) {
  IniFile ini(Write("[Graphics]\nFullScreen = 0\n[GAME]\ncurrentlevel=07_Crabs\n"));
  EXPECT_EQ(ini.GetInt("graphics", "fullscreen", 1), 0);
  EXPECT_EQ(ini.GetString("Game", "currentLevel", "01_Above"), "07_Crabs");
}

struct IntCase {
  const char* value;
  int expected;
};

void PrintTo(const IntCase& c, std::ostream* os) { *os << '"' << c.value << '"'; }

class IniFileIntegers : public ::testing::TestWithParam<IntCase> {};

TEST_P(IniFileIntegers, ReadLikeProfileIntegers) {
  Testing::TempDir dir;
  IniFile ini(dir.Write("config.ini", std::string("[A]\nkey=") + GetParam().value + "\n"));
  // The default of 77 tells two outcomes apart: an empty value gives the default, while text
  // without leading digits gives 0.
  EXPECT_EQ(ini.GetInt("A", "key", 77), GetParam().expected);
}

// Reading stops at the first character that is not a digit, so 12abc gives 12. A number too large
// for an int is held at 2147483647, and the carriage return of a Windows line ending does no harm.
INSTANTIATE_TEST_SUITE_P(Values, IniFileIntegers,
                         ::testing::Values(IntCase{"2", 2}, IntCase{"-40", -40},
                                           IntCase{"+5", 5}, IntCase{"12abc", 12},
                                           IntCase{"abc", 0}, IntCase{"", 77},
                                           IntCase{"99999999999", 2147483647},
                                           IntCase{"1366\r", 1366}));

TEST_F(IniFileTest, MissingFileKeyOrSectionGiveTheDefault) {
  IniFile missing(dir.Path() + "/none.ini");
  EXPECT_EQ(missing.GetInt("Resolution", "width", 1024), 1024);
  IniFile ini(Write("[Resolution]\nheight=768\n"));
  // The section exists here but lacks the key; the next line asks for a section that is missing
  // altogether.
  EXPECT_EQ(ini.GetInt("Resolution", "width", 1024), 1024);
  EXPECT_EQ(ini.GetString("Game", "currentLevel", "01_Above"), "01_Above");
}

TEST_F(IniFileTest, KeysOutsideTheirSectionAreNotFound) {
  // The key stands before any section and again in another one, and neither may answer for the
  // empty [Resolution].
  IniFile ini(Write("width=5\n[Graphics]\nwidth=6\n[Resolution]\n"));
  EXPECT_EQ(ini.GetInt("Resolution", "width", 1), 1);
}

TEST_F(IniFileTest, StringsAreCutAt255Characters) {
  IniFile ini(Write("[Game]\ncurrentLevel=" + std::string(400, 'x') + "\n"));
  EXPECT_EQ(ini.GetString("Game", "currentLevel", "").size(), 255u);
}

TEST_F(IniFileTest, StringsEndAtTheFirstNul) {
  // The length is given because a string built from the literal alone would end at the NUL, and
  // the text after it would never reach the file. All 37 characters are written, and the read must
  // stop after 07_Crabs.
  IniFile ini(Write(std::string("[Game]\ncurrentLevel=07_Crabs\0garbage\n", 37)));
  EXPECT_EQ(ini.GetString("Game", "currentLevel", "01_Above"), "07_Crabs");
}

TEST_F(IniFileTest, AWriteReplacesOneValueInPlaceAndKeepsEveryOtherLine) {
  const std::string before =
      "; my settings\r\n[Resolution]\r\nwidth=1366\r\nheight = 768\r\n\r\n[Graphics]\r\n"
      "fullscreen=1\r\nvsync=1\r\n# note\r\n";
  IniFile ini(Write(before));
  ini.SetInt("graphics", "FULLSCREEN", 0);
  std::string expected = before;
  // The 12 characters of fullscreen=1 are replaced, so the new line carries the caller's spelling
  // of the key. The section header keeps its own case, and the line endings and comments stay as
  // they were.
  expected.replace(expected.find("fullscreen=1"), 12, "FULLSCREEN=0");
  EXPECT_EQ(Testing::ReadFile(ini.GetPath()), expected);
}

TEST_F(IniFileTest, MissingKeysGoAfterTheLastLineOfTheirSectionAndMissingSectionsAtTheEnd) {
  IniFile ini(Write("[Resolution]\nwidth=800\n\n[Graphics]\nvsync=0\n"));
  // The new key goes straight after width=800, ahead of the blank line, so the gap between
  // sections survives.
  ini.SetInt("Resolution", "height", 600);
  ini.SetString("Game", "currentLevel", "02_Falling");
  EXPECT_EQ(Testing::ReadFile(ini.GetPath()),
            "[Resolution]\nwidth=800\nheight=600\n\n[Graphics]\nvsync=0\n"
            "[Game]\ncurrentLevel=02_Falling\n");
}

TEST_F(IniFileTest, AWriteCreatesAMissingFileWithoutBlankLines) {
  IniFile ini(dir.Path() + "/fresh.ini");
  ini.SetInt("Resolution", "width", 320);
  ini.SetInt("Resolution", "height", 180);
  ini.SetInt("Graphics", "fullscreen", 1);
  EXPECT_EQ(Testing::ReadFile(ini.GetPath()),
            "[Resolution]\nwidth=320\nheight=180\n[Graphics]\nfullscreen=1\n");
}

TEST_F(IniFileTest, GarbageReadsAsDefaultsAndAWriteChangesOnlyItsKey) {
  // None of these lines opens a [Graphics] section, so the read gives the default and the write
  // adds the section at the end.
  const std::string garbage = "\x01\x02 ]]]][[\n==\nno equals here\n[unclosed\n\xff\xfe\n";
  IniFile ini(Write(garbage));
  EXPECT_EQ(ini.GetInt("Graphics", "vsync", 1), 1);
  ini.SetInt("Graphics", "vsync", 0);
  EXPECT_EQ(Testing::ReadFile(ini.GetPath()), garbage + "[Graphics]\nvsync=0\n");
  EXPECT_EQ(ini.GetInt("Graphics", "vsync", 1), 0);
}

TEST_F(IniFileTest, AFailedWriteLeavesNothingBehind) {
  // The path is a directory: nothing can be written, and nothing throws.
  std::filesystem::create_directory(dir.Path() + "/config.ini");
  IniFile ini(dir.Path() + "/config.ini");
  ini.SetInt("Graphics", "vsync", 0);
  EXPECT_EQ(ini.GetInt("Graphics", "vsync", 1), 1);
  // Whatever the write had begun must be cleared away when it cannot replace its target.
  EXPECT_FALSE(std::filesystem::exists(dir.Path() + "/config.ini.tmp"));
}

TEST_F(IniFileTest, AFileThatCannotBeReadIsNeverRewritten) {
  // Over the size the reader takes: it reads as empty, and a write would keep only its key.
  std::string big = "[Game]\ncurrentLevel=07_Crabs\n" + std::string(1 << 20, ';') + "\n";
  Testing::WarningRecorder warnings;
  IniFile ini(Write(big));
  EXPECT_EQ(ini.GetString("Game", "currentLevel", "01_Above"), "01_Above");
  ini.SetInt("Graphics", "vsync", 0);
  // Comparing inside EXPECT_TRUE keeps a failure from printing two strings of over a megabyte
  // each.
  EXPECT_TRUE(Testing::ReadFile(ini.GetPath()) == big);
  EXPECT_TRUE(warnings.SawContaining(ini.GetPath() + "\" could not be read"));
}

TEST_F(IniFileTest, AWriteGoesThroughATemporaryFileThatDoesNotRemain) {
  IniFile ini(Write("[Graphics]\nvsync=1\n"));
  ini.SetInt("Graphics", "vsync", 0);
  int files = 0;
  for ([[maybe_unused]] auto& entry : std::filesystem::directory_iterator(dir.Path())) ++files;
  // The folder held only config.ini before the write, so a second entry would be a leftover.
  EXPECT_EQ(files, 1);
}

}  // namespace
}  // namespace Tenvik
