#pragma once

namespace Tenvik {

// Registers the reflected members and creators of the game's own components, once.
void RegisterGameTypes();

}  // namespace Tenvik
