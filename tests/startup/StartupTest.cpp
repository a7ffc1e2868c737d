// Runs the real game executable the way a player or a script would.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>
#include <vector>

#include "tests/support/TestEnvironment.h"

extern char** environ;

namespace Tenvik {
namespace {

class GameProcess {
 public:
  GameProcess(const std::string& home, std::vector<std::string> arguments) {
    std::string executable = Testing::GameExecutable();
    arguments.insert(arguments.begin(), executable);
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);

    std::vector<std::string> variables = {"HOME=" + home, "XDG_CONFIG_HOME=" + home + "/.config"};
    for (char** entry = environ; *entry; ++entry) {
      std::string variable = *entry;
      if (variable.rfind("HOME=", 0) != 0 && variable.rfind("XDG_CONFIG_HOME=", 0) != 0)
        variables.push_back(variable);
    }
    std::vector<char*> envp;
    for (std::string& variable : variables) envp.push_back(variable.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, Testing::SourceDir().c_str());
    m_started = posix_spawn(&m_pid, executable.c_str(), &actions, nullptr, argv.data(),
                            envp.data()) == 0;
    posix_spawn_file_actions_destroy(&actions);
  }

  bool Started() const { return m_started; }
  void Signal(int signal) const { kill(m_pid, signal); }

  // The exit code, or -1 if it did not exit normally within the time allowed.
  int Wait(std::chrono::seconds limit = std::chrono::seconds(60)) {
    auto deadline = std::chrono::steady_clock::now() + limit;
    int status = 0;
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

 private:
  pid_t m_pid = 0;
  bool m_started = false;
};

class StartupTest : public ::testing::Test {
 protected:
  std::string ConfigPath() const { return home.Path() + "/Documents/Strathel/Morvane/config.ini"; }
  void WriteSmallWindowedConfig() const {
    home.Write("Documents/Strathel/Morvane/config.ini",
               "[Resolution]\nwidth=320\nheight=180\n[Graphics]\nfullscreen=0\nvsync=0\n"
               "[Game]\ncurrentLevel=01_Above\n");
  }
  Testing::TempDir home;
};

TEST_F(StartupTest, AFirstRunCreatesTheSaveFolderAndConfigAndQuitsAfterItsFrames) {
  GameProcess game(home.Path(), {"--headless", "--fixed-step", "--frames", "5"});
  ASSERT_TRUE(game.Started());
  EXPECT_EQ(game.Wait(), 0);
  ASSERT_TRUE(std::filesystem::is_regular_file(ConfigPath()));
  std::string config = Testing::ReadFile(ConfigPath());
  EXPECT_EQ(config.rfind("[Resolution]\nwidth=", 0), 0u);
  EXPECT_NE(config.find("[Graphics]\nfullscreen=1\nvsync=1\n[Game]\ncurrentLevel=01_Above\n"),
            std::string::npos);
}

TEST_F(StartupTest, TerminationSignalsEndTheLoopCleanly) {
  for (int signal : {SIGTERM, SIGINT}) {
    WriteSmallWindowedConfig();
    GameProcess game(home.Path(), {"--headless"});
    ASSERT_TRUE(game.Started());
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    game.Signal(signal);
    EXPECT_EQ(game.Wait(), 0) << "signal " << signal;
  }
}

TEST_F(StartupTest, ABadCommandLineIsRefusedWithExitCodeTwo) {
  GameProcess game(home.Path(), {"--frames", "many"});
  ASSERT_TRUE(game.Started());
  EXPECT_EQ(game.Wait(), 2);
  EXPECT_FALSE(std::filesystem::exists(ConfigPath()));
}

}  // namespace
}  // namespace Tenvik
