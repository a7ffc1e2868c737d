/*
 * Runs the game as a child process and prepares folders for it to run in. The constructor spawns
 * the child with its own working folder, environment and stderr file, then keeps the pid and
 * whether the spawn worked, and the other methods rest on these two. A signal meant for the game's
 * own handler should follow a successful wait for that handler, and the final wait collects the
 * exit code. Two free functions build a Resources tree out of links and copy the executable.
 */
#include "tests/support/GameRun.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "tests/support/TestEnvironment.h"

extern char** environ;

namespace Tenvik::Testing {

namespace fs = std::filesystem;

GameRun::GameRun(const std::string& home, const std::string& workingFolder,
                 std::vector<std::string> arguments, const std::string& stderrPath,
                 const GameLaunch& launch) {
  // Absolute: the child changes folder before the path is looked up.
  std::string executable = launch.executable.empty() ? GameExecutable() : launch.executable;
  // The program's own path goes first, as argv[0]. It is inserted before the pointers below are
  // taken, since inserting can move the strings they point to.
  arguments.insert(arguments.begin(), executable);
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);

  std::vector<std::string> variables = {"HOME=" + home, "XDG_CONFIG_HOME=" + home + "/.config"};
  variables.insert(variables.end(), launch.set.begin(), launch.set.end());
  // Tells which inherited variables to drop. The "=" is part of the match, so unsetting "DISPLAY"
  // leaves a variable such as "DISPLAY_NAME=x" alone.
  auto replaced = [&](const std::string& variable) {
    auto named = [&](const std::string& name) { return variable.rfind(name + "=", 0) == 0; };
    if (named("HOME") || named("XDG_CONFIG_HOME")) return true;
    for (const std::string& name : launch.unset)
      if (named(name)) return true;
    for (const std::string& entry : launch.set)
      if (named(entry.substr(0, entry.find('=')))) return true;
    return false;
  };
  for (char** entry = environ; *entry; ++entry)
    if (!replaced(*entry)) variables.push_back(*entry);
  std::vector<char*> envp;
  for (std::string& variable : variables) envp.push_back(variable.data());
  envp.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // File actions run in the order they were added, so a relative stderrPath is resolved inside
  // workingFolder.
  posix_spawn_file_actions_addchdir_np(&actions, workingFolder.c_str());
  posix_spawn_file_actions_addopen(&actions, 2, stderrPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  pid_t pid = 0;
  m_started =
      posix_spawn(&pid, executable.c_str(), &actions, nullptr, argv.data(), envp.data()) == 0;
  m_pid = pid;
  posix_spawn_file_actions_destroy(&actions);
}

void GameRun::Signal(int signal) const {
  // The guard matters because kill with pid 0 would signal the test program's own process group.
  if (m_started) kill(m_pid, signal);
}

namespace {

// The mask of caught signals from /proc/<pid>/status ("SigCgt:\t<hex>").
unsigned long long CaughtSignals(int pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("SigCgt:", 0) == 0) return std::stoull(line.substr(7), nullptr, 16);
  return 0;
}

}  // namespace

bool GameRun::WaitUntilCatching(int signal, std::chrono::seconds limit) const {
  if (!m_started) return false;
  // Signal n is bit n - 1 of the mask: SIGTERM, 15, is bit 14 or 0x4000.
  const unsigned long long bit = 1ull << (signal - 1);
  auto deadline = std::chrono::steady_clock::now() + limit;
  while ((CaughtSignals(m_pid) & bit) == 0) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

int GameRun::Wait(std::chrono::seconds limit) {
  if (!m_started) return -1;
  auto deadline = std::chrono::steady_clock::now() + limit;
  int status = 0;
  // With WNOHANG, waitpid gives 0 while the child still runs. Past the deadline the child is
  // killed and then waited for without WNOHANG, so that it is reaped and leaves no zombie.
  while (waitpid(m_pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(m_pid, SIGKILL);
      waitpid(m_pid, &status, 0);
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void LinkGameResourcesExcept(const std::string& root, const std::string& ownFolder) {
  const fs::path source = fs::path(SourceDir()) / "Resources";
  fs::create_directories(fs::path(root) / "Resources" / ownFolder);
  for (const auto& entry : fs::directory_iterator(source)) {
    if (!entry.is_directory() || entry.path().filename() == ownFolder) continue;
    // The target is made absolute because a relative one would be resolved from the folder that
    // holds the link.
    fs::create_directory_symlink(fs::absolute(entry.path()),
                                 fs::path(root) / "Resources" / entry.path().filename());
  }
}

std::string CopyGameExecutableInto(const std::string& folder) {
  const fs::path copy = fs::path(folder) / "morvane";
  fs::create_directories(folder);
  fs::copy_file(GameExecutable(), copy, fs::copy_options::overwrite_existing);
  return copy.string();
}

}  // namespace Tenvik::Testing
