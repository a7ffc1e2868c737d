#pragma once

namespace Tenvik::Platform {

// The desktop's mouse pointer over the game window. Hiding it affects only the game window.
void SetSystemCursorShown(bool shown);
bool IsSystemCursorShown();

}  // namespace Tenvik::Platform
