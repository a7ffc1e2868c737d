/*
 * Checks how display settings are read from config.ini and how the save folder is found and
 * created, using real files in temporary directories. The settings tests prepare the file, read it
 * through the startup code and, where it matters, compare its contents to show whether it was
 * written. The save folder tests first point the environment at a temporary home, so that the
 * folders of whoever runs them stay untouched.
 */
#include "engine/StartupSettings.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "platform/FileSystem.h"
#include "tests/support/TestEnvironment.h"

namespace Tenvik {
namespace {

// GoogleTest builds a new fixture for each test, so every test starts with its own directory and
// without a config.ini.
class StartupSettingsTest : public ::testing::Test {
 protected:
  std::string Config() const { return dir.Path() + "/config.ini"; }
  Testing::TempDir dir;
};

TEST_F(StartupSettingsTest, FirstStartCreatesTheFileWithTheScreenSizeAndDefaults) {
  DisplaySettings settings = ReadStartupSettings(Config(), 1366, 768);
  EXPECT_EQ(settings.width, 1366);
  EXPECT_EQ(settings.height, 768);
  EXPECT_TRUE(settings.fullscreen);
  EXPECT_TRUE(settings.vsync);
  EXPECT_EQ(Testing::ReadFile(Config()),
            "[Resolution]\nwidth=1366\nheight=768\n[Graphics]\nfullscreen=1\nvsync=1\n"
            "[Game]\ncurrentLevel=01_Above\n");
}

TEST_F(StartupSettingsTest, AMissingKeyGivesItsDefaultWithoutRewritingTheFile) {
  // vsync and the whole Game section are left out. The screen size passed in must not replace the
  // 320 by 180 of the file.
  const std::string contents = "[Resolution]\nwidth=320\nheight=180\n[Graphics]\nfullscreen=2\n";
  dir.Write("config.ini", contents);
  DisplaySettings settings = ReadStartupSettings(Config(), 1024, 768);
  EXPECT_EQ(settings.width, 320);
  EXPECT_EQ(settings.height, 180);
  EXPECT_TRUE(settings.fullscreen);  // any non-zero value is true
  EXPECT_TRUE(settings.vsync);
  EXPECT_EQ(Testing::ReadFile(Config()), contents);
}

TEST_F(StartupSettingsTest, SizesThatAreNotPositiveUseTheScreenForThisRunOnly) {
  // A width of 0 and a height of -5 are each replaced by the screen's value, whereas 0 for
  // fullscreen and vsync is an ordinary false.
  const std::string contents = "[Resolution]\nwidth=0\nheight=-5\n[Graphics]\nfullscreen=0\nvsync=0\n";
  dir.Write("config.ini", contents);
  DisplaySettings settings = ReadStartupSettings(Config(), 1024, 768);
  EXPECT_EQ(settings.width, 1024);
  EXPECT_EQ(settings.height, 768);
  EXPECT_FALSE(settings.fullscreen);
  EXPECT_FALSE(settings.vsync);
  EXPECT_EQ(Testing::ReadFile(Config()), contents);
}

TEST_F(StartupSettingsTest, AGarbageFileGivesTheDefaultsAndIsLeftAsItWas) {
  // The length of 33 is needed because the text holds null bytes, at which a plain C string would
  // end. The literal is split after \x7f because the E that follows is a hex digit and would be
  // drawn into the escape.
  const std::string garbage("\x7f" "ELF\x02\x01\0\0[Resolution\nwidth\n=1\n\xff\xfe]\n", 33);
  dir.Write("config.ini", garbage);
  DisplaySettings settings = ReadStartupSettings(Config(), 1024, 768);
  EXPECT_EQ(settings.width, 1024);
  EXPECT_EQ(settings.height, 768);
  EXPECT_TRUE(settings.fullscreen);
  EXPECT_TRUE(settings.vsync);
  EXPECT_EQ(Testing::ReadFile(Config()), garbage);
}

TEST_F(StartupSettingsTest, AFolderWhereTheFileShouldBeGivesTheDefaults) {
  // A directory under that name can be neither read nor written as a file.
  std::filesystem::create_directory(Config());
  DisplaySettings settings = ReadStartupSettings(Config(), 800, 600);
  EXPECT_EQ(settings.width, 800);
  EXPECT_TRUE(settings.fullscreen);
}

class SaveFolderTest : public ::testing::Test {
 protected:
  // The environment belongs to the whole process, so HOME is kept for TearDown. It is copied into
  // a string because the pointer from getenv need not survive the setenv that follows.
  void SetUp() override {
    savedHome = getenv("HOME");
    setenv("HOME", home.Path().c_str(), 1);
    // Set as well as HOME, since a value inherited from outside would lead the lookup of
    // user-dirs.dirs away from the temporary home.
    setenv("XDG_CONFIG_HOME", (home.Path() + "/.config").c_str(), 1);
  }
  void TearDown() override {
    setenv("HOME", savedHome.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (savedHome + "/.config").c_str(), 1);
  }
  Testing::TempDir home;
  std::string savedHome;
};

TEST_F(SaveFolderTest, UsesTheXdgDocumentsFolderWithHomeExpanded) {
  // The comment line and the desktop entry must be passed over. $HOME is plain text in the file,
  // so the reader has to replace it with the temporary home.
  home.Write(".config/user-dirs.dirs",
             "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
             "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n");
  EXPECT_EQ(Platform::DocumentsFolder(), home.Path() + "/Dokumente");
  std::string saves = PrepareSaveFolder();
  EXPECT_EQ(saves, home.Path() + "/Dokumente/Strathel/Morvane/");
  EXPECT_TRUE(std::filesystem::is_directory(saves));
}

// No user-dirs.dirs is written here, which is what brings in the fallback.
TEST_F(SaveFolderTest, FallsBackToDocumentsUnderHomeAndCreatesEveryLevel) {
  EXPECT_EQ(Platform::DocumentsFolder(), home.Path() + "/Documents");
  std::string saves = PrepareSaveFolder();
  EXPECT_TRUE(std::filesystem::is_directory(home.Path() + "/Documents/Strathel/Morvane"));
  EXPECT_EQ(PrepareSaveFolder(), saves);  // existing folders are fine
}

}  // namespace
}  // namespace Tenvik
