#pragma once

namespace Tenvik {

// Builds the member tables and creators of the engine's reflected types the game is built
// from. It sits on top, beside the game, because it names types of every engine folder.
// Runs once at start-up, after the systems and the window exist; calling it again does nothing.
void RegisterEngineTypes();

}  // namespace Tenvik
