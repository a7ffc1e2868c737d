#pragma once

namespace Tenvik::Platform {

// Engine key code (0..237, DirectInput numbering) for an SDL scancode; 0 when the key has none.
int KeyCodeFromScancode(int sdlScancode);

}  // namespace Tenvik::Platform
