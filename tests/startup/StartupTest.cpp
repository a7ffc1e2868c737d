// Runs the real game executable the way a player or a script would.
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>

#include "tests/support/GameRun.h"
#include "tests/support/TestEnvironment.h"

namespace Tenvik {
namespace {

using Testing::GameRun;

class StartupTest : public ::testing::Test {
 protected:
  // The same path, below the private home, to which WriteSmallWindowedConfig writes.
  std::string ConfigPath() const { return home.Path() + "/Documents/Strathel/Morvane/config.ini"; }
  void WriteSmallWindowedConfig() const {
    home.Write("Documents/Strathel/Morvane/config.ini",
               "[Resolution]\nwidth=320\nheight=180\n[Graphics]\nfullscreen=0\nvsync=0\n"
               "[Game]\ncurrentLevel=01_Above\n");
  }
  Testing::TempDir home;
};

// Starts from an empty home, so the config file found afterwards can only come from the game.
TEST_F(StartupTest, AFirstRunCreatesTheSaveFolderAndConfigAndQuitsAfterItsFrames) {
  GameRun game(home.Path(), Testing::SourceDir(), {"--headless", "--fixed-step", "--frames", "5"},
               home.Path() + "/stderr.txt");
  ASSERT_TRUE(game.Started());
  EXPECT_EQ(game.Wait(), 0);
  ASSERT_TRUE(std::filesystem::is_regular_file(ConfigPath()));
  std::string config = Testing::ReadFile(ConfigPath());
  // Only the beginning is compared, which leaves the width's value open; the graphics and level
  // defaults are then matched exactly.
  EXPECT_EQ(config.rfind("[Resolution]\nwidth=", 0), 0u);
  EXPECT_NE(config.find("[Graphics]\nfullscreen=1\nvsync=1\n[Game]\ncurrentLevel=01_Above\n"),
            std::string::npos);
}

// Unhandled, either signal would kill the process, so exit code 0 shows that the game caught it
// and left its loop by itself. No frame limit is given, so nothing else in the arguments ends the
// run.
TEST_F(StartupTest, TerminationSignalsEndTheLoopCleanly) {
  for (int signal : {SIGTERM, SIGINT}) {
    WriteSmallWindowedConfig();
    GameRun game(home.Path(), Testing::SourceDir(), {"--headless"}, home.Path() + "/stderr.txt");
    ASSERT_TRUE(game.Started());
    // However slow the start, the signal comes once the game listens for it.
    ASSERT_TRUE(game.WaitUntilCatching(signal)) << "signal " << signal;
    game.Signal(signal);
    EXPECT_EQ(game.Wait(), 0) << "signal " << signal;
  }
}

// The word "many" isn't a number of frames. The missing config file shows that the refusal comes
// before the game writes its settings.
TEST_F(StartupTest, ABadCommandLineIsRefusedWithExitCodeTwo) {
  GameRun game(home.Path(), Testing::SourceDir(), {"--frames", "many"},
               home.Path() + "/stderr.txt");
  ASSERT_TRUE(game.Started());
  EXPECT_EQ(game.Wait(), 2);
  EXPECT_FALSE(std::filesystem::exists(ConfigPath()));
}

}  // namespace
}  // namespace Tenvik
