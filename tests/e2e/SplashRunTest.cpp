// Runs the real game through its first scenes, headless, the way a test script would.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/IniFile.h"
#include "graphics/ImageFile.h"
#include "tests/support/GameRun.h"
#include "tests/support/TestEnvironment.h"

namespace Tenvik::Testing {
namespace {

struct Pixel {
  int r, g, b;
};

// A picture written by --screenshot.
class Screenshot {
 public:
  explicit Screenshot(const std::string& path) { m_read = ReadImageFile(path, m_rgba, m_width, m_height); }
  bool IsRead() const { return m_read; }
  // At a fraction of the width and height, from the top left.
  Pixel At(float fx, float fy) const {
    unsigned int x = static_cast<unsigned int>(fx * (m_width - 1));
    unsigned int y = static_cast<unsigned int>(fy * (m_height - 1));
    const unsigned char* p = &m_rgba[(y * m_width + x) * 4];
    return {p[0], p[1], p[2]};
  }
  unsigned int Width() const { return m_width; }

 private:
  std::vector<unsigned char> m_rgba;
  unsigned int m_width = 0, m_height = 0;
  bool m_read = false;
};

bool IsBlack(const Pixel& p) { return p.r < 8 && p.g < 8 && p.b < 8; }
// The logos and the title picture are blue in the middle.
bool IsBlue(const Pixel& p) { return p.b > 24 && p.b > p.r + 8; }

class SplashRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    home.Write("Documents/Strathel/Morvane/config.ini",
               "[Resolution]\nwidth=320\nheight=180\n[Graphics]\nfullscreen=0\nvsync=0\n"
               "[Game]\ncurrentLevel=07_Crabs\n");
  }
  std::string ConfigPath() const { return home.Path() + "/Documents/Strathel/Morvane/config.ini"; }
  std::string InHome(const std::string& name) const { return home.Path() + "/" + name; }
  int Run(std::vector<std::string> arguments, const std::string& folder = SourceDir(),
          const GameLaunch& launch = {}) {
    GameRun run(home.Path(), folder, std::move(arguments), InHome("stderr.txt"), launch);
    EXPECT_TRUE(run.Started());
    int code = run.Wait();
    errors = ReadFile(InHome("stderr.txt"));
    return code;
  }
  void ExpectSettingsKept() const {
    IniFile config(ConfigPath());
    EXPECT_EQ(config.GetInt("Resolution", "width", 0), 320);
    EXPECT_EQ(config.GetInt("Resolution", "height", 0), 180);
    EXPECT_EQ(config.GetInt("Graphics", "fullscreen", 1), 0);
    EXPECT_EQ(config.GetString("Game", "currentLevel", ""), "07_Crabs");
  }
  // False when the game had drawn no picture by the first screenshot.
  bool HasPictures(const std::string& firstPicture) {
    return errors.find("No picture for the screenshot \"" + firstPicture) == std::string::npos;
  }

  TempDir home;
  std::string errors;
};

// Frames are few, and only those of the pictures are drawn. The splashes' own timing is tested in
// process; here the game is driven from outside as a test script drives it.
TEST_F(SplashRunTest, SpaceSkipsFromTheFirstSplashToTheMainMenuThroughATransition) {
  std::ofstream(InHome("skip.txt")) << "# skip both splash screens once the logo shows\n"
                                       "51 key_down Space\n55 key_up Space\n";
  const std::string logo = InHome("logo.png"), fading = InHome("fading.png"),
                    menu = InHome("menu.png");
  // The transition queues behind the first picture's fade-in (94 frames), then takes 94 frames
  // to fade out; the menu is taken over two frames after that.
  EXPECT_EQ(Run({"--headless", "--fixed-step", "--draw-only-screenshots", "--frames", "193",
                 "--input", InHome("skip.txt"), "--screenshot", "50:" + logo, "--screenshot", "150:" + fading, "--screenshot",
                 "193:" + menu}),
            0);
  EXPECT_EQ(errors.find("Fatal Error"), std::string::npos) << errors;
  ExpectSettingsKept();  // neither splash nor menu is a level to remember
  ASSERT_TRUE(HasPictures(logo)) << errors;

  Screenshot first(logo);  // half faded in with the first picture
  ASSERT_TRUE(first.IsRead());
  EXPECT_TRUE(IsBlue(first.At(0.5f, 0.45f)));
  EXPECT_TRUE(IsBlack(first.At(0.02f, 0.02f)));
  Screenshot gone(fading);  // the logo went at once; the empty scene fades out
  ASSERT_TRUE(gone.IsRead());
  EXPECT_TRUE(IsBlack(gone.At(0.5f, 0.45f)));
  Screenshot title(menu);  // the title picture lies over the scene, whatever its fade
  ASSERT_TRUE(title.IsRead());
  EXPECT_TRUE(IsBlue(title.At(0.5f, 0.5f)));
  EXPECT_FALSE(IsBlack(title.At(0.3f, 0.5f)));
}

TEST_F(SplashRunTest, SpaceOnTheSecondSplashMovesOnAtOnce) {
  std::ofstream(InHome("skip.txt")) << "40 key_down Space\n42 key_up Space\n";
  const std::string logo = InHome("team.png"), menu = InHome("menu.png");
  EXPECT_EQ(Run({"--headless", "--fixed-step", "--draw-only-screenshots", "--frames", "48",
                 "--scene", "GameSplash",
                 "--input", InHome("skip.txt"), "--screenshot", "39:" + logo, "--screenshot",
                 "48:" + menu}),
            0);
  EXPECT_EQ(errors.find("Fatal Error"), std::string::npos) << errors;
  ExpectSettingsKept();
  ASSERT_TRUE(HasPictures(logo)) << errors;

  Screenshot team(logo);  // still fading in with the first picture
  ASSERT_TRUE(team.IsRead());
  EXPECT_TRUE(IsBlue(team.At(0.5f, 0.45f)));
  Screenshot title(menu);
  ASSERT_TRUE(title.IsRead());
  EXPECT_TRUE(IsBlue(title.At(0.5f, 0.5f)));
}

TEST_F(SplashRunTest, TheSameScriptGivesTheSamePictures) {
  // Mouse and keys mid-transition: whatever the input, a fixed-step headless run repeats.
  std::ofstream(InHome("moves.txt")) << "30 mouse_move 100 60\n31 mouse_down left\n"
                                        "33 mouse_up left\n40 key_down Space\n42 key_up Space\n";
  std::vector<std::string> pictures[2];
  for (int run = 0; run < 2; ++run) {
    std::vector<std::string> arguments = {"--headless", "--fixed-step", "--draw-only-screenshots",
                                          "--frames", "60", "--scene", "GameSplash",
                                          "--input", InHome("moves.txt")};
    for (int frame : {20, 41, 60}) {
      std::string picture =
          InHome("run" + std::to_string(run) + "_" + std::to_string(frame) + ".png");
      arguments.insert(arguments.end(), {"--screenshot", std::to_string(frame) + ":" + picture});
      pictures[run].push_back(picture);
    }
    ASSERT_EQ(Run(arguments), 0) << errors;
  }
  for (size_t i = 0; i < pictures[0].size(); ++i) {
    std::string first = ReadFile(pictures[0][i]);
    ASSERT_FALSE(first.empty()) << pictures[0][i];
    EXPECT_TRUE(first == ReadFile(pictures[1][i])) << "pictures differ: " << pictures[0][i];
  }
}

TEST_F(SplashRunTest, AnUnknownStartSceneIsNamedInAClearError) {
  EXPECT_EQ(Run({"--headless", "--fixed-step", "--frames", "5", "--scene", "05_Missing"}), 1);
  EXPECT_NE(errors.find("There is no scene \"05_Missing\" to start at."), std::string::npos)
      << errors;
  EXPECT_NE(errors.find("16_SharkEscape"), std::string::npos);
  ExpectSettingsKept();
}

TEST_F(SplashRunTest, LevelsLoadWhenStartedDirectly) {
  for (const char* level : {"01_Above", "16_SharkEscape"}) {
    EXPECT_EQ(Run({"--headless", "--fixed-step", "--frames", "5", "--scene", level}), 0) << level;
    EXPECT_EQ(errors.find("Fatal Error"), std::string::npos) << level << errors;
    EXPECT_EQ(errors.find("Scenes"), std::string::npos) << level << errors;
  }
  ExpectSettingsKept();  // starting at a level is not entering it through a switch
}

// The game with scene files of the test's own, over the real Resources tree otherwise. The
// game runs from a copy beside that tree, which it therefore finds first.
class OwnScenesRunTest : public SplashRunTest {
 protected:
  void SetUp() override {
    SplashRunTest::SetUp();
    LinkGameResourcesExcept(folder.Path(), "Scenes");
    game.executable = CopyGameExecutableInto(folder.Path());
  }
  int RunOwn(std::vector<std::string> arguments) {
    return Run(std::move(arguments), elsewhere.Path(), game);
  }
  void WriteScene(const std::string& name, const std::string& xml) {
    folder.Write("Resources/Scenes/" + name + ".xml", xml);
  }
  static std::string Objects(int count, const std::string& group = "default") {
    std::string xml;
    for (int i = 0; i < count; ++i)
      xml += "<GameObject><string name=\"name\">thing" + std::to_string(i) +
             "</string><string name=\"objectGroupName\">" + group +
             "</string><Components><Transform/></Components></GameObject>\n";
    return xml;
  }
  TempDir folder;
  TempDir elsewhere;  // the working folder, which holds nothing
  GameLaunch game;
};

TEST_F(OwnScenesRunTest, QuittingWhileALongLoadRunsExitsCleanly) {
  WriteScene("StrathelSplash", "<Scene><Components/>" + Objects(40000) + "</Scene>");
  // The quit comes after the first frame, which starts the load.
  EXPECT_EQ(RunOwn({"--headless", "--frames", "1"}), 0);
  EXPECT_EQ(errors.find("Fatal Error"), std::string::npos) << errors;
}

TEST_F(OwnScenesRunTest, AFatalErrorWhileALevelIsTakenOverEndsTheRunCleanlyWithStatusOne) {
  WriteScene("01_Above", "<Scene><Components/>" + Objects(30) + Objects(1, "no_such_group") +
                             Objects(30, "tiles") + "</Scene>");
  EXPECT_EQ(RunOwn({"--headless", "--fixed-step", "--frames", "5", "--scene", "01_Above"}), 1);
  EXPECT_NE(errors.find("Tried to add \"thing0\" to non-existant object group!"),
            std::string::npos)
      << errors;
}

}  // namespace
}  // namespace Tenvik::Testing
