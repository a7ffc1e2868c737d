#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Matrix4.h"

namespace Tenvik {

namespace Platform {
class Window;
}

// What a handle refers to; each kind has its own table in the context.
enum class ResourceKind : std::uint32_t {
  None = 0,
  RenderTarget = 1,
  Texture = 2,
  TextureSet = 3,
  VertexShader = 4,
  PixelShader = 5,
  VertexBuffer = 6,
  IndexBuffer = 7,
  ConstantBuffer = 8,
};

// A small value naming one device resource: its kind and its position in that kind's table.
// Failed creates and loads return {None, -1}; every operation given such a handle does nothing.
struct ResourceHandle {
  ResourceKind kind = ResourceKind::None;
  std::int32_t index = -1;

  bool IsValid() const { return kind != ResourceKind::None && index != -1; }
  bool operator==(const ResourceHandle&) const = default;
};

// One usable screen size with the refresh rate of its last reported mode.
struct DisplayMode {
  unsigned int width = 0;
  unsigned int height = 0;
  unsigned int refreshNumerator = 0;
  unsigned int refreshDenominator = 0;
};

// Primitive topologies for SetPrimitiveTopology.
enum PrimitiveTopology : unsigned int {
  kPointList = 0,
  kLineList = 1,
  kTriangleList = 2,
  kTriangleStrip = 3,
};

// Buffer usages for CreateVertexBuffer and CreateIndexBuffer.
enum BufferUsage : unsigned int {
  kStaticBuffer = 0,   // filled once from the initial data, never mapped
  kDynamicBuffer = 1,  // rewritten by the processor (discarding the old contents)
};

// The fixed state tables, selected by index.
constexpr int kBlendOff = -1;      // SetBlendState: blending off
constexpr int kBlendAlpha = 0;     // colour: src alpha, 1 - src alpha; alpha: one, one
constexpr int kBlendAdditive = 1;  // colour: src alpha, one; alpha: one, one
constexpr int kBlendStateCount = 2;
constexpr int kRasterizerSolid = 0;      // solid, drops triangles running clockwise on screen
constexpr int kRasterizerWireframe = 1;  // wireframe, no culling
constexpr int kRasterizerStateCount = 2;
// Sampler slots, bound once for the whole run (min/mag/mip filters):
// 0 linear/point/point, 1 linear/point/linear, 2 linear/linear/point, 3 anisotropic. All clamp.
constexpr int kSamplerCount = 4;

// The engine's one door to the graphics device. Everything above it asks for resources by file
// name or size and gets handles back; no device object ever leaves the context.
//
// Resources live until the context is destroyed; table indices are never reused. The back
// buffer is entry 0 of the render-target table. Render targets, textures and the back buffer all
// keep row 0 at the top: texture coordinate v = 0 is the top row, and clip-space y = +1 is the
// top of a target.
class GraphicsContext {
 public:
  // Publishes the global pointer; a second instance is reported fatally and then replaces it.
  GraphicsContext(bool fullscreen, bool vsync);
  virtual ~GraphicsContext();
  GraphicsContext(const GraphicsContext&) = delete;
  GraphicsContext& operator=(const GraphicsContext&) = delete;

  virtual bool Initialize() = 0;
  // Binds the back buffer alone (with depth when enabled) and clears it to the clear colour.
  virtual void BeginFrame() = 0;
  virtual void Present() = 0;
  virtual void Draw(unsigned int vertexCount, unsigned int firstVertex) = 0;
  virtual void DrawIndexed(unsigned int indexCount, unsigned int firstIndex, int baseVertex) = 0;
  void SetWindowHandle(Platform::Window& window);
  virtual void SetClearColor(float r, float g, float b, float a) = 0;
  // A PrimitiveTopology value; anything else is ignored.
  virtual void SetPrimitiveTopology(unsigned int type) = 0;
  // kBlendOff, kBlendAlpha or kBlendAdditive; an index outside the table means blending off.
  virtual void SetBlendState(int index) = 0;
  // kRasterizerSolid or kRasterizerWireframe; any other index is ignored.
  virtual void SetRasterizerState(int index) = 0;
  // Also rebuilds the viewport matrix (clip space to target pixels, y down).
  virtual void SetViewport(int x, int y, unsigned int width, unsigned int height) = 0;
  void SetDepthEnabled(bool enabled);
  void SetVSync(bool vsync);
  virtual void SetFullscreen(bool fullscreen) = 0;
  // Kept for a future use; does nothing.
  void ReservedSlot(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d);
  // Left-handed orthographic projection of a width x height box centred on the origin.
  void SetOrthoProjection(unsigned int width, unsigned int height, float zNear, float zFar);
  const Matrix4& GetViewMatrix() const { return m_view; }
  const Matrix4& GetProjectionMatrix() const { return m_projection; }
  const Matrix4& GetViewportMatrix() const { return m_viewportMatrix; }
  bool IsVSync() const { return m_vsync; }
  bool IsFullscreen() const { return m_fullscreen; }

  // RGBA8, one mip level, usable as target and as shader input.
  virtual ResourceHandle CreateRenderTarget(unsigned int width, unsigned int height) = 0;
  // PNG, JPG or BMP; one mip level; the size is recorded.
  virtual ResourceHandle LoadTexture(const std::string& path) = 0;
  virtual ResourceHandle CreateTextureSet() = 0;
  // Shader files are compiled when loaded (entry "main"). A compile failure writes the compiler's
  // text to the shader error file (only the last failure's text remains).
  virtual ResourceHandle LoadVertexShader(const std::string& path) = 0;
  virtual ResourceHandle LoadPixelShader(const std::string& path) = 0;
  // Dynamic: contents undefined, data ignored. Static: filled from data.
  virtual ResourceHandle CreateVertexBuffer(unsigned int usage, unsigned int byteSize,
                                            const void* data) = 0;
  // The data fills the buffer for both usages.
  virtual ResourceHandle CreateIndexBuffer(unsigned int usage, unsigned int byteSize,
                                           const void* data) = 0;
  // A multiple of 16 is kept; any other size becomes the next power of two above it.
  virtual ResourceHandle CreateConstantBuffer(unsigned int byteSize) = 0;
  virtual bool SetBackBufferTarget() = 0;
  // Binds the target alone, without depth.
  virtual bool SetRenderTarget(ResourceHandle target) = 0;
  // A texture or a render target to texture slot 0; false for other kinds.
  virtual bool SetTexture(ResourceHandle texture) = 0;
  // The set's textures to slots 0 .. n-1; false for an empty set.
  virtual bool SetTextureSet(ResourceHandle set) = 0;
  // Also binds its attached constant buffers to vertex-shader slots 0 .. n-1.
  virtual bool SetVertexShader(ResourceHandle shader) = 0;
  // Also binds its attached constant buffers to pixel-shader slots 0 .. n-1.
  virtual bool SetPixelShader(ResourceHandle shader) = 0;
  virtual bool SetVertexBuffer(unsigned int stride, unsigned int offset,
                               ResourceHandle buffer) = 0;
  // 32-bit unsigned indices from offset 0.
  virtual bool SetIndexBuffer(ResourceHandle buffer) = 0;
  virtual void ClearRenderTarget(ResourceHandle target, float r, float g, float b, float a) = 0;
  virtual void ResizeRenderTarget(ResourceHandle target, unsigned int width,
                                  unsigned int height) = 0;
  // Appends the buffer to a vertex or pixel shader's list; false for other kinds.
  virtual bool AttachConstantBuffer(ResourceHandle buffer, ResourceHandle shader) = 0;
  // Vertex and index buffers: byteCount bytes (0 = the whole buffer); a static vertex buffer is
  // rewritten whole, a static index buffer cannot be updated. Constant buffers: rewritten whole;
  // bytes beyond byteCount (when it is not 0) are zeros, never read from data.
  virtual bool UpdateBuffer(ResourceHandle buffer, const void* data, unsigned int byteCount) = 0;
  // Size of a texture or render target; the outputs stay untouched for other kinds.
  virtual void GetTextureSize(ResourceHandle texture, unsigned int& width,
                              unsigned int& height) = 0;
  virtual void AddTextureToSet(ResourceHandle set, ResourceHandle texture) = 0;
  virtual const std::vector<DisplayMode>& GetDisplayModes() = 0;
  // Ignored for an index past the list.
  virtual void SetDisplayMode(unsigned int index) = 0;
  virtual unsigned int GetDisplayModeIndex() = 0;
  // False when either size is 0.
  virtual bool ResizeBackBuffer(unsigned int width, unsigned int height) = 0;
  // Reaction to the window gaining or losing focus; false before Initialize has completed.
  virtual bool SetActive(bool active) = 0;

  // --- Read-back and counters, for screenshots and tests ---

  // The back buffer's handle: entry 0 of the render-target table.
  static ResourceHandle BackBuffer() { return {ResourceKind::RenderTarget, 0}; }
  // The pixels of a render target (BackBuffer() included) as RGBA8, top row first, at its current
  // size. False for an invalid handle or before Initialize.
  virtual bool ReadPixels(ResourceHandle target, std::vector<unsigned char>& rgba,
                          unsigned int& width, unsigned int& height) = 0;
  bool ReadBackBuffer(std::vector<unsigned char>& rgba, unsigned int& width,
                      unsigned int& height) {
    return ReadPixels(BackBuffer(), rgba, width, height);
  }
  // The back buffer's current size (which GetTextureSize of entry 0 does not follow).
  virtual void GetBackBufferSize(unsigned int& width, unsigned int& height) = 0;
  // Draw and DrawIndexed calls made since the context was created.
  unsigned long long GetDrawCallCount() const { return m_drawCallCount; }
  // Frames actually shown on the window (presents while it is hidden or minimised show nothing).
  unsigned long long GetPresentCount() const { return m_presentCount; }
  // Where compile and link failures are written; "shader_errors.txt" in the working directory.
  void SetShaderErrorFile(const std::string& path) { m_shaderErrorFile = path; }
  const std::string& GetShaderErrorFile() const { return m_shaderErrorFile; }

 protected:
  Platform::Window* m_window = nullptr;
  bool m_fullscreen;
  bool m_vsync;
  bool m_depthEnabled = false;
  float m_clearColor[4] = {0.0f, 0.0f, 0.0f, 0.0f};
  Matrix4 m_view;
  Matrix4 m_projection;
  Matrix4 m_viewportMatrix;

  unsigned long long m_drawCallCount = 0;
  unsigned long long m_presentCount = 0;
  std::string m_shaderErrorFile = "shader_errors.txt";
};

// The one context; set by its constructor, cleared by its destructor.
extern GraphicsContext* g_graphicsContext;

}  // namespace Tenvik
