// config.ini, which players may edit: the display settings read at start-up, then the current
// level written back as the game does when a level starts.
#include <cstddef>
#include <cstdint>

#include "engine/IniFile.h"
#include "engine/StartupSettings.h"
#include "fuzz/support/InputFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = Tenvik::Fuzz::WriteInputFile("config.ini", data, size);
  Tenvik::ReadStartupSettings(path, 1280, 720);
  Tenvik::IniFile ini(path);
  ini.GetString("Game", "currentLevel", "");
  ini.SetString("Game", "currentLevel", "01_Above");
  return 0;
}
