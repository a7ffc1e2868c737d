#pragma once
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "graphics/GraphicsContext.h"
#include "graphics/ScreenModeList.h"
#include "graphics/VertexInputLayout.h"
#include "platform/WindowListener.h"

namespace Tenvik {

// The graphics context on OpenGL 3.3 core, through the window's GL context.
//
// Every target, the back buffer included, is an off-screen framebuffer whose row 0 is the top of
// the picture (vertex shaders have clip-space y negated for this); Present copies the back buffer
// upside down onto the window and swaps. Shader stages are compiled when loaded and linked into
// one program per (vertex shader, pixel shader) pair at its first draw. Shader conventions:
// uniform blocks end in "_b<N>" (constant-buffer slot N of their stage), samplers are named
// "tex<s>_s<j>" (texture slot s read through sampler j), vertex inputs are the shader's own
// global "in" declarations, in order. Texture sets bind at most four textures.
//
// The context listens to the game window: focus changes call SetActive, size changes
// ResizeBackBuffer.
class OpenGLContext : public GraphicsContext, public Platform::WindowListener {
 public:
  // width and height replace the process-wide requested back-buffer size; featureLevel is kept
  // for the shader profile (every shader is GLSL 3.30 here).
  OpenGLContext(unsigned int width, unsigned int height, int featureLevel, bool fullscreen,
                bool vsync);
  ~OpenGLContext() override;

  // The requested back-buffer size shared by the whole process (800 x 600 until a context is
  // constructed).
  static unsigned int RequestedWidth();
  static unsigned int RequestedHeight();

  // Replaces the modes the display reports, in ascending order, for the next Initialize; nullopt
  // goes back to the display's own list.
  static void OverrideScreenModes(std::optional<std::vector<ScreenMode>> modes);

  bool Initialize() override;
  void BeginFrame() override;
  void Present() override;
  void Draw(unsigned int vertexCount, unsigned int firstVertex) override;
  void DrawIndexed(unsigned int indexCount, unsigned int firstIndex, int baseVertex) override;
  void SetClearColor(float r, float g, float b, float a) override;
  void SetPrimitiveTopology(unsigned int type) override;
  void SetBlendState(int index) override;
  void SetRasterizerState(int index) override;
  void SetViewport(int x, int y, unsigned int width, unsigned int height) override;
  void SetFullscreen(bool fullscreen) override;

  ResourceHandle CreateRenderTarget(unsigned int width, unsigned int height) override;
  ResourceHandle LoadTexture(const std::string& path) override;
  ResourceHandle CreateTextureSet() override;
  ResourceHandle LoadVertexShader(const std::string& path) override;
  ResourceHandle LoadPixelShader(const std::string& path) override;
  ResourceHandle CreateVertexBuffer(unsigned int usage, unsigned int byteSize,
                                    const void* data) override;
  ResourceHandle CreateIndexBuffer(unsigned int usage, unsigned int byteSize,
                                   const void* data) override;
  ResourceHandle CreateConstantBuffer(unsigned int byteSize) override;
  bool SetBackBufferTarget() override;
  bool SetRenderTarget(ResourceHandle target) override;
  bool SetTexture(ResourceHandle texture) override;
  bool SetTextureSet(ResourceHandle set) override;
  bool SetVertexShader(ResourceHandle shader) override;
  bool SetPixelShader(ResourceHandle shader) override;
  bool SetVertexBuffer(unsigned int stride, unsigned int offset, ResourceHandle buffer) override;
  bool SetIndexBuffer(ResourceHandle buffer) override;
  void ClearRenderTarget(ResourceHandle target, float r, float g, float b, float a) override;
  void ResizeRenderTarget(ResourceHandle target, unsigned int width,
                          unsigned int height) override;
  bool AttachConstantBuffer(ResourceHandle buffer, ResourceHandle shader) override;
  bool UpdateBuffer(ResourceHandle buffer, const void* data, unsigned int byteCount) override;
  void GetTextureSize(ResourceHandle texture, unsigned int& width,
                      unsigned int& height) override;
  void AddTextureToSet(ResourceHandle set, ResourceHandle texture) override;
  const std::vector<DisplayMode>& GetDisplayModes() override { return m_displayModes; }
  void SetDisplayMode(unsigned int index) override;
  unsigned int GetDisplayModeIndex() override { return m_displayModeIndex; }
  bool ResizeBackBuffer(unsigned int width, unsigned int height) override;
  bool SetActive(bool active) override;

  bool ReadPixels(ResourceHandle target, std::vector<unsigned char>& rgba, unsigned int& width,
                  unsigned int& height) override;
  void GetBackBufferSize(unsigned int& width, unsigned int& height) override;

  // --- Diagnostics (tests and tools) ---

  // Byte size of a vertex, index or constant buffer as created (constant buffers rounded); 0 for
  // anything else.
  unsigned int GetBufferSize(ResourceHandle buffer) const;
  // Links the pair as a draw would (the result is kept); false when it does not link, with the
  // linker's text in the shader error file.
  bool LinkShaders(ResourceHandle vertexShader, ResourceHandle pixelShader);
  struct UniformBlockInfo {
    std::string name;
    unsigned int binding = 0;
    unsigned int byteSize = 0;
    std::vector<std::pair<std::string, int>> memberOffsets;
  };
  // The uniform blocks the linked pair uses, with their bindings and std140 layouts.
  std::vector<UniformBlockInfo> DescribeUniformBlocks(ResourceHandle vertexShader,
                                                      ResourceHandle pixelShader);
  // What the window shows after the last Present, top row first (where the window's surface
  // can be read back, as with the offscreen video driver).
  bool ReadWindowPixels(std::vector<unsigned char>& rgba, unsigned int& width,
                        unsigned int& height);
  // The last Present found the window hidden or minimised and showed nothing.
  bool IsOccluded() const { return m_occluded; }

  // Platform::WindowListener
  void OnFocusGained() override { SetActive(true); }
  void OnFocusLost() override { SetActive(false); }
  void OnResized(unsigned int width, unsigned int height) override {
    ResizeBackBuffer(width, height);
  }

 private:
  // GL object names are plain unsigned ints; this header stays free of GL.
  struct RenderTargetRecord {
    unsigned int texture = 0;
    unsigned int framebuffer = 0;
    unsigned int width = 0;
    unsigned int height = 0;
  };
  struct TextureRecord {
    unsigned int texture = 0;
    unsigned int width = 0;
    unsigned int height = 0;
  };
  struct TextureSetRecord {
    std::vector<unsigned int> textures;
  };
  struct VertexShaderRecord {
    std::string path;
    unsigned int shader = 0;
    std::vector<VertexInput> inputs;
    std::vector<int> constantBuffers;
  };
  struct PixelShaderRecord {
    std::string path;
    unsigned int shader = 0;
    std::vector<int> constantBuffers;
  };
  struct BufferRecord {
    unsigned int buffer = 0;
    unsigned int size = 0;
    unsigned int usage = kStaticBuffer;
  };
  struct LayoutKey {
    int vertexShader = -1;
    int vertexBuffer = -1;
    unsigned int stride = 0;
    unsigned int offset = 0;
    bool operator==(const LayoutKey&) const = default;
  };

  bool Ready() const { return m_initialized; }
  bool BuildDisplayModeList();
  bool CreateBackBuffer(unsigned int width, unsigned int height);
  bool BuildRenderTarget(unsigned int width, unsigned int height, RenderTargetRecord& target);
  void CreateSamplers();
  void BindBackBuffer();
  void BindFramebuffer(unsigned int framebuffer, int target);
  void RebindCurrentTarget();
  void BindTextureUnit(unsigned int unit, unsigned int texture);
  void AllocateTexture(unsigned int texture, unsigned int width, unsigned int height,
                       const void* pixels);
  unsigned int CompileStage(unsigned int stage, const std::string& source);
  bool ReadShaderSource(const std::string& path, std::string& source);
  void WriteShaderErrors(const std::string& text);
  unsigned int ProgramFor(int vertexShader, int pixelShader);
  unsigned int LinkProgram(const VertexShaderRecord& vs, const PixelShaderRecord& ps);
  void AssignBlockBindings(unsigned int program);
  void AssignSamplerUnits(unsigned int program);
  bool PrepareDraw();
  void ApplyVertexLayout();
  ResourceHandle CreateBuffer(std::vector<BufferRecord>& table, ResourceKind kind,
                              unsigned int usage, unsigned int byteSize, const void* data);
  bool WriteMapped(const BufferRecord& record, const void* data, unsigned int byteCount);
  void BindConstantBlocks(const std::vector<int>& buffers, unsigned int firstBinding);
  bool UpdateConstantBuffer(const BufferRecord& record, const void* data,
                            unsigned int byteCount);
  void SwitchWindowToMode(unsigned int index);
  bool WindowShowsFrames() const;

  [[maybe_unused]] int m_featureLevel;  // kept from the requested level; OpenGL 3.3 has one
  void* m_glContext = nullptr;
  bool m_initialized = false;
  bool m_occluded = false;
  bool m_registeredWithWindow = false;
  int m_appliedSwapInterval = -1;

  std::vector<ScreenMode> m_screenModes;  // full descriptions, same order as m_displayModes
  std::vector<DisplayMode> m_displayModes;
  unsigned int m_displayModeIndex = 0;

  std::vector<RenderTargetRecord> m_renderTargets;  // entry 0: the back buffer
  std::vector<TextureRecord> m_textures;
  std::vector<TextureSetRecord> m_textureSets;
  std::vector<VertexShaderRecord> m_vertexShaders;
  std::vector<PixelShaderRecord> m_pixelShaders;
  std::vector<BufferRecord> m_vertexBuffers;
  std::vector<BufferRecord> m_indexBuffers;
  std::vector<BufferRecord> m_constantBuffers;
  std::vector<unsigned char> m_constantScratch;  // zero-padded constant uploads

  // The back buffer's colour texture with a depth buffer, bound when depth is enabled.
  unsigned int m_backBufferDepthFramebuffer = 0;
  unsigned int m_depthRenderbuffer = 0;
  unsigned int m_backBufferWidth = 0;
  unsigned int m_backBufferHeight = 0;

  unsigned int m_vertexArray = 0;
  unsigned int m_samplers[kSamplerCount] = {};
  std::map<std::pair<int, int>, unsigned int> m_programs;  // 0: the pair failed to link

  static constexpr unsigned int kTextureUnits = 16;
  unsigned int m_unitTextures[kTextureUnits] = {};
  int m_boundTarget = -1;  // render-target index, -1 when nothing is bound
  bool m_boundWithDepth = false;
  unsigned int m_topology;
  int m_vertexShader = -1;
  int m_pixelShader = -1;
  int m_vertexBuffer = -1;
  unsigned int m_vertexStride = 0;
  unsigned int m_vertexOffset = 0;
  int m_indexBuffer = -1;
  LayoutKey m_appliedLayout;
  unsigned int m_enabledAttributes = 0;
};

}  // namespace Tenvik
