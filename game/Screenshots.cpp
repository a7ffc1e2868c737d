/*
 * Copies the graphics back buffer into memory, makes it opaque and writes it as a PNG, for each
 * request whose frame number matches.
 */
#include "game/Screenshots.h"

#include "engine/Log.h"
#include "graphics/GraphicsContext.h"
#include "graphics/ImageFile.h"

namespace Tenvik {

bool Screenshots::IsRequested(long long frame) const {
  for (const ScreenshotRequest& request : m_requests)
    if (request.frame == frame) return true;
  return false;
}

// Requests are compared one by one, so two paths asked for the same frame both get a picture, and
// a failed one does not stop the next.
void Screenshots::AfterFrame(long long frame) const {
  for (const ScreenshotRequest& request : m_requests)
    if (request.frame == frame) WriteBackBuffer(request.path);
}

bool Screenshots::WriteBackBuffer(const std::string& path) {
  std::vector<unsigned char> pixels;
  unsigned int width = 0, height = 0;
  if (!g_graphicsContext || !g_graphicsContext->ReadBackBuffer(pixels, width, height)) {
    LogWarning("No picture for the screenshot \"" + path + "\": nothing has been drawn.");
    return false;
  }
  // The window shows no transparency; neither does its picture.
  for (std::size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
  if (!WritePngFile(path, pixels, width, height)) {
    LogWarning("Cannot write the screenshot \"" + path + "\".");
    return false;
  }
  return true;
}

}  // namespace Tenvik
