// --draw-only-screenshots leaves the real game's run as it was but for the drawing: the same
// script gives the same pictures, byte for byte, the same messages and the same saved settings
// as a run that draws every frame.
#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/GameRun.h"
#include "tests/support/TestEnvironment.h"

namespace Tenvik::Testing {
namespace {

// The main menu fading in, its New Game leaving through a transition, the shark level (water
// and all) fading in and walked through, its pause menu over the paused scene.
constexpr int kFrames = 245;
const int kShots[] = {60, 150, 195, 214, kFrames};

class DrawOnlyScreenshotsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    home.Write("Documents/Strathel/Morvane/config.ini",
               "[Resolution]\nwidth=320\nheight=180\n[Graphics]\nfullscreen=0\nvsync=0\n"
               "[Game]\ncurrentLevel=11_Sharks\n");
    std::ofstream(InHome("play.txt")) << "96 key_down Return\n97 key_up Return\n"
                                         "196 key_down D\n"
                                         "215 key_down Escape\n216 key_up Escape\n";
  }
  std::string InHome(const std::string& name) const { return home.Path() + "/" + name; }
  std::string Config() const { return ReadFile(InHome("Documents/Strathel/Morvane/config.ini")); }
  std::string Picture(const std::string& run, int frame) const {
    return InHome(run + "_" + std::to_string(frame) + ".png");
  }

  // The run's pictures; errors gets what it wrote to stderr.
  std::vector<std::string> Run(const std::string& name, bool drawOnlyScreenshots, std::string& errors) {
    std::vector<std::string> arguments = {"--headless", "--fixed-step", "--scene", "MainMenu",
                                          "--frames", std::to_string(kFrames), "--input",
                                          InHome("play.txt")};
    if (drawOnlyScreenshots) arguments.push_back("--draw-only-screenshots");
    for (int frame : kShots)
      arguments.insert(arguments.end(), {"--screenshot", std::to_string(frame) + ":" + Picture(name, frame)});
    GameRun run(home.Path(), SourceDir(), arguments, InHome(name + "_stderr.txt"));
    EXPECT_TRUE(run.Started());
    EXPECT_EQ(run.Wait(std::chrono::seconds(240)), 0) << name;
    errors = ReadFile(InHome(name + "_stderr.txt"));
    std::vector<std::string> pictures;
    for (int frame : kShots) pictures.push_back(ReadFile(Picture(name, frame)));
    return pictures;
  }

  TempDir home;
};

TEST_F(DrawOnlyScreenshotsTest, ChangesNothingButTheDrawingOfTheOtherFrames) {
  std::string everyFrameErrors, shotsOnlyErrors;
  const std::vector<std::string> everyFrame = Run("every_frame", false, everyFrameErrors);
  const std::string configAfterEveryFrame = Config();
  const std::vector<std::string> shotsOnly = Run("shots_only", true, shotsOnlyErrors);

  EXPECT_EQ(everyFrameErrors.find("Fatal Error"), std::string::npos) << everyFrameErrors;
  EXPECT_EQ(shotsOnlyErrors, everyFrameErrors);
  EXPECT_EQ(Config(), configAfterEveryFrame);
  for (std::size_t i = 0; i < everyFrame.size(); ++i) {
    ASSERT_FALSE(everyFrame[i].empty()) << "frame " << kShots[i];
    EXPECT_TRUE(shotsOnly[i] == everyFrame[i]) << "frame " << kShots[i] << " differs";
  }
  // The pictures show the run going on: menu, transition, level, pause menu.
  for (std::size_t i = 0; i + 1 < everyFrame.size(); ++i)
    EXPECT_FALSE(everyFrame[i] == everyFrame[i + 1]) << "frames " << kShots[i] << " and " << kShots[i + 1];
}

}  // namespace
}  // namespace Tenvik::Testing
