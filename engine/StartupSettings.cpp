/*
 * Prepares the save folder and turns config.ini into the display settings used to create the
 * window. The two functions are meant to run in that order, as the path of the file is built from
 * the folder. A first start and a later one take separate branches, and the first returns the same
 * values it writes.
 */
#include "engine/StartupSettings.h"

#include "engine/IniFile.h"
#include "platform/FileSystem.h"

namespace Tenvik {

std::string PrepareSaveFolder() {
  const std::string documents = Platform::DocumentsFolder();
  // Parents come first, one level per call.
  Platform::CreateDirectory(documents);
  Platform::CreateDirectory(documents + "/Strathel");
  Platform::CreateDirectory(documents + "/Strathel/Morvane");
  return documents + "/Strathel/Morvane/";
}

DisplaySettings ReadStartupSettings(const std::string& configPath, int screenWidth,
                                    int screenHeight) {
  IniFile ini(configPath);
  DisplaySettings settings;
  if (!Platform::IsRegularFile(configPath)) {
    ini.SetInt("Resolution", "width", screenWidth);
    ini.SetInt("Resolution", "height", screenHeight);
    ini.SetInt("Graphics", "fullscreen", 1);
    ini.SetInt("Graphics", "vsync", 1);
    // Not a display setting, so it is only written here; GameStateManager::LoadSavedScene reads
    // this key.
    ini.SetString("Game", "currentLevel", "01_Above");
    settings.width = screenWidth;
    settings.height = screenHeight;
    settings.fullscreen = true;
    settings.vsync = true;
    return settings;
  }
  settings.width = ini.GetInt("Resolution", "width", screenWidth);
  settings.height = ini.GetInt("Resolution", "height", screenHeight);
  // Any non-zero number switches the option on, so 2 counts like 1.
  settings.fullscreen = ini.GetInt("Graphics", "fullscreen", 1) != 0;
  settings.vsync = ini.GetInt("Graphics", "vsync", 1) != 0;
  // Nothing could be drawn at these sizes, not even the menus to repair them.
  if (settings.width <= 0) settings.width = screenWidth;
  if (settings.height <= 0) settings.height = screenHeight;
  return settings;
}

}  // namespace Tenvik
