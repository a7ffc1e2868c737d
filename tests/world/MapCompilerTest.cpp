/*
 * Runs the compile_map tool as a separate process on small text sources and checks its exit code,
 * its messages and the bytes of the map it writes. Compile does the round trip for both groups of
 * tests: write the source, run the tool through the shell, read back the log and the map. Where
 * the tool is not there to run, the fixture skips the test instead of failing it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/TestEnvironment.h"
#include "world/MapFile.h"

namespace Tenvik {
namespace {

namespace fs = std::filesystem;

// The tool is built beside the tests: <build>/tools/compile_map next to <build>/tests/.
std::string CompilerPath() {
  // If the link cannot be read, the error_code overload returns an empty path instead of throwing,
  // and the result is the relative path "tools/compile_map".
  std::error_code error;
  fs::path self = fs::read_symlink("/proc/self/exe", error);
  return (self.parent_path().parent_path() / "tools" / "compile_map").string();
}

struct Compiled {
  int exitCode = -1;
  std::string output;  // what the tool printed
  std::string map;     // the file it wrote
};

Compiled Compile(const Testing::TempDir& dir, const std::string& source) {
  const std::string sourcePath = dir.Write("level.txt", source);
  const std::string mapPath = dir.Path() + "/level.map";
  const std::string logPath = dir.Path() + "/log.txt";
  // A map left by an earlier call in the same directory would otherwise pass for this run's
  // output.
  fs::remove(mapPath);
  auto quoted = [](const std::string& text) { return std::string("'").append(text).append("'"); };
  const std::string command = quoted(CompilerPath()) + " " + quoted(sourcePath) + " " +
                              quoted(mapPath) + " > " + quoted(logPath) + " 2>&1";
  Compiled result;
  int status = std::system(command.c_str());
  // -1 means the shell gave no exit code, and cannot be confused with the tool's own 0, 1 and 2.
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  result.output = Testing::ReadFile(logPath);
  result.map = Testing::ReadFile(mapPath);
  return result;
}

class MapCompiler : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(CompilerPath())) GTEST_SKIP() << "compile_map is not built";
  }
  Testing::TempDir dir;
};

TEST_F(MapCompiler, WritesTheGridBottomRowFirst) {
  Compiled result = Compile(dir,
                            "# a ledge over a floor\r\n"
                            "legend = 1 1\r\n"
                            "legend ~ 2 4\r\n"
                            "map\r\n"
                            "....==\r\n"
                            "..~\r\n"
                            "#####7\r\n"
                            "\r\n");
  ASSERT_EQ(result.exitCode, 0) << result.output;
  // Three lines of at most six characters give 18 cells, as the blank last line is dropped. The
  // '~' is in the middle line, so row 1, column 2: index 6 + 2 = 8. That short line is padded with
  // default cells.
  std::vector<MapCell> cells(18);
  for (int c = 0; c < 5; ++c) cells[c] = {1, 0};  // row 0 is the last line
  cells[5] = {1, 7};
  cells[6 + 2] = {2, 4};
  cells[12 + 4] = cells[12 + 5] = {1, 1};
  EXPECT_EQ(result.map, MapFile::Encode(3, 6, cells));
}

struct BadSource {
  const char* text;
  const char* message;  // a fragment, after the file name
};

void PrintTo(const BadSource& c, std::ostream* os) { *os << c.message; }

class MapCompilerBadSource : public MapCompiler, public ::testing::WithParamInterface<BadSource> {};

TEST_P(MapCompilerBadSource, IsRefusedNamingTheFileAndLine) {
  Compiled result = Compile(dir, GetParam().text);
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_NE(result.output.find(dir.Path() + "/level.txt"), std::string::npos) << result.output;
  EXPECT_NE(result.output.find(GetParam().message), std::string::npos) << result.output;
  EXPECT_TRUE(result.map.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MapCompilerBadSource,
    ::testing::Values(BadSource{"map\n##\n#?\n", "level.txt:3: '?' in column 2 has no legend entry"},
                      BadSource{"legend ab 1 1\nmap\n#\n", "level.txt:1: expected \"legend"},
                      BadSource{"legend a one 1\nmap\n#\n", "level.txt:1:"},
                      BadSource{"# no grid\n..##\n", "level.txt:2: expected"},
                      BadSource{"legend a 1 1\n", "there is no line \"map\""},
                      BadSource{"map\n\n\n", "the grid after \"map\" is empty"}));

}  // namespace
}  // namespace Tenvik
