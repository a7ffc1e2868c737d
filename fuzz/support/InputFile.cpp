/*
 * Gives each fuzz process one temporary folder and writes its inputs there under fixed names, so
 * each input overwrites the last.
 */
#include "fuzz/support/InputFile.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace Tenvik::Fuzz {

namespace fs = std::filesystem;

namespace {

class Folder {
 public:
  Folder() {
    std::string pattern = (fs::temp_directory_path() / "morvane-fuzz-XXXXXX").string();
    // mkdtemp replaces the X's in place, so pattern then holds the real folder name.
    if (mkdtemp(pattern.data())) m_path = pattern;
    else std::abort();  // nowhere to put the inputs: nothing could be fuzzed
  }
  ~Folder() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    fs::remove_all(m_path, ignored);
  }
  const std::string& Path() const { return m_path; }

 private:
  std::string m_path;
};

}  // namespace

const std::string& InputFolder() {
  static Folder folder;
  return folder.Path();
}

std::string WriteInputFile(const std::string& fileName, const std::uint8_t* data, std::size_t size) {
  const std::string path = InputFolder() + "/" + fileName;
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  // The stream closes on return, so the bytes are flushed before the caller opens the path.
  return path;
}

}  // namespace Tenvik::Fuzz
