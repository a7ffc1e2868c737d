/*
 * Fills in SDL events by hand and pushes them onto SDL's queue, where the next
 * Window::PumpMessages finds them. Focus and resize events share one helper that stamps them with
 * g_window's id, or 0 while it has no SDL window.
 */
#include "platform/EventQueue.h"

#include <SDL.h>

#include "platform/Window.h"

namespace Tenvik::Platform {

namespace {

void PushWindowEvent(Uint8 windowEvent, int data1, int data2) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = windowEvent;
  event.window.windowID =
      g_window && g_window->GetSdlWindow() ? SDL_GetWindowID(g_window->GetSdlWindow()) : 0;
  event.window.data1 = data1;
  event.window.data2 = data2;
  SDL_PushEvent(&event);
}

}  // namespace

void PushQuitEvent() {
  SDL_Event event{};
  event.type = SDL_QUIT;
  SDL_PushEvent(&event);
}

void PushFocusEvent(bool gained) {
  PushWindowEvent(gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST, 0, 0);
}

// Window::DispatchWindowEvent reacts to SIZE_CHANGED and ignores SDL's separate RESIZED event.
void PushResizeEvent(int clientWidth, int clientHeight) {
  PushWindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, clientWidth, clientHeight);
}

}  // namespace Tenvik::Platform
