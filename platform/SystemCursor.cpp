/*
 * Wraps SDL_ShowCursor, which sets the pointer's visibility or, given SDL_QUERY, only reports it.
 */
#include "platform/SystemCursor.h"

#include <SDL.h>

namespace Tenvik::Platform {

void SetSystemCursorShown(bool shown) { SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE); }

bool IsSystemCursorShown() { return SDL_ShowCursor(SDL_QUERY) == SDL_ENABLE; }

}  // namespace Tenvik::Platform
