/*
 * Owns the SDL window and turns SDL's queue into calls on the registered listeners. PumpMessages
 * drains the queue and keeps quit requests to itself; Dispatch translates keys and buttons to
 * engine numbers and passes window events on to DispatchWindowEvent. Listeners are held as plain
 * pointers and are not owned, so one must be removed before it is destroyed. If video cannot
 * start, m_window stays null and the methods that use it do nothing.
 */
#include "platform/Window.h"

#include <SDL.h>

#include <algorithm>

#include "platform/Display.h"
#include "platform/KeyCodes.h"

namespace Tenvik::Platform {

Window* g_window = nullptr;

Window::Window(const std::string& title, unsigned int width, unsigned int height, bool show)
    : m_width(width),
      m_height(height),
      m_centredWidth(static_cast<int>(width)),
      m_centredHeight(static_cast<int>(height)) {
  ScreenSize screen = PrimaryScreenSize();
  m_screenWidth = screen.width;
  m_screenHeight = screen.height;
  // Set before video starts, so the first window is registered even if creation fails. Later
  // windows leave it alone.
  if (!g_window) g_window = this;
  if (!InitVideo()) return;

  // The context created later needs these before the window exists.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);

  // Centres the window: on a 1920 pixel wide screen, a width of 1280 gives 960 - 640 = 320.
  int x = m_screenWidth / 2 - static_cast<int>(width) / 2;
  int y = m_screenHeight / 2 - static_cast<int>(height) / 2;
  Uint32 flags = SDL_WINDOW_OPENGL | (show ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN);
  m_window = SDL_CreateWindow(title.c_str(), x, y, static_cast<int>(width),
                              static_cast<int>(height), flags);
}

Window::~Window() {
  Destroy();
  if (g_window == this) g_window = nullptr;
}

// Clearing the pointer makes a second call harmless, which matters because the destructor calls
// this again after an explicit Destroy.
void Window::Destroy() {
  if (m_window) {
    SDL_DestroyWindow(m_window);
    m_window = nullptr;
  }
}

void Window::Show() {
  if (m_window) SDL_ShowWindow(m_window);
}

void Window::Hide() {
  if (m_window) SDL_HideWindow(m_window);
}

bool Window::IsShown() const {
  return m_window && (SDL_GetWindowFlags(m_window) & SDL_WINDOW_SHOWN) != 0;
}

// Null and already registered listeners are ignored, so a listener gets each event once.
void Window::AddListener(WindowListener* listener) {
  if (listener && std::find(m_listeners.begin(), m_listeners.end(), listener) == m_listeners.end())
    m_listeners.push_back(listener);
}

void Window::RemoveListener(WindowListener* listener) {
  m_listeners.erase(std::remove(m_listeners.begin(), m_listeners.end(), listener),
                    m_listeners.end());
}

void Window::PumpMessages() {
  SDL_Event event;
  bool quit = false;
  while (SDL_PollEvent(&event)) {
    if (event.type == SDL_QUIT ||
        (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE)) {
      // The loop goes on after a quit: events queued behind it still reach the listeners, and
      // m_open changes only once the queue is empty. Nothing in this class sets it back to true.
      quit = true;
      continue;
    }
    Dispatch(event);
  }
  if (quit) m_open = false;
}

// Since the walk uses a copy, a listener added during it first hears the next event, and one
// removed during it may still get the current one. A listener must therefore stay alive until the
// walk ends.
void Window::Dispatch(const SDL_Event& event) {
  // Listeners may remove themselves while being called: walk a copy.
  const std::vector<WindowListener*> listeners = m_listeners;
  switch (event.type) {
    case SDL_WINDOWEVENT:
      DispatchWindowEvent(event);
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      int key = KeyCodeFromScancode(event.key.keysym.scancode);
      if (key == 0) break;
      for (WindowListener* l : listeners) l->OnKey(key, event.type == SDL_KEYDOWN);
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // Indexed by SDL's button number, with slot 0 as filler. SDL's right button is 3, and entry
      // 3 gives engine button 1. The range check below keeps the index within the table.
      static const int kButtons[] = {-1, 0, 2, 1, 3, 4};  // SDL left, middle, right, X1, X2
      int sdlButton = event.button.button;
      if (sdlButton < 1 || sdlButton > 5) break;
      for (WindowListener* l : listeners)
        l->OnMouseButton(kButtons[sdlButton], event.type == SDL_MOUSEBUTTONDOWN);
      break;
    }
    case SDL_MOUSEMOTION:
      for (WindowListener* l : listeners)
        l->OnMouseMoved(event.motion.x, event.motion.y, event.motion.xrel, event.motion.yrel);
      break;
    case SDL_MOUSEWHEEL:
      for (WindowListener* l : listeners) l->OnMouseWheel(event.wheel.y);
      break;
    default:
      break;
  }
}

void Window::DispatchWindowEvent(const SDL_Event& event) {
  const std::vector<WindowListener*> listeners = m_listeners;
  switch (event.window.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      // Runs before the listeners are told, so they find the window already moved.
      CentreAgainIfResized(event.window.data1, event.window.data2);
      for (WindowListener* l : listeners)
        l->OnResized(static_cast<unsigned int>(event.window.data1),
                     static_cast<unsigned int>(event.window.data2));
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      for (WindowListener* l : listeners) l->OnFocusGained();
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      for (WindowListener* l : listeners) l->OnFocusLost();
      break;
    default:
      break;
  }
}

// A window made for one size and given another (a resolution without a display mode of its own
// becomes the desktop's) would keep the corner placed for the first size, partly off the screen.
void Window::CentreAgainIfResized(int width, int height) {
  // The constructor stores its own size as the centred one, so an event repeating that size does
  // not move a window the player has dragged elsewhere.
  if (!m_window || (width == m_centredWidth && height == m_centredHeight)) return;
  // Returns without storing the size, so a later event with the same size in windowed mode still
  // centres the window.
  if (SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN) return;
  SDL_Rect bounds;
  if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(m_window), &bounds) != 0) return;
  // The display's own origin is added because it need not be 0: on a 1920 wide display starting at
  // x = 1920, a 1280 wide window goes to 1920 + 960 - 640 = 2240.
  SDL_SetWindowPosition(m_window, bounds.x + bounds.w / 2 - width / 2,
                        bounds.y + bounds.h / 2 - height / 2);
  m_centredWidth = width;
  m_centredHeight = height;
}

}  // namespace Tenvik::Platform
