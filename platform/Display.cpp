/*
 * Starts SDL video on demand and reports whether a real display exists and how large the primary
 * screen is. The headless switch works through environment variables that SDL reads on starting
 * video, so SetHeadless has to come before the first call that reaches InitVideo.
 */
#include "platform/Display.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>

namespace Tenvik::Platform {

namespace {
bool g_headless = false;
ScreenSize g_headlessScreen;
}  // namespace

void SetHeadless(bool headless) {
  g_headless = headless;
  if (headless) {
    // The video driver is forced, while the next two settings yield to values already in the
    // environment.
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

bool HasRealDisplay() {
  if (!InitVideo()) return false;
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver && std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0;
}

void SetHeadlessScreenSize(int width, int height) { g_headlessScreen = {width, height}; }

ScreenSize PrimaryScreenSize() {
  // Unless both sizes are positive, SDL is asked instead; a 0x0 result means it failed.
  if (g_headless && g_headlessScreen.width > 0 && g_headlessScreen.height > 0)
    return g_headlessScreen;
  if (!InitVideo()) return {};
  SDL_DisplayMode mode;
  if (SDL_GetDesktopDisplayMode(0, &mode) != 0) return {};
  return {mode.w, mode.h};
}

}  // namespace Tenvik::Platform
