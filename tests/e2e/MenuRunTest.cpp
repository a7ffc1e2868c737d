// Plays through every menu of the real game, headless, with scripted keys and then with the
// mouse: main menu, a new game, the pause menu, the options, a restart, back to the main menu
// and out of the game.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <utility>

#include "graphics/ImageFile.h"
#include "tests/support/GameRun.h"
#include "tests/support/TestEnvironment.h"

namespace Tenvik::Testing {
namespace {

// Headless, the desktop takes the configured 320 x 180, enlarged in its shape to 800 x 450: a
// 16:9 desktop, so the virtual screen is 1366 x 768 and fills the window, windowed or not.
constexpr float kWindowWidth = 800, kWindowHeight = 450;
float ScreenToWindowX(float x) { return (x / 1366 + 0.5f) * kWindowWidth; }
float ScreenToWindowY(float y) { return (0.5f - y / 768) * kWindowHeight; }

// The scripted events of a run, written frame by frame.
class Script {
 public:
  // Frames to wait after opening a menu (its fade-in takes 21) and after a scene switch
  // (fade-out of 94, the load, and the new scene's menu taking input).
  static constexpr int kMenu = 26;
  static constexpr int kScene = 140;

  explicit Script(long long firstFrame) : m_frame(firstFrame) {}

  Script& Key(const char* name, int wait = 4) {
    Line(m_frame, "key_down " + std::string(name));
    Line(m_frame + 1, "key_up " + std::string(name));
    m_frame += wait;
    return *this;
  }
  // Moves to a screen point (origin at the centre, y up), lets the element see the pointer
  // arrive, then clicks.
  Script& Click(float screenX, float screenY, int wait = 6) {
    Line(m_frame, "mouse_move " + std::to_string(ClientX(screenX)) + " " + std::to_string(ClientY(screenY)));
    Line(m_frame + 2, "mouse_down left");
    Line(m_frame + 3, "mouse_up left");
    m_frame += wait;
    return *this;
  }
  Script& Wait(int frames) {
    m_frame += frames;
    return *this;
  }
  Script& Shot(const std::string& name) {
    shots.emplace_back(m_frame, name);
    m_frame += 1;
    return *this;
  }
  long long Frame() const { return m_frame; }
  const std::string& Text() const { return m_text; }

  std::vector<std::pair<long long, std::string>> shots;

 private:
  static int ClientX(float x) { return static_cast<int>(ScreenToWindowX(x)); }
  static int ClientY(float y) { return static_cast<int>(ScreenToWindowY(y)); }
  void Line(long long frame, const std::string& event) { m_text += std::to_string(frame) + " " + event + "\n"; }

  long long m_frame;
  std::string m_text;
};

struct Pixel {
  int r, g, b;
};

class MenuRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    home.Write("Documents/Strathel/Morvane/config.ini",
               "[Resolution]\nwidth=320\nheight=180\n[Graphics]\nfullscreen=0\nvsync=0\n"
               "[Game]\ncurrentLevel=01_Above\n");
    configBefore = ReadFile(ConfigPath());
  }
  std::string ConfigPath() const { return home.Path() + "/Documents/Strathel/Morvane/config.ini"; }
  std::string Picture(const std::string& name) const { return home.Path() + "/" + name + ".png"; }

  // Runs the script from the main menu; the frame limit lies well past its end, so the game
  // must quit by itself. A picture asked for at the limit proves it did.
  int Run(const Script& script) {
    std::ofstream(home.Path() + "/input.txt") << script.Text();
    const long long limit = script.Frame() + 200;
    std::vector<std::string> arguments = {"--headless", "--fixed-step", "--draw-only-screenshots",
                                          "--scene", "MainMenu",
                                          "--frames", std::to_string(limit), "--input",
                                          home.Path() + "/input.txt"};
    for (const auto& [frame, name] : script.shots)
      arguments.insert(arguments.end(), {"--screenshot", std::to_string(frame) + ":" + Picture(name)});
    arguments.insert(arguments.end(), {"--screenshot", std::to_string(limit) + ":" + Picture("never")});
    GameRun run(home.Path(), SourceDir(), arguments, home.Path() + "/stderr.txt");
    EXPECT_TRUE(run.Started());
    const int code = run.Wait(std::chrono::seconds(280));
    errors = ReadFile(home.Path() + "/stderr.txt");
    return code;
  }
  // The picture's pixel at a screen point (origin at the centre, y up).
  Pixel At(const std::string& name, float sx, float sy) const {
    std::vector<unsigned char> rgba;
    unsigned int width = 0, height = 0;
    if (!ReadImageFile(Picture(name), rgba, width, height)) {
      ADD_FAILURE() << "no picture " << name;
      return {};
    }
    const auto x = static_cast<unsigned int>(ScreenToWindowX(sx) / kWindowWidth * (width - 1));
    const auto y = static_cast<unsigned int>(ScreenToWindowY(sy) / kWindowHeight * (height - 1));
    const unsigned char* p = &rgba[(y * width + x) * 4];
    return {p[0], p[1], p[2]};
  }
  void ExpectCleanEnd() {
    EXPECT_EQ(errors.find("Fatal Error"), std::string::npos) << errors;
    EXPECT_FALSE(std::filesystem::exists(Picture("never"))) << "the game did not quit by itself";
    // Full screen toggled twice, and the new game's level is the one saved already.
    EXPECT_EQ(ReadFile(ConfigPath()), configBefore);
  }
  // A face's blue body.
  static bool IsFaceBlue(const Pixel& p) { return p.b > 90 && p.b > p.r + 40; }
  // The pointer's pale arrow, pointing up and to the left with its tip on the mouse: a point
  // of its body lies below and to the right of the tip.
  bool ShowsThePointerAt(const std::string& name, float sx, float sy) const {
    const Pixel body = At(name, sx + 8.5f, sy - 8.5f);
    return body.r > 170 && body.g > 170 && body.b > 170;
  }

  TempDir home;
  std::string configBefore;
  std::string errors;
};

// A scene switch queues behind the fade-in that starts the game (94 frames): the scripts start
// once it is over.
constexpr long long kFirstFrame = 96;

TEST_F(MenuRunTest, TheKeyboardAlonePlaysAndQuits) {
  Script s(kFirstFrame);
  s.Shot("main").Key("Return", Script::kScene).Shot("level");     // New Game
  s.Key("Escape", Script::kMenu).Shot("pause");
  s.Key("Down").Key("Down").Key("Down").Key("Return", Script::kMenu);  // Options
  s.Key("Down").Key("Return", 8).Key("Return", 8).Shot("options");     // Full Screen, twice
  s.Key("Escape", Script::kMenu);                                      // back to the pause menu
  s.Key("Up").Key("Up").Key("Return", Script::kMenu).Shot("restart_confirmation");
  s.Key("Return", Script::kScene).Shot("restarted");                 // Yes
  s.Key("Escape", Script::kMenu);  // the pause menu's focus is still on Restart Level
  for (int i = 0; i < 4; ++i) s.Key("Down");
  s.Key("Return", Script::kMenu).Key("Return", Script::kScene).Shot("main_again");  // Quit to Menu, Yes
  s.Key("Up").Key("Return", Script::kMenu).Key("Return", 10);                       // Quit Game, Yes

  EXPECT_EQ(Run(s), 0) << errors;
  ExpectCleanEnd();
  // Each menu shows its first entry where it belongs, grown by its focus: left of its label
  // lies the face's blue, beyond the unfocused width.
  EXPECT_TRUE(IsFaceBlue(At("main", 360 - 112, 220)));
  EXPECT_TRUE(IsFaceBlue(At("main_again", 360 - 112, 220)));
  EXPECT_TRUE(IsFaceBlue(At("options", -112, 163)));  // Full Screen, focused
  EXPECT_TRUE(IsFaceBlue(At("pause", -112, 300)));
  EXPECT_FALSE(IsFaceBlue(At("level", -112, 300)));  // no menu over the level
}

TEST_F(MenuRunTest, TheMouseDrivesTheSameMenus) {
  Script s(kFirstFrame);
  s.Shot("main");
  s.Click(360, -11, Script::kMenu).Shot("options");                 // main: Options
  s.Click(0, 163, 10).Click(0, 163, 10);  // Full Screen, twice
  s.Shot("options_toggled");
  s.Click(0, -68, Script::kMenu);                                    // Back
  s.Click(360, 220, Script::kScene).Shot("level");                  // New Game
  s.Key("Escape", Script::kMenu).Shot("pause");
  s.Click(0, 223, Script::kMenu).Shot("restart_confirmation");      // Restart Level
  s.Click(0, 0, Script::kScene).Shot("restarted");                  // Yes
  s.Key("Escape", Script::kMenu);
  s.Click(0, -85, Script::kMenu);                                    // Quit to Menu
  s.Click(0, 0, Script::kScene).Shot("main_again");                 // Yes
  s.Click(360, -165, Script::kMenu).Click(0, 0, 10);                // Quit Game, Yes

  EXPECT_EQ(Run(s), 0) << errors;
  ExpectCleanEnd();
  EXPECT_TRUE(IsFaceBlue(At("options", -112, 240)));
  EXPECT_TRUE(IsFaceBlue(At("pause", -112, 300)));
  EXPECT_TRUE(IsFaceBlue(At("main_again", 360 - 112, 220)));
  // The pointer shows where the mouse last went, over every menu, and nowhere else.
  EXPECT_TRUE(ShowsThePointerAt("options", 360, -11));
  EXPECT_TRUE(ShowsThePointerAt("pause", 360, 220));
  EXPECT_TRUE(ShowsThePointerAt("main_again", 0, 0));
  EXPECT_FALSE(ShowsThePointerAt("pause", 460, 120));
  EXPECT_FALSE(ShowsThePointerAt("main_again", -200, -200));
}

}  // namespace
}  // namespace Tenvik::Testing
