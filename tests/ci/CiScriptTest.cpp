// The CI script on clones that must not pass, and its steps against the README's test command.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/support/TestEnvironment.h"

namespace Tenvik::Testing {
namespace {

namespace fs = std::filesystem;

// Set for the script run inside a clone, so that its own suite (if it ever got so far) does not
// clone again.
constexpr const char* kInsideCheck = "MORVANE_CI_SCRIPT_CHECK";

int Shell(const std::string& command, const std::string& outputPath) {
  int status = std::system((command + " > '" + outputPath + "' 2>&1").c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The first source of the engine library, which the build compiles among the first.
std::string FirstEngineSource(const fs::path& root) {
  std::vector<std::string> sources;
  for (const auto& entry : fs::recursive_directory_iterator(root / "platform"))
    if (entry.path().extension() == ".cpp") sources.push_back(entry.path().string());
  std::sort(sources.begin(), sources.end());
  return sources.empty() ? "" : sources.front();
}

struct BrokenClone {
  const char* what;
  // Breaks the clone in root; returns the file it broke.
  std::string (*breakIt)(const fs::path& root);
  std::string failedStep;
};

void PrintTo(const BrokenClone& c, std::ostream* out) { *out << c.what; }

class CiScriptTest : public ::testing::TestWithParam<BrokenClone> {};

TEST_P(CiScriptTest, StopsWithAFailureAtTheBrokenStep) {
  if (std::getenv(kInsideCheck)) GTEST_SKIP() << "inside a clone of this check";
  if (!fs::exists(fs::path(SourceDir()) / ".git")) GTEST_SKIP() << "not a git checkout";
  TempDir work;
  const fs::path clone = fs::path(work.Path()) / "clone";
  ASSERT_EQ(Shell("git clone -q '" + SourceDir() + "' '" + clone.string() + "'",
                  work.Path() + "/clone.txt"),
            0)
      << ReadFile(work.Path() + "/clone.txt");
  const std::string broken = GetParam().breakIt(clone);
  ASSERT_FALSE(broken.empty());

  const std::string log = work.Path() + "/ci.txt";
  int status = Shell(std::string(kInsideCheck) + "=1 MORVANE_CI_JOBS=2 '" + clone.string() +
                         "/.ci/run'",
                     log);
  const std::string output = ReadFile(log);
  EXPECT_NE(status, 0) << output;
  EXPECT_NE(output.find("== ci: FAILED: " + GetParam().failedStep), std::string::npos) << output;
  EXPECT_EQ(output.find("== ci: test"), std::string::npos) << output;
  EXPECT_EQ(output.find("== ci: passed"), std::string::npos) << output;
}

INSTANTIATE_TEST_SUITE_P(
    Clones, CiScriptTest,
    ::testing::Values(
        BrokenClone{"a compile error",
                    [](const fs::path& root) {
                      std::string source = FirstEngineSource(root);
                      std::ofstream(source, std::ios::app) << "\nint broken = ;\n";
                      return source;
                    },
                    "building"},
        BrokenClone{"a configure error",
                    [](const fs::path& root) {
                      fs::path lists = root / "CMakeLists.txt";
                      std::ofstream(lists, std::ios::app) << "\nmessage(FATAL_ERROR \"broken\")\n";
                      return lists.string();
                    },
                    "configuring"}),
    CaseName<BrokenClone>);

// Each step of the README's test command, as .ci/run must run it ("$(nproc)" is "$jobs" there).
std::vector<std::string> ReadmeTestSteps() {
  std::istringstream readme(ReadFile(SourceDir() + "/README.md"));
  std::string line;
  while (std::getline(readme, line) && line.find("run every test") == std::string::npos) {
  }
  while (std::getline(readme, line) && line.rfind("tools/", 0) != 0) {
  }
  std::vector<std::string> steps;
  for (size_t start = 0; start <= line.size();) {
    size_t end = line.find(" && ", start);
    if (end == std::string::npos) end = line.size();
    std::string step = line.substr(start, end - start);
    for (size_t at; (at = step.find("\"$(nproc)\"")) != std::string::npos;)
      step.replace(at, 10, "\"$jobs\"");
    steps.push_back(step);
    start = end + 4;
  }
  return steps;
}

TEST(CiScript, RunsEveryStepOfTheReadmesTestCommand) {
  const std::vector<std::string> steps = ReadmeTestSteps();
  ASSERT_EQ(steps.size(), 4u);
  const std::string script = ReadFile(SourceDir() + "/.ci/run");
  for (const std::string& step : steps)
    EXPECT_NE(script.find("\n" + step + " || fail"), std::string::npos) << step;
}

}  // namespace
}  // namespace Tenvik::Testing
