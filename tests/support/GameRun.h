#pragma once
#include <chrono>
#include <string>
#include <vector>

namespace Tenvik::Testing {

// How a run differs from the test program's own environment.
struct GameLaunch {
  std::string executable;                 // empty: the one this build made
  std::vector<std::string> unset;         // variables removed ("DISPLAY")
  std::vector<std::string> set;           // variables added or replaced ("DISPLAY=:5")
};

// One run of the real game executable, with its own HOME, working folder and captured stderr.
class GameRun {
 public:
  // Starts the game in workingFolder. The build's executable finds the source tree's
  // Resources/ beside itself (the build folder links to it), wherever it is started.
  GameRun(const std::string& home, const std::string& workingFolder,
          std::vector<std::string> arguments, const std::string& stderrPath,
          const GameLaunch& launch = {});
  GameRun(const GameRun&) = delete;
  GameRun& operator=(const GameRun&) = delete;

  bool Started() const { return m_started; }
  void Signal(int signal) const;
  // True once the game has installed a handler for the signal (false if it did not in time).
  bool WaitUntilCatching(int signal, std::chrono::seconds limit = std::chrono::seconds(60)) const;
  // The exit code, or -1 when the game did not exit normally in time (it is then killed).
  int Wait(std::chrono::seconds limit = std::chrono::seconds(120));

 private:
  int m_pid = 0;
  bool m_started = false;
};

// A Resources tree in root of links to the game's own folders, except one (say "Scenes"), which
// is empty for the test to fill or to leave empty.
void LinkGameResourcesExcept(const std::string& root, const std::string& ownFolder);

// A copy of the game executable in folder, so that the content it finds first is the one
// beside it there (or none). Returns its path.
std::string CopyGameExecutableInto(const std::string& folder);

}  // namespace Tenvik::Testing
