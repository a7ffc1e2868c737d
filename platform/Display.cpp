#include "platform/Display.h"

#include <SDL.h>

#include <cstdlib>

namespace Tenvik::Platform {

namespace {
bool g_headless = false;
}

void SetHeadless(bool headless) {
  g_headless = headless;
  if (headless) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    // No sound card either, unless the caller has configured OpenAL Soft (to write a file).
    if (!std::getenv("ALSOFT_CONF")) setenv("ALSOFT_DRIVERS", "null", 0);
  }
}

bool IsHeadless() { return g_headless; }

bool InitVideo() {
  SDL_SetMainReady();
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  return SDL_WasInit(SDL_INIT_VIDEO) != 0 || SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
}

ScreenSize PrimaryScreenSize() {
  if (!InitVideo()) return {};
  SDL_DisplayMode mode;
  if (SDL_GetDesktopDisplayMode(0, &mode) != 0) return {};
  return {mode.w, mode.h};
}

}  // namespace Tenvik::Platform
