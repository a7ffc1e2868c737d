#pragma once

namespace Tenvik::Platform {

// Engine key code (0..237, DirectInput numbering) for an SDL scancode; 0 when the key has none.
int KeyCodeFromScancode(int sdlScancode);

// The SDL scancode of an engine key code; 0 (SDL's unknown key) for codes no key produces.
int ScancodeFromKeyCode(int key);

}  // namespace Tenvik::Platform
