#pragma once
#include <chrono>
#include <string>
#include <vector>

namespace Tenvik::Testing {

// One run of the real game executable, with its own HOME, working folder and captured stderr.
class GameRun {
 public:
  // Starts the executable of the source tree in workingFolder (the folder holding Resources/).
  GameRun(const std::string& home, const std::string& workingFolder,
          std::vector<std::string> arguments, const std::string& stderrPath);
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

// A Resources tree of links to the game's own folders, except the scene folder, which is
// empty for the test to fill.
void LinkGameResourcesExceptScenes(const std::string& root);

}  // namespace Tenvik::Testing
