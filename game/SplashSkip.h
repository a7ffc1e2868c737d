#pragma once

namespace Tenvik {

// Whether the player asked to skip a splash screen: a mouse button pressed this frame, or
// Enter, Escape or Space held.
bool IsSplashSkipRequested();

}  // namespace Tenvik
