/*
 * Holds the part of the graphics context that needs no device: the global instance pointer and the
 * protected state that subclasses inherit. The setters only record values and make no device call
 * themselves.
 */
#include "graphics/GraphicsContext.h"

#include "engine/FatalError.h"

namespace Tenvik {

GraphicsContext* g_graphicsContext = nullptr;

GraphicsContext::GraphicsContext(bool fullscreen, bool vsync)
    : m_fullscreen(fullscreen), m_vsync(vsync) {
  FatalErrorIf(g_graphicsContext != nullptr, "A GraphicsContext instance already exists!");
  g_graphicsContext = this;
  MatrixIdentity(&m_view);
  MatrixIdentity(&m_projection);
  MatrixIdentity(&m_viewportMatrix);
}

GraphicsContext::~GraphicsContext() {
  // A second instance takes over the pointer, so destroying the older one must leave it alone.
  if (g_graphicsContext == this) g_graphicsContext = nullptr;
}

void GraphicsContext::SetWindowHandle(Platform::Window& window) { m_window = &window; }

void GraphicsContext::SetDepthEnabled(bool enabled) { m_depthEnabled = enabled; }

void GraphicsContext::SetVSync(bool vsync) { m_vsync = vsync; }

void GraphicsContext::ReservedSlot(std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t) {}

void GraphicsContext::SetOrthoProjection(unsigned int width, unsigned int height, float zNear,
                                         float zFar) {
  Matrix4& p = m_projection;
  MatrixIdentity(&p);
  p(0, 0) = 2.0f / static_cast<float>(width);
  p(1, 1) = 2.0f / static_cast<float>(height);
  p(2, 2) = 1.0f / (zFar - zNear);
  // Shifts depth so zNear lands on 0 and zFar on 1: with 1 and 101, z = 101 gives 1.01 - 0.01 = 1.
  // The two must differ.
  p(3, 2) = zNear / (zNear - zFar);
  p(3, 3) = 1.0f;
}

}  // namespace Tenvik
