// Replays a fuzz target over files, one test per file: the target's seeds and the inputs that
// once made it fail. Arguments after the test framework's own are files or folders (read
// recursively), e.g.  build/fuzz/font_replay fuzz/regressions/font Resources/Fonts
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// Defined by the fuzz target this main is linked with.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

namespace fs = std::filesystem;

// One test per file: the body feeds the file's bytes to the target once. A crash in the target
// ends the whole run, not just this test.
class ReplayTest : public ::testing::Test {
 public:
  explicit ReplayTest(fs::path file) : m_file(std::move(file)) {}

  void TestBody() override {
    std::ifstream stream(m_file, std::ios::binary);
    // An unreadable file fails its test and returns here, so the target is not run on empty data
    // by mistake.
    ASSERT_TRUE(stream) << m_file;
    const std::vector<char> bytes{std::istreambuf_iterator<char>(stream),
                                  std::istreambuf_iterator<char>()};
    EXPECT_EQ(LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                     bytes.size()),
              0);
  }

 private:
  fs::path m_file;
};

// "Fonts/austere_ssi.fnt" gives "Fonts_austere_ssi_fnt".
std::string TestName(const fs::path& file) {
  // Only the last folder and the file name are used, so files from different trees can share a
  // name; the full path registered with the test tells them apart.
  std::string name = (file.parent_path().filename() / file.filename()).string();
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
}

// Accepts a file or a folder; a path that is neither gives an empty list, and so no tests.
std::vector<fs::path> FilesIn(const fs::path& place) {
  std::vector<fs::path> files;
  std::error_code error;
  if (fs::is_regular_file(place, error)) files.push_back(place);
  if (fs::is_directory(place, error))
    for (const auto& entry : fs::recursive_directory_iterator(place, error))
      if (entry.is_regular_file()) files.push_back(entry.path());
  // Directory iteration order is unspecified; sorting keeps the test order the same between runs.
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // InitGoogleTest has removed its own flags from argv, so what remains are paths. Tests must be
  // registered before RUN_ALL_TESTS.
  for (int i = 1; i < argc; ++i) {
    for (const fs::path& file : FilesIn(argv[i])) {
      ::testing::RegisterTest("Replay", TestName(file).c_str(), nullptr, file.string().c_str(),
                              __FILE__, __LINE__, [file]() -> ::testing::Test* {
                                // The framework calls this when the test's turn comes and deletes
                                // the result; file is captured by copy because the loop variable
                                // is gone by then.
                                return new ReplayTest(file);
                              });
    }
  }
  return RUN_ALL_TESTS();
}
