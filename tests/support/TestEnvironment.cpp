/*
 * Gives the test programs their shared surroundings: temporary folders, recorders for message
 * boxes and warnings, and the paths of the build. Environment variables are set during static
 * initialisation, before main, while the allocator, the engine types and the private HOME wait for
 * GoogleTest to call SetUp. Child processes that copy this environment get the same headless
 * settings.
 */
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/BlockAllocator.h"
#include "engine/Log.h"
#include "game/EngineTypes.h"

namespace fs = std::filesystem;

namespace Tenvik::Testing {

TempDir::TempDir() {
  std::string pattern = (fs::temp_directory_path() / "morvane-test-XXXXXX").string();
  // mkdtemp replaces the six X's in the string's own buffer and creates the folder.
  char* made = mkdtemp(pattern.data());
  m_path = made ? made : pattern;
}

TempDir::~TempDir() {
  // The error code overload reports a failed removal without throwing, which a destructor must not
  // do.
  std::error_code error;
  fs::remove_all(m_path, error);
}

std::string TempDir::Write(const std::string& relativePath, const std::string& contents) const {
  fs::path full = fs::path(m_path) / relativePath;
  fs::create_directories(full.parent_path());
  // The stream is a temporary that closes at the end of the statement, so the contents are in the
  // file before the path is returned.
  std::ofstream(full, std::ios::binary) << contents;
  return full.string();
}

// A file that cannot be opened gives an empty string, the same as an empty file.
std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

MessageBoxRecorder::MessageBoxRecorder() {
  Platform::SetMessageBoxSink(
      [this](const Platform::MessageBoxRecord& record) { m_boxes.push_back(record); });
}

// The sink captured this, so it has to go before m_boxes does. An earlier sink is not put back, so
// two recorders should not overlap.
MessageBoxRecorder::~MessageBoxRecorder() { Platform::SetMessageBoxSink(nullptr); }

bool MessageBoxRecorder::Saw(const std::string& text) const {
  for (const auto& box : m_boxes)
    if (box.text == text) return true;
  return false;
}

WarningRecorder::WarningRecorder() {
  SetLogSink([this](const std::string& text) { m_warnings.push_back(text); });
}

WarningRecorder::~WarningRecorder() { SetLogSink(nullptr); }

bool WarningRecorder::SawContaining(const std::string& fragment) const {
  for (const auto& warning : m_warnings)
    if (warning.find(fragment) != std::string::npos) return true;
  return false;
}

std::string SourceDir() {
  // The environment wins over the path compiled in, so a caller can point the tests at another
  // tree.
  const char* dir = std::getenv("MORVANE_SOURCE_DIR");
  return dir ? dir : MORVANE_SOURCE_DIR;
}

std::string GameExecutable() { return MORVANE_GAME_EXECUTABLE; }
std::string BuildDir() { return MORVANE_BUILD_DIR; }
std::string CMakeCommand() { return MORVANE_CMAKE_COMMAND; }

namespace {

// Before anything can start SDL or load OpenGL: no display, software rendering, no sound card.
// Values already set by the caller win.
bool SetHeadlessEnvironment() {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
  setenv("ALSOFT_DRIVERS", "null", 0);
  setenv("MORVANE_SOURCE_DIR", MORVANE_SOURCE_DIR, 0);
  return true;
}

[[maybe_unused]] const bool g_headlessEnvironment = SetHeadlessEnvironment();

// Every test program: a global block allocator, registered types, a private HOME, and no
// real message boxes (a sink that only records is installed for the whole run).
class GlobalEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    m_home = std::make_unique<TempDir>();
    setenv("HOME", m_home->Path().c_str(), 1);
    setenv("XDG_CONFIG_HOME", (m_home->Path() + "/.config").c_str(), 1);
    Platform::SetMessageBoxesShown(false);
    g_blockAllocator = &m_allocator;
    RegisterEngineTypes();
  }
  void TearDown() override {
    g_blockAllocator = nullptr;
    m_home.reset();
  }

 private:
  BlockAllocator m_allocator;
  // Held by pointer so that the folder is made in SetUp and not while static objects are being
  // built.
  std::unique_ptr<TempDir> m_home;
};

// GoogleTest takes ownership of the environment and deletes it.
[[maybe_unused]] ::testing::Environment* const g_environment =
    ::testing::AddGlobalTestEnvironment(new GlobalEnvironment);

}  // namespace

}  // namespace Tenvik::Testing
