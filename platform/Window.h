#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "platform/WindowListener.h"

struct SDL_Window;
union SDL_Event;

namespace Tenvik::Platform {

// The one top-level game window. Created hidden; the graphics context shows it once it is ready.
// Sizes are client sizes: window managers draw their own frames.
class Window {
 public:
  Window(const std::string& title, unsigned int width, unsigned int height, bool show);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Takes every pending event without waiting; a quit (close button, SIGINT, SIGTERM) clears open.
  void PumpMessages();
  bool IsOpen() const { return m_open; }
  void Destroy();
  void Show();
  void Hide();
  bool IsShown() const;

  void AddListener(WindowListener* listener);
  void RemoveListener(WindowListener* listener);
  // How many listeners the next event would reach.
  std::size_t ListenerCount() const { return m_listeners.size(); }

  SDL_Window* GetSdlWindow() const { return m_window; }
  unsigned int GetWidth() const { return m_width; }
  unsigned int GetHeight() const { return m_height; }
  int GetScreenWidth() const { return m_screenWidth; }
  int GetScreenHeight() const { return m_screenHeight; }
  bool IsCreated() const { return m_window != nullptr; }

 private:
  void Dispatch(const SDL_Event& event);
  void DispatchWindowEvent(const SDL_Event& event);
  void CentreAgainIfResized(int width, int height);

  unsigned int m_width;
  unsigned int m_height;
  int m_screenWidth = 0;
  int m_screenHeight = 0;
  // The size the window was last centred for.
  int m_centredWidth = 0;
  int m_centredHeight = 0;
  SDL_Window* m_window = nullptr;
  bool m_open = true;
  std::vector<WindowListener*> m_listeners;
};

// The first window constructed; used by the error boxes, graphics and input.
extern Window* g_window;

}  // namespace Tenvik::Platform
