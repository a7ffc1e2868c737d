#pragma once
#include "engine/GameSetup.h"
#include "engine/LaunchOptions.h"

namespace Tenvik {

// The program from start to exit: allocator, random seed, engine, resource directories,
// systems, save folder and settings, window, reflection, initialisation, main loop, shutdown.
// Returns the process exit code: 0 after a normal quit, 1 when initialisation failed.
int RunGame(const LaunchOptions& options, GameSetup& game);

// Registers the resource directories of the game's Resources tree (not "Saves").
void RegisterResourceDirectories(Engine& engine);

}  // namespace Tenvik
