// The shark level played by the real game, headless, from a script: walk right along the
// cliff and the shelf, jump on the way, drop into the sea pool, gather the water and throw it.
#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/GameRun.h"
#include "tests/support/TestEnvironment.h"

namespace Tenvik::Testing {
namespace {

class SharksRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    home.Write("Documents/Strathel/Morvane/config.ini",
               "[Resolution]\nwidth=320\nheight=180\n[Graphics]\nfullscreen=0\nvsync=0\n");
    std::ofstream(InHome("play.txt")) << "# the level fades in for about 94 frames\n"
                                         "100 key_down D\n"
                                         "130 key_down W\n134 key_up W\n"
                                         "470 key_up D\n"
                                         "480 mouse_move 560 200\n"
                                         "481 mouse_down right\n"
                                         "520 mouse_down left\n"
                                         "560 mouse_up left\n561 mouse_up right\n";
  }
  std::string InHome(const std::string& name) const { return home.Path() + "/" + name; }
  int Run(std::vector<std::string> arguments) {
    GameRun run(home.Path(), SourceDir(), std::move(arguments), InHome("stderr.txt"));
    EXPECT_TRUE(run.Started());
    int code = run.Wait(std::chrono::seconds(240));
    errors = ReadFile(InHome("stderr.txt"));
    return code;
  }

  TempDir home;
  std::string errors;
};

TEST_F(SharksRunTest, TheSameScriptPlaysTheSameLevelTwice) {
  const std::vector<int> frames = {120, 300, 500, 565};
  std::vector<std::string> pictures[2];
  for (int run = 0; run < 2; ++run) {
    std::vector<std::string> arguments = {"--headless", "--fixed-step", "--draw-only-screenshots",
                                          "--frames", "565", "--scene", "11_Sharks",
                                          "--input", InHome("play.txt")};
    for (int frame : frames) {
      const std::string picture = InHome("run" + std::to_string(run) + "_" + std::to_string(frame) + ".png");
      arguments.insert(arguments.end(), {"--screenshot", std::to_string(frame) + ":" + picture});
      pictures[run].push_back(picture);
    }
    ASSERT_EQ(Run(arguments), 0) << errors;
    EXPECT_EQ(errors.find("Fatal Error"), std::string::npos) << errors;
  }
  for (size_t i = 0; i < frames.size(); ++i) {
    const std::string first = ReadFile(pictures[0][i]), second = ReadFile(pictures[1][i]);
    ASSERT_FALSE(first.empty()) << "frame " << frames[i];
    EXPECT_TRUE(first == second) << "frame " << frames[i] << " differs between the runs";
  }
  // The view follows the player along the level: no two of the pictures are alike.
  for (size_t i = 0; i + 1 < frames.size(); ++i)
    EXPECT_FALSE(ReadFile(pictures[0][i]) == ReadFile(pictures[0][i + 1])) << "frames " << frames[i] << " and " << frames[i + 1];
}

}  // namespace
}  // namespace Tenvik::Testing
