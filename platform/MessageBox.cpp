/*
 * Writes each message to stderr, then passes it to the installed sink or, without one, to a modal
 * SDL box if boxes are enabled. The sink is tested before g_shown, so it still receives records
 * while real boxes are turned off.
 */
#include "platform/MessageBox.h"

#include <SDL.h>

#include <cstdio>

#include "platform/FileSystem.h"
#include "platform/Window.h"

namespace Tenvik::Platform {

namespace {
MessageBoxSink g_sink;
bool g_shown = true;
}  // namespace

void SetMessageBoxSink(MessageBoxSink sink) { g_sink = std::move(sink); }

void SetMessageBoxesShown(bool shown) { g_shown = shown; }

void ShowMessageBox(const std::string& caption, const std::string& text, MessageBoxIcon icon) {
  // A null owner is allowed: SDL then shows the box without a parent window.
  SDL_Window* owner = g_window ? g_window->GetSdlWindow() : nullptr;
  const std::string shown = ForDisplay(text);
  std::fprintf(stderr, "%s: %s\n", caption.c_str(), shown.c_str());
  if (g_sink) {
    g_sink(MessageBoxRecord{caption, shown, icon, owner != nullptr});
    return;
  }
  if (!g_shown) return;
  Uint32 flags = icon == MessageBoxIcon::Error ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_WARNING;
  SDL_ShowSimpleMessageBox(flags, caption.c_str(), shown.c_str(), owner);
}

}  // namespace Tenvik::Platform
