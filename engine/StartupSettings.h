#pragma once
#include <string>

#include "engine/Engine.h"

namespace Tenvik {

// Creates <Documents>/Strathel/Morvane/ (existing folders are fine) and returns it with a
// trailing separator.
std::string PrepareSaveFolder();

// Reads the display settings from config.ini, creating the file with the screen's size and
// the defaults on first start. A width or height that is not positive gives the screen's size
// for this run without rewriting the file.
DisplaySettings ReadStartupSettings(const std::string& configPath, int screenWidth,
                                    int screenHeight);

}  // namespace Tenvik
