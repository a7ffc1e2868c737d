#pragma once
#include "engine/GameSetup.h"
#include "engine/LaunchOptions.h"

namespace Tenvik {

// The program from start to exit: allocator, random seed, engine, resource directories,
// systems, save folder and settings, window, reflection, initialisation, main loop, shutdown.
// Returns the process exit code: 0 after a normal quit (the game's, a closed window, SIGINT,
// SIGTERM), 1 when there is no display or no content, initialisation failed, or a fatal error
// ended the run.
int RunGame(const LaunchOptions& options, GameSetup& game);

// Registers the resource directories of the Resources tree in contentFolder (not "Saves").
// contentFolder ends in a separator; empty means the working folder.
void RegisterResourceDirectories(Engine& engine, const std::string& contentFolder = "");

}  // namespace Tenvik
