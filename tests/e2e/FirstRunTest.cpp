// A newcomer's first runs of the real executable: no display, started from elsewhere, no
// content, fatal errors, an installed tree, the headless picture's shape, option mistakes and
// the window's place on an X11 screen.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <thread>

#include "graphics/ImageFile.h"
#include "tests/support/GameRun.h"
#include "tests/support/TestEnvironment.h"

// POSIX leaves this declaration to the program. It is handed to posix_spawnp so that Xvfb inherits
// the test's environment.
extern char** environ;

namespace Tenvik::Testing {
namespace {

namespace fs = std::filesystem;

// The search resumes one character after each match, so overlapping matches count too: "aa" occurs
// twice in "aaa".
int Count(const std::string& text, const std::string& part) {
  int count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// Runs a shell command; its output goes to outputPath.
int Shell(const std::string& command, const std::string& outputPath) {
  int status = std::system((command + " > '" + outputPath + "' 2>&1").c_str());
  // std::system returns a wait status, not the exit code, so it has to be unpacked. A command
  // ended by a signal, or one that could not be run, gives -1 and so never equals an expected 0.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Gives each test a home folder of its own, so settings from one test cannot reach another and a
// config file found there was written either by WriteConfig or by the game.
class FirstRunTest : public ::testing::Test {
 protected:
  std::string ConfigPath() const { return home.Path() + "/Documents/Strathel/Morvane/config.ini"; }
  // Call it before Run. Tests that expect no config to be written leave it out, since it would
  // create the very file they look for.
  void WriteConfig(int width, int height) const {
    home.Write("Documents/Strathel/Morvane/config.ini",
               "[Resolution]\nwidth=" + std::to_string(width) + "\nheight=" +
                   std::to_string(height) +
                   "\n[Graphics]\nfullscreen=0\nvsync=0\n[Game]\ncurrentLevel=01_Above\n");
  }
  std::string InHome(const std::string& name) const { return home.Path() + "/" + name; }
  // Waits for the game to end before reading stderr, so errors holds the complete text. Each call
  // replaces the text of the run before.
  int Run(std::vector<std::string> arguments, const std::string& folder,
          const GameLaunch& launch = {}) {
    GameRun run(home.Path(), folder, std::move(arguments), InHome("stderr.txt"), launch);
    EXPECT_TRUE(run.Started());
    int code = run.Wait();
    errors = ReadFile(InHome("stderr.txt"));
    return code;
  }

  TempDir home;
  TempDir elsewhere;  // an empty working folder
  std::string errors;
};

struct NoDisplayCase {
  const char* what;
  std::vector<std::string> set;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's description instead of
// its raw bytes.
void PrintTo(const NoDisplayCase& c, std::ostream* out) { *out << c.what; }


class NoDisplayTest : public FirstRunTest, public ::testing::WithParamInterface<NoDisplayCase> {};

TEST_P(NoDisplayTest, WithoutHeadlessExitsWithOneMessageAndWritesNoConfig) {
  TempDir runtime;  // no Wayland socket to find
  GameLaunch launch;
  // Removes what the tester's own desktop session may have set, so that no real display can be
  // found. The row's own settings are added afterwards.
  launch.unset = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};
  launch.set = GetParam().set;
  launch.set.push_back("XDG_RUNTIME_DIR=" + runtime.Path());
  EXPECT_EQ(Run({"--frames", "3"}, elsewhere.Path(), launch), 1);
  EXPECT_EQ(Count(errors, "Fatal Error"), 1) << errors;
  EXPECT_NE(errors.find("No display was found"), std::string::npos) << errors;
  EXPECT_NE(errors.find("--headless to run it without one"), std::string::npos) << errors;
  // WriteConfig was not called, so a file here could only come from the game getting too far
  // before it noticed the missing display.
  EXPECT_FALSE(fs::exists(ConfigPath()));
}

INSTANTIATE_TEST_SUITE_P(
    Drivers, NoDisplayTest,
    ::testing::Values(NoDisplayCase{"SDL left to fall back on its offscreen driver", {}},
                      NoDisplayCase{"the X11 driver asked for", {"SDL_VIDEODRIVER=x11"}}),
    CaseName<NoDisplayCase>);

// The working folder is empty and cannot supply the content, so a run that ends with 0 must have
// found it by way of the executable.
TEST_F(FirstRunTest, StartedFromAnotherFolderItFindsTheContentBesideItself) {
  WriteConfig(320, 180);
  EXPECT_EQ(Run({"--headless", "--fixed-step", "--frames", "5"}, elsewhere.Path()), 0);
  EXPECT_EQ(errors.find("Fatal Error"), std::string::npos) << errors;
}

TEST_F(FirstRunTest, WithNoContentAnywhereItNamesThePlacesAndExitsWithOne) {
  WriteConfig(320, 180);
  TempDir tree;
  GameLaunch launch;
  // Only the executable is copied, so neither the folder beside it nor the share folder next to
  // "games" has any content.
  launch.executable = CopyGameExecutableInto(tree.Path() + "/games");
  EXPECT_EQ(Run({"--headless", "--frames", "5"}, elsewhere.Path(), launch), 1);
  EXPECT_EQ(Count(errors, "Fatal Error"), 1) << errors;
  // The working folder is compared in canonical form because a process that asks for its current
  // folder gets a path with symbolic links resolved, which can differ from the temporary path used
  // here.
  for (const std::string& place :
       {tree.Path() + "/games/ (beside the program)",
        tree.Path() + "/share/morvane/ (the install location)",
        fs::canonical(elsewhere.Path()).string() + "/ (the working folder)"})
    EXPECT_NE(errors.find(place), std::string::npos) << place << "\n" << errors;
}

TEST_F(FirstRunTest, AFatalErrorAtStartUpExitsWithOneAndShowsPathsWithSlashes) {
  WriteConfig(320, 180);
  TempDir tree;  // content without its shaders
  // With everything but the shaders linked beside the executable, the search for content succeeds
  // and the start-up fails later, at the first missing shader.
  LinkGameResourcesExcept(tree.Path(), "Shaders");
  GameLaunch launch;
  launch.executable = CopyGameExecutableInto(tree.Path());
  EXPECT_EQ(Run({"--headless", "--fixed-step", "--frames", "5"}, elsewhere.Path(), launch), 1);
  EXPECT_NE(errors.find("Fatal Error: Unknown pixel shader"), std::string::npos) << errors;
  EXPECT_NE(errors.find("/Resources/Shaders/basic.vs\""), std::string::npos) << errors;
  EXPECT_EQ(errors.find('\\'), std::string::npos) << errors;
}

TEST_F(FirstRunTest, AnUnreadableInputScriptIsAFatalErrorWithStatusOne) {
  WriteConfig(320, 180);
  // The file is never created. Status 1 sets this failure apart from mistakes in the options
  // themselves, which end with 2.
  EXPECT_EQ(Run({"--headless", "--frames", "5", "--input", InHome("missing.txt")},
                elsewhere.Path()),
            1);
  EXPECT_NE(errors.find("missing.txt"), std::string::npos) << errors;
}

TEST_F(FirstRunTest, AnUnwritableTraceFileIsAFatalErrorWithStatusOne) {
  WriteConfig(320, 180);
  // The folders in this path do not exist under the fresh home, so the trace file cannot be
  // created there.
  EXPECT_EQ(Run({"--headless", "--frames", "5", "--trace", "player:" + InHome("no/such/folder/trace.txt")},
                elsewhere.Path()),
            1);
  EXPECT_NE(errors.find("no/such/folder/trace.txt"), std::string::npos) << errors;
}

// Installs the finished build into an empty prefix, checks the data folder, desktop entry and
// icons, and then runs the installed program. The build folder must already be built, since the
// install step only copies from it.
TEST_F(FirstRunTest, AnInstalledTreeRunsFromItsOwnBinFolder) {
  TempDir prefix;
  ASSERT_EQ(Shell("'" + CMakeCommand() + "' --install '" + BuildDir() + "' --prefix '" +
                      prefix.Path() + "'",
                  InHome("install.txt")),
            0)
      << ReadFile(InHome("install.txt"));
  const fs::path root = prefix.Path();
  EXPECT_TRUE(fs::is_directory(root / "share/morvane/Resources/Scenes"));

  const std::string entry = (root / "share/applications/morvane.desktop").string();
  ASSERT_TRUE(fs::is_regular_file(entry));
  EXPECT_EQ(Shell("desktop-file-validate '" + entry + "'", InHome("validate.txt")), 0);
  // The validator must also stay silent, so a remark fails the test even when the exit status is
  // 0. If the tool is not installed, the shell's own error status fails the check above.
  EXPECT_EQ(ReadFile(InHome("validate.txt")), "");
  for (unsigned int size : {32u, 48u, 64u, 128u, 256u}) {
    const std::string folder = std::to_string(size) + "x" + std::to_string(size);
    std::vector<unsigned char> rgba;
    unsigned int width = 0, height = 0;
    EXPECT_TRUE(ReadImageFile((root / "share/icons/hicolor" / folder / "apps/morvane.png").string(),
                              rgba, width, height))
        << folder;
    // The decoded picture has to match its folder name: the icon in 48x48 must really be 48 pixels
    // wide and high.
    EXPECT_EQ(width, size);
    EXPECT_EQ(height, size);
  }

  WriteConfig(320, 180);
  GameLaunch launch;
  launch.executable = (root / "bin/morvane").string();
  // Started from the empty folder again, so the content has to come from the installed share
  // folder.
  EXPECT_EQ(Run({"--headless", "--fixed-step", "--frames", "5"}, elsewhere.Path(), launch), 0);
  EXPECT_EQ(errors.find("Fatal Error"), std::string::npos) << errors;
}

struct PictureCase {
  const char* what;
  int configWidth, configHeight;
  unsigned int pictureWidth, pictureHeight;
};
void PrintTo(const PictureCase& c, std::ostream* out) { *out << c.what; }


class HeadlessPictureTest : public FirstRunTest,
                            public ::testing::WithParamInterface<PictureCase> {};

// The splash logo is a disc in a ring, blue on a dark ground: its blue pixels span a square.
TEST_P(HeadlessPictureTest, TheSplashLogoIsRound) {
  const PictureCase& c = GetParam();
  WriteConfig(c.configWidth, c.configHeight);
  const std::string picture = InHome("logo.png");
  // Frame 60: the logo is past half its fade-in.
  ASSERT_EQ(Run({"--headless", "--fixed-step", "--frames", "60", "--screenshot",
                 "60:" + picture},
                elsewhere.Path()),
            0)
      << errors;
  std::vector<unsigned char> rgba;
  unsigned int width = 0, height = 0;
  ASSERT_TRUE(ReadImageFile(picture, rgba, width, height)) << errors;
  EXPECT_EQ(width, c.pictureWidth);
  EXPECT_EQ(height, c.pictureHeight);
  // The box starts inside out, with right and bottom at -1. If no pixel counts as blue it stays
  // that way, and the assertions after the loop fail before anything is divided.
  int left = int(width), right = -1, top = int(height), bottom = -1;
  for (unsigned int y = 0; y < height; ++y)
    for (unsigned int x = 0; x < width; ++x) {
      // Rows follow each other with four bytes a pixel: in a picture 800 wide, x = 3 and y = 2
      // start at byte (2 * 800 + 3) * 4 = 6412.
      const unsigned char* p = &rgba[(size_t(y) * width + x) * 4];
      // A pixel counts when its blue is above 24 and more than 8 above its red. Blue 30 with red
      // 10 counts; blue 35 with red 30 does not, as 35 is below 38.
      if (p[2] <= 24 || p[2] <= p[0] + 8) continue;
      left = std::min(left, int(x)), right = std::max(right, int(x));
      top = std::min(top, int(y)), bottom = std::max(bottom, int(y));
    }
  ASSERT_GT(right, left);
  ASSERT_GT(bottom, top);
  // Both edges belong to the logo, hence the 1: columns 300 to 499 are 200 pixels across.
  const double across = right - left + 1, down = bottom - top + 1;
  // The tolerance leaves room for uneven edges: 200 x 192 gives 1.042 and passes, 200 x 190 gives
  // 1.053 and fails.
  EXPECT_NEAR(across / down, 1.0, 0.05) << across << " x " << down << " pixels";
}

// Both rows expect 800 x 450, so the second shows that a small configured size is replaced and not
// merely scaled in shape.
INSTANTIATE_TEST_SUITE_P(
    Configs, HeadlessPictureTest,
    ::testing::Values(PictureCase{"a mode of its own", 800, 450, 800, 450},
                      PictureCase{"too small for a mode", 320, 180, 800, 450}),
    CaseName<PictureCase>);

struct OptionCase {
  const char* what;
  std::vector<std::string> arguments;
  std::string explanation;
};
void PrintTo(const OptionCase& c, std::ostream* out) { *out << c.what; }


class OptionMistakeTest : public FirstRunTest,
                          public ::testing::WithParamInterface<OptionCase> {};

TEST_P(OptionMistakeTest, IsAUsageErrorThatSaysWhatIsWrong) {
  EXPECT_EQ(Run(GetParam().arguments, elsewhere.Path()), 2);
  // Searching backwards from position 0 can match only at the start, so the explanation must be
  // the first thing on stderr.
  EXPECT_EQ(errors.rfind(GetParam().explanation, 0), 0u) << errors;
  // Options have to be rejected before the game writes its settings.
  EXPECT_FALSE(fs::exists(ConfigPath()));
}

INSTANTIATE_TEST_SUITE_P(
    Mistakes, OptionMistakeTest,
    ::testing::Values(
        OptionCase{"frames without a number", {"--headless", "--frames"},
                   "--frames needs a value: a number of frames"},
        OptionCase{"a screenshot after the last frame",
                   {"--headless", "--frames", "10", "--screenshot", "20:late.png"},
                   "--screenshot 20:late.png: frame 20 comes after the last frame"}),
    CaseName<OptionCase>);

// An X server of the test's own, 1280 x 720, without a window manager.
class XServer {
 public:
  XServer() {
    int pipeEnds[2];
    // Leaves the server unstarted and the display name empty, which the test reports as a failed
    // start.
    if (pipe(pipeEnds) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 3);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> words = {"Xvfb", "-displayfd", "3", "-screen", "0", "1280x720x24",
                                      "-nolisten", "tcp"};
    std::vector<char*> argv;
    // The pointers refer into words, which is complete by now and outlives the spawn call. The
    // list must end with a null pointer.
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    m_started = posix_spawnp(&pid, "Xvfb", &actions, nullptr, argv.data(), environ) == 0;
    m_pid = pid;
    posix_spawn_file_actions_destroy(&actions);
    // The parent must give up its write end: otherwise a server that exits without writing would
    // never produce end of file, and the read loop below would wait forever.
    close(pipeEnds[1]);
    // The server writes its display number once it accepts clients (nothing if it fails).
    std::string number;
    char c;
    while (m_started && read(pipeEnds[0], &c, 1) == 1 && c != '\n') number += c;
    close(pipeEnds[0]);
    // The number "99" becomes ":99". An empty name means that no server is ready.
    if (!number.empty()) m_display = ":" + number;
  }
  ~XServer() {
    // Without a started server m_pid is no child's id, and a signal sent to process 0 would hit
    // the test's whole process group.
    if (!m_started) return;
    kill(m_pid, SIGTERM);
    // Reaps the child, so no zombie is left and the server is gone when the destructor returns.
    waitpid(m_pid, nullptr, 0);
  }
  const std::string& Display() const { return m_display; }

 private:
  pid_t m_pid = 0;
  bool m_started = false;
  std::string m_display;
};

// The game window's geometry as xdotool reports it: X, Y, WIDTH, HEIGHT.
std::map<std::string, int> WindowGeometry(const std::string& display) {
  std::map<std::string, int> values;
  // The anchors make the pattern match the whole window title, so a longer title containing the
  // name is not picked up.
  std::string command =
      "DISPLAY=" + display + " xdotool search --name '^Morvane$' getwindowgeometry --shell";
  FILE* output = popen(command.c_str(), "r");
  if (!output) return values;
  char line[256];
  while (std::fgets(line, sizeof line, output)) {
    std::string text = line;
    size_t equals = text.find('=');
    // text is a copy of line, so the same index fits both: "WIDTH=1280" stores 1280 under WIDTH.
    // Lines without an equals sign are skipped, and with no window found the map has no WIDTH.
    if (equals != std::string::npos) values[text.substr(0, equals)] = std::atoi(line + equals + 1);
  }
  pclose(output);
  return values;
}

TEST_F(FirstRunTest, OnAnX11ScreenAWindowedConfigGivesAWindowWhollyOnTheScreen) {
  // Declared before the game run, so it is destroyed after it and the game never loses its screen
  // midway.
  XServer server;
  ASSERT_FALSE(server.Display().empty()) << "Xvfb did not start";
  WriteConfig(800, 450);  // no mode of Xvfb's: the window takes the screen's size
  GameLaunch launch;
  launch.unset = {"SDL_VIDEODRIVER", "WAYLAND_DISPLAY"};
  launch.set = {"DISPLAY=" + server.Display()};
  const std::string picture = InHome("placed.png");
  // Neither --headless nor --frames is given: the game opens a real window and keeps running until
  // the signal below.
  GameRun game(home.Path(), elsewhere.Path(), {"--fixed-step", "--screenshot", "20:" + picture},
               InHome("stderr.txt"), launch);
  ASSERT_TRUE(game.Started());
  // The picture of frame 20 exists once the start-up resize has long been handled.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  // Gives up at the deadline without failing here, so that the game is still stopped and its
  // stderr can be shown by the assertion on the picture.
  while (!fs::exists(picture) && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  // Has to be read before the signal, since the window disappears with the game.
  std::map<std::string, int> window = WindowGeometry(server.Display());
  game.Signal(SIGTERM);
  EXPECT_EQ(game.Wait(), 0) << ReadFile(InHome("stderr.txt"));
  ASSERT_TRUE(fs::exists(picture)) << ReadFile(InHome("stderr.txt"));
  // Checked before the values are used, because indexing the map with a missing key would quietly
  // add a 0.
  ASSERT_EQ(window.count("WIDTH"), 1u) << "no window named Morvane";
  EXPECT_GT(window["WIDTH"], 0);
  EXPECT_GE(window["X"], 0);
  EXPECT_GE(window["Y"], 0);
  // The far edges may touch the screen's limit: X = 0 with WIDTH = 1280 passes, X = 1 with the
  // same width does not.
  EXPECT_LE(window["X"] + window["WIDTH"], 1280);
  EXPECT_LE(window["Y"] + window["HEIGHT"], 720);
}

}  // namespace
}  // namespace Tenvik::Testing
