/*
 * Draws with OpenGL into an off-screen back buffer, render target 0, and copies it to the SDL
 * window in Present. Initialize picks a display mode, creates the context and builds that target;
 * until then the device calls turn back at Ready(). Resources sit in tables that grow and are not
 * reordered, so a handle is a kind and an index that stays good. Setters note the shaders and
 * buffers by index, and PrepareDraw turns them into a linked program and a vertex layout at each
 * draw. Pictures are stored top row first, so whatever touches the window's own framebuffer turns
 * the rows over.
 */
#include "graphics/OpenGLContext.h"

#define GL_GLEXT_PROTOTYPES
#include <GL/glcorearb.h>
#include <SDL.h>

#include <algorithm>
#include <cfloat>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "engine/Log.h"
#include "graphics/ImageFile.h"
#include "platform/Display.h"
#include "platform/FileSystem.h"
#include "platform/Window.h"

namespace Tenvik {

namespace {

// Shared by the whole process: each constructor overwrites the pair, and BuildDisplayModeList
// reads it to choose the starting mode. Until a context is constructed the accessors give 800 x
// 600.
unsigned int g_requestedWidth = 800;
unsigned int g_requestedHeight = 600;
// While this holds a list, BuildDisplayModeList uses it and does not ask SDL. It is read when the
// mode list is built, so setting it later leaves an initialized context as it is.
std::optional<std::vector<ScreenMode>> g_screenModeOverride;

constexpr std::size_t kMaxShaderBytes = 1 << 20;
// Uniform blocks of pixel shaders bind after those of vertex shaders.
constexpr unsigned int kPixelBlockBase = 8;
// Must not exceed kPixelBlockBase: vertex blocks take bindings 0 to 7 and pixel blocks 8 to 15,
// and a larger count would make the two ranges overlap.
constexpr unsigned int kBlockSlotsPerStage = 8;
// With four samplers to a slot this fills units 0 to 15. OpenGL 3.3 guarantees a fragment shader
// 16 units, so another slot could fail on some drivers.
constexpr unsigned int kTextureSlots = 4;

SDL_Window* SdlWindowOf(Platform::Window* window) {
  return window ? window->GetSdlWindow() : nullptr;
}

// Tests the index against one table and does not look at the kind. Methods that accept several
// kinds compare the kind first, to know which table the index belongs to.
bool InRange(ResourceHandle handle, std::size_t tableSize) {
  return handle.IsValid() && handle.index >= 0 &&
         static_cast<std::size_t>(handle.index) < tableSize;
}

// 0 when no power of two above size fits an unsigned int.
unsigned int RoundConstantBufferSize(unsigned int size) {
  // Multiples of 16 stay as they are, so 48 remains 48, and 0 passes through as 0, which
  // CreateConstantBuffer refuses. Other sizes go to the next power of two: 20 becomes 32, and 40
  // becomes 64 although 48 would hold it.
  if (size % 16 == 0) return size;
  unsigned int rounded = 1;
  while (rounded != 0 && rounded <= size) rounded <<= 1;
  return rounded;
}

// The screen's modes in ascending order, in the desktop's pixel format. A display that reports
// no real size (a virtual one) offers the desktop size and the window's own size.
std::vector<ScreenMode> ReportedScreenModes(SDL_Window* window) {
  std::vector<ScreenMode> modes;
  SDL_DisplayMode desktop;
  // Without a desktop mode there is no pixel format to compare with, so the list comes back empty.
  if (SDL_GetDesktopDisplayMode(0, &desktop) != 0) return modes;
  // SDL lists modes from the largest down, so walking backwards gives ascending order without a
  // sort. An error gives a negative count, and the loop then does not run.
  int count = SDL_GetNumDisplayModes(0);
  for (int i = count - 1; i >= 0; --i) {
    SDL_DisplayMode mode;
    if (SDL_GetDisplayMode(0, i, &mode) != 0) continue;
    if (mode.w <= 0 || mode.h <= 0 || mode.format != desktop.format) continue;
    // SDL's whole refresh rate is stored as a fraction over 1, which SwitchWindowToMode divides
    // out again.
    modes.push_back({static_cast<unsigned int>(mode.w), static_cast<unsigned int>(mode.h),
                     static_cast<unsigned int>(mode.refresh_rate), 1, false, mode.format});
  }
  // From here on the display has reported nothing usable, and the list is made up from sizes that
  // are known to exist.
  if (!modes.empty()) return modes;
  auto modeOfSize = [&](int w, int h) {
    return ScreenMode{static_cast<unsigned int>(w), static_cast<unsigned int>(h),
                      static_cast<unsigned int>(desktop.refresh_rate), 1, false, desktop.format};
  };
  int width = 0, height = 0;
  SDL_GetWindowSize(window, &width, &height);
  if (width > 0 && height > 0) modes.push_back(modeOfSize(width, height));
  // A headless desktop takes the configured size rather than the driver's own; one too small
  // for a mode is offered in the same shape at the smallest usable size.
  const Platform::ScreenSize screen = Platform::PrimaryScreenSize();
  if (screen.width > 0 && screen.height > 0) {
    unsigned int usableWidth = static_cast<unsigned int>(screen.width);
    unsigned int usableHeight = static_cast<unsigned int>(screen.height);
    EnlargeToUsableSize(usableWidth, usableHeight);
    for (const std::pair<int, int>& size :
         {std::pair<int, int>{screen.width, screen.height},
          {static_cast<int>(usableWidth), static_cast<int>(usableHeight)}}) {
      // The window's size, the configured size and the enlarged one can coincide. Each size is
      // entered once, so a configured size that needed no enlarging does not appear twice.
      bool known = std::any_of(modes.begin(), modes.end(), [&](const ScreenMode& mode) {
        return mode.width == static_cast<unsigned int>(size.first) &&
               mode.height == static_cast<unsigned int>(size.second);
      });
      if (!known) modes.push_back(modeOfSize(size.first, size.second));
    }
  }
  // The made-up modes were added window first, in no order of size. Width decides, and height
  // breaks ties.
  std::sort(modes.begin(), modes.end(), [](const ScreenMode& a, const ScreenMode& b) {
    return a.width != b.width ? a.width < b.width : a.height < b.height;
  });
  return modes;
}

GLenum TopologyMode(unsigned int type) {
  switch (type) {
    case kPointList: return GL_POINTS;
    case kLineList: return GL_LINES;
    case kTriangleStrip: return GL_TRIANGLE_STRIP;
    default: return GL_TRIANGLES;
  }
}

// The slot N of a uniform block named "<anything>_b<N>", or -1.
int BlockSlot(const std::string& name) {
  // The last "_b" counts, so a name may hold others earlier. "Frame_b2" gives 2; in "Frame_b12"
  // the slot goes from 1 to 12, which is past the limit, and the result is -1. Testing inside the
  // loop also stops a long run of digits before it can overflow.
  std::size_t at = name.rfind("_b");
  if (at == std::string::npos || at + 2 >= name.size()) return -1;
  int slot = 0;
  for (std::size_t i = at + 2; i < name.size(); ++i) {
    if (name[i] < '0' || name[i] > '9') return -1;
    slot = slot * 10 + (name[i] - '0');
    if (slot >= static_cast<int>(kBlockSlotsPerStage)) return -1;
  }
  return slot;
}

// The unit of a sampler named "tex<s>_s<j>" (texture slot s through sampler j), or -1.
int SamplerUnit(const std::string& name) {
  unsigned int slot = 0, sampler = 0;
  char tail = 0;
  // Exactly two conversions must succeed. The extra %c catches anything after the second number,
  // so "tex1_s2" passes and gives unit 1 * 4 + 2 = 6, while "tex1_s2x" or an array name ending in
  // "[0]" converts three and is refused.
  if (std::sscanf(name.c_str(), "tex%u_s%u%c", &slot, &sampler, &tail) != 2) return -1;
  if (slot >= kTextureSlots || sampler >= static_cast<unsigned int>(kSamplerCount)) return -1;
  return static_cast<int>(slot * kSamplerCount + sampler);
}

// Vertex shaders run inside a wrapper that negates clip-space y, so row 0 of every target is
// the top of the picture.
std::string WrapVertexSource(const std::string& source) {
  // GLSL wants #version ahead of everything but blanks and comments, so the text up to the end of
  // that line is copied first and the wrapper's own lines follow it. The directive is recognised
  // when it is the first thing after white space; otherwise the wrapper's lines go at the very
  // top.
  std::size_t bodyStart = 0;
  int firstLine = 1;
  std::size_t firstChar = source.find_first_not_of(" \t\r\n");
  if (firstChar != std::string::npos && source.compare(firstChar, 8, "#version") == 0) {
    std::size_t end = source.find('\n', firstChar);
    bodyStart = (end == std::string::npos) ? source.size() : end + 1;
    firstLine = 1 + static_cast<int>(std::count(source.begin(), source.begin() + bodyStart, '\n'));
  }
  std::string wrapped = source.substr(0, bodyStart);
  // A source that ends with its #version line has no line feed, and the #define would be glued to
  // the directive.
  if (bodyStart > 0 && wrapped.back() != '\n') wrapped += '\n';
  // The macro renames the shader's own main, which lets the real main added at the end call it and
  // then flip y. The #undef has to come before that real main, or it would be renamed as well.
  wrapped += "#define main tv_user_main\n#line " + std::to_string(firstLine) + "\n";
  wrapped += source.substr(bodyStart);
  wrapped +=
      "\n#undef main\n"
      "void main() { tv_user_main(); gl_Position.y = -gl_Position.y; }\n";
  return wrapped;
}

// The info log of a shader or a program, without trailing NULs and line ends.
std::string InfoLog(GLuint object, void (*queryLength)(GLuint, GLenum, GLint*),
                    void (*readLog)(GLuint, GLsizei, GLsizei*, GLchar*)) {
  // Shaders and programs have separate query functions with the same signatures, so the pair comes
  // in as arguments. The length reported counts the closing NUL; trimming it makes a log without
  // text truly empty, which the callers test before they replace the error file.
  GLint length = 0;
  queryLength(object, GL_INFO_LOG_LENGTH, &length);
  std::string log(static_cast<std::size_t>(length > 0 ? length : 0), '\0');
  if (length > 0) readLog(object, length, nullptr, log.data());
  while (!log.empty() && (log.back() == '\0' || log.back() == '\n')) log.pop_back();
  return log;
}

std::string ShaderLog(GLuint shader) { return InfoLog(shader, glGetShaderiv, glGetShaderInfoLog); }

std::string ProgramLog(GLuint program) {
  return InfoLog(program, glGetProgramiv, glGetProgramInfoLog);
}

}  // namespace

// Stores the request and makes no OpenGL call; the device comes with Initialize. The listener is
// added when a window exists by now, and m_registeredWithWindow remembers that for the destructor.
OpenGLContext::OpenGLContext(unsigned int width, unsigned int height, int featureLevel,
                             bool fullscreen, bool vsync)
    : GraphicsContext(fullscreen, vsync), m_featureLevel(featureLevel), m_topology(GL_TRIANGLES) {
  g_requestedWidth = width;
  g_requestedHeight = height;
  if (Platform::g_window) {
    Platform::g_window->AddListener(this);
    m_registeredWithWindow = true;
  }
}

OpenGLContext::~OpenGLContext() {
  // The window may have gone before this context, so the global is tested again and not just the
  // flag.
  if (m_registeredWithWindow && Platform::g_window) Platform::g_window->RemoveListener(this);
  SDL_Window* window = SdlWindowOf(m_window);
  if (m_glContext) {
    if (m_initialized && window) SDL_SetWindowFullscreen(window, 0);
    // The delete calls below act on whichever context is current, so this one has to be made
    // current first.
    SDL_GL_MakeCurrent(window, static_cast<SDL_GLContext>(m_glContext));
    // Entry 0 is the back buffer, so its texture and colour framebuffer go here too. Its second
    // framebuffer and the depth buffer are outside the table and are deleted further down.
    for (const RenderTargetRecord& target : m_renderTargets) {
      glDeleteFramebuffers(1, &target.framebuffer);
      glDeleteTextures(1, &target.texture);
    }
    for (const TextureRecord& texture : m_textures) glDeleteTextures(1, &texture.texture);
    for (const VertexShaderRecord& shader : m_vertexShaders) glDeleteShader(shader.shader);
    for (const PixelShaderRecord& shader : m_pixelShaders) glDeleteShader(shader.shader);
    for (auto* table : {&m_vertexBuffers, &m_indexBuffers, &m_constantBuffers})
      for (const BufferRecord& buffer : *table) glDeleteBuffers(1, &buffer.buffer);
    // Pairs that failed to link are in the table as 0 and own nothing.
    for (const auto& [pair, program] : m_programs)
      if (program) glDeleteProgram(program);
    glDeleteSamplers(kSamplerCount, m_samplers);
    glDeleteFramebuffers(1, &m_backBufferDepthFramebuffer);
    glDeleteRenderbuffers(1, &m_depthRenderbuffer);
    glDeleteVertexArrays(1, &m_vertexArray);
    SDL_GL_MakeCurrent(window, nullptr);
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(m_glContext));
  }
}

unsigned int OpenGLContext::RequestedWidth() { return g_requestedWidth; }
unsigned int OpenGLContext::RequestedHeight() { return g_requestedHeight; }

void OpenGLContext::OverrideScreenModes(std::optional<std::vector<ScreenMode>> modes) {
  g_screenModeOverride = std::move(modes);
}

// --- Start-up ---

bool OpenGLContext::Initialize() {
  // The order matters: the mode list gives the back buffer its size, the context must be current
  // before any OpenGL call, and m_initialized must be set before the state setters, which
  // otherwise return at once. A second call after success is refused.
  SDL_Window* window = SdlWindowOf(m_window);
  if (m_initialized || !window) return false;
  if (!BuildDisplayModeList()) return false;

  // A context left by an earlier attempt that failed further on is used again.
  if (!m_glContext) m_glContext = SDL_GL_CreateContext(window);
  if (!m_glContext) return false;
  SDL_GL_MakeCurrent(window, static_cast<SDL_GLContext>(m_glContext));
  GLint major = 0, minor = 0;
  glGetIntegerv(GL_MAJOR_VERSION, &major);
  glGetIntegerv(GL_MINOR_VERSION, &minor);
  // Sampler objects became part of OpenGL in 3.3, and CreateSamplers depends on them. So 3.2 is
  // refused, while 3.3 and 4.0 pass.
  if (major < 3 || (major == 3 && minor < 3)) return false;

  // Multisampling: only one sample (quality 0) is ever used.
  const DisplayMode& mode = m_displayModes[m_displayModeIndex];
  if (!CreateBackBuffer(mode.width, mode.height)) return false;

  // A core profile accepts attribute pointers and draws only with a vertex array bound. This one
  // stays bound for good, and ApplyVertexLayout rewrites it when the layout changes.
  glGenVertexArrays(1, &m_vertexArray);
  glBindVertexArray(m_vertexArray);
  m_initialized = true;  // the state setters below touch the device
  SetRasterizerState(kRasterizerSolid);
  CreateSamplers();
  SetBlendState(kBlendOff);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);

  // Applies the mode chosen above while the window is still hidden, so it first appears at its
  // proper size.
  SetFullscreen(m_fullscreen);
  SDL_ShowWindow(window);
  return true;
}

bool OpenGLContext::BuildDisplayModeList() {
  // The index chosen below is used in both lists: SwitchWindowToMode looks it up in m_screenModes,
  // the rest in m_displayModes. The two must therefore stay parallel, entry for entry.
  const std::vector<ScreenMode> reported =
      g_screenModeOverride ? *g_screenModeOverride : ReportedScreenModes(SdlWindowOf(m_window));
  m_screenModes = UsableScreenModes(reported);
  m_displayModes = DisplayModesOf(m_screenModes);
  // Initialize reads the chosen entry without a test, so an empty list has to stop here.
  if (m_displayModes.empty()) return false;
  m_displayModeIndex = ChooseDisplayMode(m_displayModes, g_requestedWidth, g_requestedHeight);
  return true;
}

bool OpenGLContext::CreateBackBuffer(unsigned int width, unsigned int height) {
  // Must be the first target in the table, because index 0 stands for the back buffer throughout.
  // CreateRenderTarget cannot get in before it, as it is refused until the device is ready.
  RenderTargetRecord back;
  if (!BuildRenderTarget(width, height, back)) return false;
  m_renderTargets.push_back(back);

  glGenRenderbuffers(1, &m_depthRenderbuffer);
  glBindRenderbuffer(GL_RENDERBUFFER, m_depthRenderbuffer);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT32F, static_cast<GLsizei>(width),
                        static_cast<GLsizei>(height));
  // A second framebuffer over the same colour texture, this one with depth. BindBackBuffer picks
  // one of the two, so depth can be switched without touching the picture or its storage.
  glGenFramebuffers(1, &m_backBufferDepthFramebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, m_backBufferDepthFramebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, back.texture, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                            m_depthRenderbuffer);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  m_backBufferWidth = width;
  m_backBufferHeight = height;
  return complete;
}

// Sampler j serves texture slot s at unit 4s + j, for the whole run.
void OpenGLContext::CreateSamplers() {
  struct Filters {
    GLint min;
    GLint mag;
  };
  // AllocateTexture gives each texture a single level, so the mip part of the first filter has
  // nothing to choose from. For those textures samplers 0 and 1 both shrink smoothly and enlarge
  // in hard pixels, while 2 and 3 are smooth both ways.
  static const Filters kFilters[kSamplerCount] = {
      {GL_LINEAR_MIPMAP_NEAREST, GL_NEAREST},
      {GL_LINEAR_MIPMAP_LINEAR, GL_NEAREST},
      {GL_LINEAR_MIPMAP_NEAREST, GL_LINEAR},
      {GL_LINEAR_MIPMAP_LINEAR, GL_LINEAR},
  };
  glGenSamplers(kSamplerCount, m_samplers);
  for (int j = 0; j < kSamplerCount; ++j) {
    GLuint sampler = m_samplers[j];
    glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, kFilters[j].min);
    glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, kFilters[j].mag);
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_R, GL_CLAMP_TO_EDGE);
    glSamplerParameterf(sampler, GL_TEXTURE_LOD_BIAS, 0.0f);
    glSamplerParameterf(sampler, GL_TEXTURE_MIN_LOD, 0.0f);
    glSamplerParameterf(sampler, GL_TEXTURE_MAX_LOD, FLT_MAX);
    // A sampler bound to a unit overrides the filter settings of the texture there. Sampler 2, for
    // one, goes to units 2, 6, 10 and 14; nothing else binds samplers, so this holds for every
    // later draw.
    for (unsigned int slot = 0; slot < kTextureSlots; ++slot)
      glBindSampler(slot * kSamplerCount + static_cast<unsigned int>(j), sampler);
  }
}

// --- Frame ---

void OpenGLContext::BeginFrame() {
  if (!Ready()) return;
  // Comes before the clear, which acts on the bound framebuffer, and sets m_boundWithDepth, which
  // decides below whether depth is cleared. It also turns depth writes on, without which the depth
  // clear would have no effect.
  BindBackBuffer();
  glClearColor(m_clearColor[0], m_clearColor[1], m_clearColor[2], m_clearColor[3]);
  GLbitfield mask = GL_COLOR_BUFFER_BIT;
  if (m_boundWithDepth) {
    glClearDepth(1.0);
    glClearStencil(0);
    mask |= GL_DEPTH_BUFFER_BIT;
  }
  glClear(mask);
}

bool OpenGLContext::WindowShowsFrames() const {
  SDL_Window* window = SdlWindowOf(m_window);
  if (!window) return false;
  Uint32 flags = SDL_GetWindowFlags(window);
  return (flags & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) == 0;
}

void OpenGLContext::Present() {
  if (!Ready()) return;
  // A hidden or minimised window only gets tested until it shows again.
  m_occluded = !WindowShowsFrames();
  // Leaves before the swap and the count, so m_presentCount tells how many frames really went to
  // the window.
  if (m_occluded) return;
  SDL_Window* window = SdlWindowOf(m_window);
  // The driver is told when the value differs from the last one applied, so a change of m_vsync
  // takes effect at the next frame shown.
  int interval = m_vsync ? 1 : 0;
  if (interval != m_appliedSwapInterval) {
    SDL_GL_SetSwapInterval(interval);  // not every driver can; the frame goes out anyway
    m_appliedSwapInterval = interval;
  }
  // On a high-density display the drawable can have more pixels than the window's nominal size, so
  // the copy goes by this one.
  int drawableWidth = 0, drawableHeight = 0;
  SDL_GL_GetDrawableSize(window, &drawableWidth, &drawableHeight);
  GLint width = static_cast<GLint>(m_backBufferWidth);
  GLint height = static_cast<GLint>(m_backBufferHeight);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, m_renderTargets[0].framebuffer);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  // Equal sizes are copied pixel for pixel. Otherwise, for instance between a resize of the window
  // and that of the back buffer, the picture is stretched smoothly.
  GLenum filter = (width == drawableWidth && height == drawableHeight) ? GL_NEAREST : GL_LINEAR;
  // The window's row 0 is its bottom row: copy upside down.
  glBlitFramebuffer(0, 0, width, height, 0, drawableHeight, drawableWidth, 0, GL_COLOR_BUFFER_BIT,
                    filter);
  SDL_GL_SwapWindow(window);
  ++m_presentCount;
  // The copy left reading and drawing on two different framebuffers; this puts both back on the
  // target that m_boundTarget names.
  RebindCurrentTarget();
}

void OpenGLContext::Draw(unsigned int vertexCount, unsigned int firstVertex) {
  // Counted before the checks, so a draw that is then refused is in the total as well.
  ++m_drawCallCount;
  if (!PrepareDraw()) return;
  glDrawArrays(m_topology, static_cast<GLint>(firstVertex), static_cast<GLsizei>(vertexCount));
}

void OpenGLContext::DrawIndexed(unsigned int indexCount, unsigned int firstIndex,
                                int baseVertex) {
  ++m_drawCallCount;
  // The bare index is wrapped in a handle to use the common test, which also turns away the
  // negative value of a buffer not yet set.
  if (!InRange({ResourceKind::IndexBuffer, m_indexBuffer}, m_indexBuffers.size())) return;
  if (!PrepareDraw()) return;
  // The index buffer binding is part of the vertex array, and SetIndexBuffer just notes the index,
  // so the buffer is bound at the draw itself.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indexBuffers[m_indexBuffer].buffer);
  // The start is a byte offset into the bound buffer, passed as a pointer. Indices are four bytes,
  // so firstIndex 6 becomes 24.
  const void* start = reinterpret_cast<const void*>(std::uintptr_t{4} * firstIndex);
  glDrawElementsBaseVertex(m_topology, static_cast<GLsizei>(indexCount), GL_UNSIGNED_INT, start,
                           baseVertex);
}

bool OpenGLContext::PrepareDraw() {
  // A draw needs a target, both shaders and a vertex buffer; if one is missing it is dropped
  // without a message. After ResizeBackBuffer the target is -1, so draws are dropped until one is
  // bound again.
  if (!Ready() || m_boundTarget < 0 || m_vertexShader < 0 || m_pixelShader < 0) return false;
  if (m_vertexBuffer < 0) return false;
  GLuint program = ProgramFor(m_vertexShader, m_pixelShader);
  // A pair that does not link is remembered as 0, so its draws end here cheaply and without a new
  // warning.
  if (!program) return false;
  glUseProgram(program);
  ApplyVertexLayout();
  return true;
}

void OpenGLContext::ApplyVertexLayout() {
  // Holds all that the attribute pointers depend on. The shader belongs in it because its inputs
  // decide the locations, types and offsets. Comparing indices is enough, since an index keeps the
  // same buffer object once it is created.
  LayoutKey key{m_vertexShader, m_vertexBuffer, m_vertexStride, m_vertexOffset};
  if (key == m_appliedLayout) return;
  m_appliedLayout = key;
  const std::vector<VertexInput>& inputs = m_vertexShaders[m_vertexShader].inputs;
  glBindBuffer(GL_ARRAY_BUFFER, m_vertexBuffers[m_vertexBuffer].buffer);
  for (std::size_t i = 0; i < inputs.size(); ++i) {
    const VertexInput& input = inputs[i];
    // Input i is at location i because LinkProgram binds the names in this same order. The two
    // loops have to agree, or attributes would read each other's data.
    GLuint location = static_cast<GLuint>(i);
    // The offset of the whole buffer plus that of the input within a vertex: with vertices
    // starting at byte 112, an input at 16 is read from byte 128.
    const void* at = reinterpret_cast<const void*>(std::uintptr_t{m_vertexOffset} + input.offset);
    GLint components = static_cast<GLint>(input.components);
    GLsizei stride = static_cast<GLsizei>(m_vertexStride);
    glEnableVertexAttribArray(location);
    if (input.type == VertexInput::Type::Float)
      glVertexAttribPointer(location, components, GL_FLOAT, GL_FALSE, stride, at);
    else
      glVertexAttribIPointer(location, components,
                             input.type == VertexInput::Type::Int ? GL_INT : GL_UNSIGNED_INT,
                             stride, at);
  }
  // Switches off what the previous layout used beyond this one. After a shader with four inputs,
  // one with two disables locations 2 and 3, which would otherwise keep pointing into the old
  // buffer.
  for (unsigned int i = static_cast<unsigned int>(inputs.size()); i < m_enabledAttributes; ++i)
    glDisableVertexAttribArray(i);
  m_enabledAttributes = static_cast<unsigned int>(inputs.size());
}

// --- Fixed states ---

void OpenGLContext::SetClearColor(float r, float g, float b, float a) {
  m_clearColor[0] = r;
  m_clearColor[1] = g;
  m_clearColor[2] = b;
  m_clearColor[3] = a;
}

void OpenGLContext::SetPrimitiveTopology(unsigned int type) {
  // A value past the last type leaves the current topology as it is. No device is needed, since
  // the mode is handed over with each draw.
  if (type > kTriangleStrip) return;
  m_topology = TopologyMode(type);
}

void OpenGLContext::SetBlendState(int index) {
  if (!Ready()) return;
  switch (index) {
    case kBlendAlpha:
      glEnable(GL_BLEND);
      glBlendEquation(GL_FUNC_ADD);
      // Colour is mixed by the source's alpha: 1.0 at alpha 0.5 over 0.2 gives 0.6. The alphas
      // themselves are added, so coverage builds up in the target; 0.5 on 0.75 is cut off at 1 by
      // the RGBA8 format.
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE);
      break;
    case kBlendAdditive:
      glEnable(GL_BLEND);
      glBlendEquation(GL_FUNC_ADD);
      // The old colour is kept in full and the new one, scaled by its alpha, comes on top.
      // Overlaps therefore get brighter, and the order of drawing matters little.
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ONE, GL_ONE);
      break;
    default:  // kBlendOff, and any index outside the table
      glDisable(GL_BLEND);
      break;
  }
}

void OpenGLContext::SetRasterizerState(int index) {
  if (!Ready()) return;
  // An index that is neither of the two leaves the state untouched, unlike SetBlendState, which
  // falls back to no blending.
  if (index == kRasterizerSolid) {
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Clip-space y is negated on the way to the targets, which mirrors the winding: triangles
    // counter-clockwise on the picture reach the rasterizer clockwise.
    glFrontFace(GL_CW);
  } else if (index == kRasterizerWireframe) {
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    // Both sides of a triangle show as lines, so the winding does not matter in this state.
    glDisable(GL_CULL_FACE);
  }
}

void OpenGLContext::SetViewport(int x, int y, unsigned int width, unsigned int height) {
  // Here y can count from the top as it stands, because row 0 of the targets is the top row. The
  // matrix below is kept up to date even while there is no device.
  if (Ready())
    glViewport(x, y, static_cast<GLsizei>(width), static_cast<GLsizei>(height));
  float w = static_cast<float>(width);
  float h = static_cast<float>(height);
  Matrix4& m = m_viewportMatrix;
  MatrixIdentity(&m);
  // Takes clip space, -1 to 1 on both axes, to target pixels. For 800 x 600 at the origin, x
  // becomes 400x + 400 and y becomes -300y + 300, so the point (-1, 1) lands on pixel (0, 0), the
  // top-left corner.
  m(0, 0) = w / 2.0f;
  m(1, 1) = -h / 2.0f;
  m(3, 0) = static_cast<float>(x) + w / 2.0f;
  m(3, 1) = static_cast<float>(y) + h / 2.0f;
  m(2, 2) = 1.0f;
  m(3, 2) = 0.0f;
}

// --- Window, modes and focus ---

void OpenGLContext::SetFullscreen(bool fullscreen) {
  // Stored before the test for a device, so a wish made too early is not lost: Initialize passes
  // the value in again.
  m_fullscreen = fullscreen;
  SDL_Window* window = SdlWindowOf(m_window);
  if (!Ready() || !window) return;
  if (fullscreen) {
    // The window must know its mode before it goes full screen, since SDL switches the display to
    // the mode set at that moment.
    SwitchWindowToMode(m_displayModeIndex);
    SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN);
  } else {
    SDL_SetWindowFullscreen(window, 0);
  }
  // In a window this gives back the mode's size. It has to follow the leaving of full screen,
  // because a full-screen window takes its size from the display mode.
  SetDisplayMode(m_displayModeIndex);
}

void OpenGLContext::SwitchWindowToMode(unsigned int index) {
  SDL_Window* window = SdlWindowOf(m_window);
  const ScreenMode& mode = m_screenModes[index];
  // SDL wants a whole refresh rate: 59940 / 1000 becomes 59. A denominator of 0 gives 0, which
  // leaves the rate to SDL.
  SDL_DisplayMode sdlMode{mode.pixelFormat, static_cast<int>(mode.width),
                          static_cast<int>(mode.height),
                          mode.refreshDenominator ? static_cast<int>(mode.refreshNumerator /
                                                                     mode.refreshDenominator)
                                                  : 0,
                          nullptr};
  SDL_SetWindowDisplayMode(window, &sdlMode);
}

void OpenGLContext::SetDisplayMode(unsigned int index) {
  // An index outside the list is ignored and the current mode stays. SwitchWindowToMode does not
  // test its index, so it relies on this.
  if (index >= m_displayModes.size()) return;
  m_displayModeIndex = index;
  SDL_Window* window = SdlWindowOf(m_window);
  if (!Ready() || !window) return;
  // The window reports its new size at the next pump, which resizes the back buffer.
  if (m_fullscreen)
    SwitchWindowToMode(index);
  else
    SDL_SetWindowSize(window, static_cast<int>(m_displayModes[index].width),
                      static_cast<int>(m_displayModes[index].height));
}

bool OpenGLContext::ResizeBackBuffer(unsigned int width, unsigned int height) {
  if (width == 0 || height == 0 || !Ready()) return false;
  // Target -1 makes PrepareDraw refuse draws, so a target has to be bound again after a resize,
  // even one that fails below. BeginFrame does that for the next frame.
  BindFramebuffer(0, -1);  // nothing stays bound across the resize
  GLint maxTexture = 0, maxRenderbuffer = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTexture);
  glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxRenderbuffer);
  // Both limits are tested before any storage is replaced, so a refused size leaves the old
  // buffers and the recorded size in agreement.
  if (width > static_cast<unsigned int>(maxTexture) ||
      height > static_cast<unsigned int>(maxTexture)) {
    std::printf("Failed to resize the back buffer.\n");
    return false;
  }
  if (width > static_cast<unsigned int>(maxRenderbuffer) ||
      height > static_cast<unsigned int>(maxRenderbuffer)) {
    std::printf("Failed to create the Texture2D for the depth buffer.\n");
    return false;
  }
  // The storage is replaced under the same texture name. Both framebuffers and any texture set
  // holding that name go on working without being told.
  AllocateTexture(m_renderTargets[0].texture, width, height, nullptr);
  glBindRenderbuffer(GL_RENDERBUFFER, m_depthRenderbuffer);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT32F, static_cast<GLsizei>(width),
                        static_cast<GLsizei>(height));
  // Entry 0 keeps the size it was created with; the real size is tracked apart.
  m_backBufferWidth = width;
  m_backBufferHeight = height;
  return true;
}

bool OpenGLContext::SetActive(bool active) {
  if (!Ready()) return false;
  // Losing or gaining focus changes nothing for a window on the desktop.
  if (!m_fullscreen) return true;
  SDL_Window* window = SdlWindowOf(m_window);
  if (!window) return true;
  if (active) {
    // The window is brought back from the task bar first, then given its mode, then made full
    // screen: the reverse of what losing focus does below.
    SDL_RestoreWindow(window);
    SwitchWindowToMode(m_displayModeIndex);
    SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN);
    SetDisplayMode(m_displayModeIndex);
  } else {
    // m_fullscreen is left true while the window is away, and that is how a later SetActive(true)
    // knows to take the screen again.
    SDL_MinimizeWindow(window);
    SDL_SetWindowFullscreen(window, 0);
  }
  return true;
}

// --- Targets and textures ---

void OpenGLContext::BindTextureUnit(unsigned int unit, unsigned int texture) {
  glActiveTexture(GL_TEXTURE0 + unit);
  glBindTexture(GL_TEXTURE_2D, texture);
  // A record of what each unit holds. AllocateTexture reads it to restore unit 0, so bindings
  // meant for drawing have to go through this method.
  m_unitTextures[unit] = texture;
}

void OpenGLContext::AllocateTexture(unsigned int texture, unsigned int width, unsigned int height,
                                    const void* pixels) {
  // Unit 0 is borrowed for the upload, and its texture is put back at the end. A texture can thus
  // be loaded between SetTexture and the draw without changing what is drawn.
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture);
  // One level only: with a mip filter and more levels declared the texture would sample black.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
  // Null pixels reserve the storage and leave its contents undefined, so a new or resized target
  // should be cleared before it is shown. Otherwise the rows are read tightly packed, four bytes
  // to a pixel.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, static_cast<GLsizei>(width),
               static_cast<GLsizei>(height), 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  glBindTexture(GL_TEXTURE_2D, m_unitTextures[0]);
}

void OpenGLContext::BindFramebuffer(unsigned int framebuffer, int target) {
  // For framebuffers without a depth buffer, hence the depth test goes off as well. A framebuffer
  // of 0 with target -1 means that nothing is bound.
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  m_boundTarget = target;
  m_boundWithDepth = false;
  glDisable(GL_DEPTH_TEST);
}

void OpenGLContext::BindBackBuffer() {
  if (m_depthEnabled) {
    glBindFramebuffer(GL_FRAMEBUFFER, m_backBufferDepthFramebuffer);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    // The target is 0 with and without depth; m_boundWithDepth tells which of the two framebuffers
    // is meant when RebindCurrentTarget has to find it again.
    m_boundTarget = 0;
    m_boundWithDepth = true;
  } else {
    BindFramebuffer(m_renderTargets[0].framebuffer, 0);
  }
}

void OpenGLContext::RebindCurrentTarget() {
  // Undoes a temporary binding from the recorded state. It restores the framebuffer alone and not
  // the depth test, so code that borrows the binding must call glBindFramebuffer directly;
  // BindFramebuffer would overwrite the record this relies on.
  if (m_boundTarget < 0)
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  else if (m_boundWithDepth)
    glBindFramebuffer(GL_FRAMEBUFFER, m_backBufferDepthFramebuffer);
  else
    glBindFramebuffer(GL_FRAMEBUFFER, m_renderTargets[m_boundTarget].framebuffer);
}

// A texture of the size and a framebuffer drawing into it; on failure neither is left. The new
// framebuffer stays bound.
bool OpenGLContext::BuildRenderTarget(unsigned int width, unsigned int height,
                                      RenderTargetRecord& target) {
  glGenTextures(1, &target.texture);
  AllocateTexture(target.texture, width, height, nullptr);
  glGenFramebuffers(1, &target.framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.texture, 0);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    glDeleteFramebuffers(1, &target.framebuffer);
    glDeleteTextures(1, &target.texture);
    // Clears the deleted names and the sizes, so the caller cannot keep a name that OpenGL may
    // hand out again.
    target = {};
    return false;
  }
  target.width = width;
  target.height = height;
  return true;
}

ResourceHandle OpenGLContext::CreateRenderTarget(unsigned int width, unsigned int height) {
  if (!Ready() || width == 0 || height == 0) return {};
  RenderTargetRecord target;
  const bool built = BuildRenderTarget(width, height, target);
  // Needed on success and on failure alike, since BuildRenderTarget binds a framebuffer of its
  // own. Creating a target in mid-frame thus does not redirect the drawing.
  RebindCurrentTarget();
  if (!built) return {};
  m_renderTargets.push_back(target);
  return {ResourceKind::RenderTarget, static_cast<std::int32_t>(m_renderTargets.size() - 1)};
}

ResourceHandle OpenGLContext::LoadTexture(const std::string& path) {
  if (!Ready()) return {};
  std::vector<unsigned char> pixels;
  unsigned int width = 0, height = 0;
  std::string reason;
  // The file is decoded before a texture name is made, so a bad file leaves nothing to clean up.
  // Paths are not remembered: loading the same one twice makes two textures.
  if (!ReadImageFile(path, pixels, width, height, &reason)) {
    LogWarning("Cannot load the texture \"" + path + "\": " + reason);
    return {};
  }
  TextureRecord texture;
  glGenTextures(1, &texture.texture);
  // Image row 0 is the top row, as for every target.
  AllocateTexture(texture.texture, width, height, pixels.data());
  texture.width = width;
  texture.height = height;
  m_textures.push_back(texture);
  return {ResourceKind::Texture, static_cast<std::int32_t>(m_textures.size() - 1)};
}

ResourceHandle OpenGLContext::CreateTextureSet() {
  // Needs no device, as a set is just a list of texture names. SetTextureSet refuses it while it
  // is empty.
  m_textureSets.emplace_back();
  return {ResourceKind::TextureSet, static_cast<std::int32_t>(m_textureSets.size() - 1)};
}

bool OpenGLContext::SetBackBufferTarget() {
  if (Ready()) BindBackBuffer();
  return true;
}

bool OpenGLContext::SetRenderTarget(ResourceHandle target) {
  if (!Ready() || !InRange(target, m_renderTargets.size())) return false;
  // Handle 0 gets the back buffer's colour framebuffer and no depth, even with depth enabled;
  // SetBackBufferTarget is the way to have both.
  BindFramebuffer(m_renderTargets[target.index].framebuffer, target.index);
  return true;
}

bool OpenGLContext::SetTexture(ResourceHandle texture) {
  if (!Ready() || !texture.IsValid()) return false;
  unsigned int name = 0;
  if (texture.kind == ResourceKind::Texture && InRange(texture, m_textures.size()))
    name = m_textures[texture.index].texture;
  else if (texture.kind == ResourceKind::RenderTarget && InRange(texture, m_renderTargets.size()))
    name = m_renderTargets[texture.index].texture;
  else
    return false;
  // The texture fills all units of slot 0, one per sampler, so the shader chooses the filter by
  // the sampler name it uses. The other slots keep what an earlier call left there.
  for (unsigned int sampler = 0; sampler < static_cast<unsigned int>(kSamplerCount); ++sampler)
    BindTextureUnit(sampler, name);
  return true;
}

bool OpenGLContext::SetTextureSet(ResourceHandle set) {
  if (!Ready() || !InRange(set, m_textureSets.size())) return false;
  const std::vector<unsigned int>& textures = m_textureSets[set.index].textures;
  if (textures.empty()) return false;
  // The place in the set is the slot: the second texture goes to units 4 to 7. Entries past the
  // last slot are ignored, and slots a short set does not reach keep their old textures.
  for (unsigned int slot = 0; slot < textures.size() && slot < kTextureSlots; ++slot)
    for (unsigned int sampler = 0; sampler < static_cast<unsigned int>(kSamplerCount); ++sampler)
      BindTextureUnit(slot * kSamplerCount + sampler, textures[slot]);
  return true;
}

void OpenGLContext::ClearRenderTarget(ResourceHandle target, float r, float g, float b, float a) {
  if (!Ready() || !InRange(target, m_renderTargets.size())) return;
  // Bound directly and not through BindFramebuffer, so the current target and its depth state come
  // back afterwards. The clear colour is not restored, because BeginFrame sets its own every time.
  glBindFramebuffer(GL_FRAMEBUFFER, m_renderTargets[target.index].framebuffer);
  glClearColor(r, g, b, a);
  glClear(GL_COLOR_BUFFER_BIT);
  RebindCurrentTarget();
}

void OpenGLContext::ResizeRenderTarget(ResourceHandle target, unsigned int width,
                                       unsigned int height) {
  if (!Ready() || !InRange(target, m_renderTargets.size()) || width == 0 || height == 0) return;
  RenderTargetRecord& record = m_renderTargets[target.index];
  // The old picture is lost, but the texture name stays, so the framebuffer and the sets that use
  // it stay good.
  AllocateTexture(record.texture, width, height, nullptr);
  record.width = width;
  record.height = height;
  // The depth buffer has to follow the colour texture, since drawing is limited to the area both
  // cover. Unlike ResizeBackBuffer, this path changes the size in the record too.
  if (target.index == 0) {
    glBindRenderbuffer(GL_RENDERBUFFER, m_depthRenderbuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT32F, static_cast<GLsizei>(width),
                          static_cast<GLsizei>(height));
    m_backBufferWidth = width;
    m_backBufferHeight = height;
  }
}

void OpenGLContext::GetTextureSize(ResourceHandle texture, unsigned int& width,
                                   unsigned int& height) {
  if (texture.kind == ResourceKind::Texture && InRange(texture, m_textures.size())) {
    width = m_textures[texture.index].width;
    height = m_textures[texture.index].height;
  } else if (texture.kind == ResourceKind::RenderTarget &&
             InRange(texture, m_renderTargets.size())) {
    // For target 0 this is the size in the record, which ResizeBackBuffer leaves alone;
    // GetBackBufferSize gives the current one. A handle that fits neither branch leaves the
    // outputs as they were.
    width = m_renderTargets[texture.index].width;
    height = m_renderTargets[texture.index].height;
  }
}

void OpenGLContext::AddTextureToSet(ResourceHandle set, ResourceHandle texture) {
  if (!InRange(set, m_textureSets.size()) || !texture.IsValid()) return;
  // The set takes the OpenGL name and not the table index, so it needs no lookup when bound. The
  // same texture may be added twice and then fills two slots.
  if (texture.kind == ResourceKind::Texture && InRange(texture, m_textures.size()))
    m_textureSets[set.index].textures.push_back(m_textures[texture.index].texture);
  else if (texture.kind == ResourceKind::RenderTarget && InRange(texture, m_renderTargets.size()))
    m_textureSets[set.index].textures.push_back(m_renderTargets[texture.index].texture);
}

bool OpenGLContext::ReadPixels(ResourceHandle target, std::vector<unsigned char>& rgba,
                               unsigned int& width, unsigned int& height) {
  if (!Ready() || target.kind != ResourceKind::RenderTarget ||
      !InRange(target, m_renderTargets.size()))
    return false;
  const RenderTargetRecord& record = m_renderTargets[target.index];
  // The record of entry 0 can be out of date after a window resize, and the wrong size would cut
  // the picture or read past its edge.
  width = target.index == 0 ? m_backBufferWidth : record.width;
  height = target.index == 0 ? m_backBufferHeight : record.height;
  rgba.assign(std::size_t{width} * height * 4, 0);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, record.framebuffer);
  // Row 0 is the top of the picture in every target, so the rows come out in the order
  // WriteImageFile expects and need no turning.
  glReadPixels(0, 0, static_cast<GLsizei>(width), static_cast<GLsizei>(height), GL_RGBA,
               GL_UNSIGNED_BYTE, rgba.data());
  RebindCurrentTarget();
  return true;
}

void OpenGLContext::GetBackBufferSize(unsigned int& width, unsigned int& height) {
  width = m_backBufferWidth;
  height = m_backBufferHeight;
}

// --- Diagnostics ---

unsigned int OpenGLContext::GetBufferSize(ResourceHandle buffer) const {
  const std::vector<BufferRecord>* table = nullptr;
  if (buffer.kind == ResourceKind::VertexBuffer) table = &m_vertexBuffers;
  else if (buffer.kind == ResourceKind::IndexBuffer) table = &m_indexBuffers;
  else if (buffer.kind == ResourceKind::ConstantBuffer) table = &m_constantBuffers;
  if (!table || !InRange(buffer, table->size())) return 0;
  // The size the buffer was created with. For a constant buffer that is the rounded one, so a
  // request for 20 bytes reports 32.
  return (*table)[buffer.index].size;
}

bool OpenGLContext::LinkShaders(ResourceHandle vertexShader, ResourceHandle pixelShader) {
  if (!Ready() || !InRange(vertexShader, m_vertexShaders.size()) ||
      !InRange(pixelShader, m_pixelShaders.size()))
    return false;
  // Links the pair ahead of its first draw, so the cost and any warning come at loading time. The
  // result is kept, and the draws find it ready.
  return ProgramFor(vertexShader.index, pixelShader.index) != 0;
}

std::vector<OpenGLContext::UniformBlockInfo> OpenGLContext::DescribeUniformBlocks(
    ResourceHandle vertexShader, ResourceHandle pixelShader) {
  std::vector<UniformBlockInfo> blocks;
  if (!LinkShaders(vertexShader, pixelShader)) return blocks;
  // LinkShaders has already linked the pair, so this is a lookup.
  GLuint program = ProgramFor(vertexShader.index, pixelShader.index);
  GLint blockCount = 0;
  glGetProgramiv(program, GL_ACTIVE_UNIFORM_BLOCKS, &blockCount);
  for (GLint block = 0; block < blockCount; ++block) {
    UniformBlockInfo info;
    char name[256] = {};
    GLuint index = static_cast<GLuint>(block);
    glGetActiveUniformBlockName(program, index, sizeof(name), nullptr, name);
    info.name = name;
    GLint value = 0;
    // The binding set by AssignBlockBindings, not the bare slot: a block "_b2" used by the pixel
    // shader alone reports 10.
    glGetActiveUniformBlockiv(program, index, GL_UNIFORM_BLOCK_BINDING, &value);
    info.binding = static_cast<unsigned int>(value);
    glGetActiveUniformBlockiv(program, index, GL_UNIFORM_BLOCK_DATA_SIZE, &value);
    info.byteSize = static_cast<unsigned int>(value);
    GLint memberCount = 0;
    glGetActiveUniformBlockiv(program, index, GL_UNIFORM_BLOCK_ACTIVE_UNIFORMS, &memberCount);
    std::vector<GLint> members(static_cast<std::size_t>(memberCount));
    glGetActiveUniformBlockiv(program, index, GL_UNIFORM_BLOCK_ACTIVE_UNIFORM_INDICES,
                              members.data());
    for (GLint member : members) {
      GLuint memberIndex = static_cast<GLuint>(member);
      char memberName[256] = {};
      GLint size = 0;
      GLenum type = 0;
      glGetActiveUniform(program, memberIndex, sizeof(memberName), nullptr, &size, &type,
                         memberName);
      GLint offset = 0;
      // The byte offset the driver gave the member within its block, which is where the
      // processor's copy of the data must have it.
      glGetActiveUniformsiv(program, 1, &memberIndex, GL_UNIFORM_OFFSET, &offset);
      info.memberOffsets.emplace_back(memberName, offset);
    }
    blocks.push_back(std::move(info));
  }
  return blocks;
}

bool OpenGLContext::ReadWindowPixels(std::vector<unsigned char>& rgba, unsigned int& width,
                                     unsigned int& height) {
  SDL_Window* window = SdlWindowOf(m_window);
  if (!Ready() || !window) return false;
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window, &w, &h);
  if (w <= 0 || h <= 0) return false;
  width = static_cast<unsigned int>(w);
  height = static_cast<unsigned int>(h);
  std::vector<unsigned char> bottomUp(std::size_t{width} * height * 4, 0);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  RebindCurrentTarget();
  rgba.resize(bottomUp.size());
  const std::size_t row = std::size_t{width} * 4;
  // The window's rows come bottom first and are copied in reverse, so that the result matches
  // ReadPixels. With three rows, row 0 is taken from row 2 and row 1 stays in the middle.
  for (unsigned int y = 0; y < height; ++y)
    std::memcpy(&rgba[y * row], &bottomUp[(height - 1 - y) * row], row);
  return true;
}

// --- Shaders ---

bool OpenGLContext::ReadShaderSource(const std::string& path, std::string& source) {
  if (Platform::ReadWholeFile(Platform::NativePath(path), source, kMaxShaderBytes)) return true;
  LogWarning("Cannot read the shader \"" + path + "\"");
  return false;
}

void OpenGLContext::WriteShaderErrors(const std::string& text) {
  // The file is emptied on opening, so it holds the latest failure and no history. If it cannot be
  // opened the text is dropped, and the caller's warning is what remains.
  FILE* file = std::fopen(Platform::NativePath(m_shaderErrorFile).c_str(), "w+");
  if (!file) return;
  std::fprintf(file, "%s\n", text.c_str());
  std::fclose(file);
}

unsigned int OpenGLContext::CompileStage(unsigned int stage, const std::string& source) {
  GLuint shader = glCreateShader(stage);
  // Returns 0 for every failure and leaves the warning to the loaders, which know the path.
  if (!shader) return 0;
  const char* text = source.c_str();
  GLint length = static_cast<GLint>(source.size());
  glShaderSource(shader, 1, &text, &length);
  glCompileShader(shader);
  GLint compiled = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
  if (compiled == GL_TRUE) return shader;
  // Only a failure that says something replaces the error file.
  std::string log = ShaderLog(shader);
  if (!log.empty()) WriteShaderErrors(log);
  glDeleteShader(shader);
  return 0;
}

ResourceHandle OpenGLContext::LoadVertexShader(const std::string& path) {
  if (!Ready()) return {};
  std::string source;
  if (!ReadShaderSource(path, source)) return {};
  GLuint shader = CompileStage(GL_VERTEX_SHADER, WrapVertexSource(source));
  if (!shader) {
    LogWarning("The shader \"" + path + "\" does not compile; see " + m_shaderErrorFile);
    return {};
  }
  VertexShaderRecord record;
  std::string error;
  // The inputs are read from the shader's own text and not from the wrapped one. Their order
  // becomes the attribute locations used by LinkProgram and ApplyVertexLayout.
  if (!ParseVertexInputs(source, record.inputs, error)) {
    LogWarning("The shader \"" + path + "\" has no usable vertex layout: " + error);
    // No record has taken the compiled shader yet, so the destructor would not find it.
    glDeleteShader(shader);
    return {};
  }
  record.path = path;
  record.shader = shader;
  m_vertexShaders.push_back(std::move(record));
  return {ResourceKind::VertexShader, static_cast<std::int32_t>(m_vertexShaders.size() - 1)};
}

ResourceHandle OpenGLContext::LoadPixelShader(const std::string& path) {
  if (!Ready()) return {};
  std::string source;
  if (!ReadShaderSource(path, source)) return {};
  // Compiled as it stands: the vertex stage has already turned the picture over by the time pixels
  // are shaded.
  GLuint shader = CompileStage(GL_FRAGMENT_SHADER, source);
  if (!shader) {
    LogWarning("The shader \"" + path + "\" does not compile; see " + m_shaderErrorFile);
    return {};
  }
  PixelShaderRecord record;
  record.path = path;
  record.shader = shader;
  m_pixelShaders.push_back(std::move(record));
  return {ResourceKind::PixelShader, static_cast<std::int32_t>(m_pixelShaders.size() - 1)};
}

unsigned int OpenGLContext::ProgramFor(int vertexShader, int pixelShader) {
  auto key = std::make_pair(vertexShader, pixelShader);
  auto found = m_programs.find(key);
  // Failures are found here as well, as 0, so a bad pair is linked and reported once and not at
  // every draw. The indices are not tested; both callers have checked them.
  if (found != m_programs.end()) return found->second;
  GLuint program = LinkProgram(m_vertexShaders[vertexShader], m_pixelShaders[pixelShader]);
  m_programs[key] = program;
  return program;
}

unsigned int OpenGLContext::LinkProgram(const VertexShaderRecord& vs,
                                        const PixelShaderRecord& ps) {
  GLuint program = glCreateProgram();
  glAttachShader(program, vs.shader);
  glAttachShader(program, ps.shader);
  // Names are tied to locations at link time, so this must come before glLinkProgram; afterwards
  // it would have no effect on this program.
  for (std::size_t i = 0; i < vs.inputs.size(); ++i)
    glBindAttribLocation(program, static_cast<GLuint>(i), vs.inputs[i].name.c_str());
  glLinkProgram(program);
  GLint linked = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &linked);
  if (linked != GL_TRUE) {
    std::string log = ProgramLog(program);
    if (!log.empty()) WriteShaderErrors(log);
    LogWarning("The shaders \"" + vs.path + "\" and \"" + ps.path + "\" do not link; see " +
               m_shaderErrorFile);
    glDeleteProgram(program);
    return 0;
  }
  // The program keeps its linked code without them. The shader objects stay in their tables, ready
  // to be paired with others.
  glDetachShader(program, vs.shader);
  glDetachShader(program, ps.shader);
  // Blocks and uniforms have indices only once the program is linked, so both assignments wait
  // until here. The bindings belong to the program and are made once.
  AssignBlockBindings(program);
  AssignSamplerUnits(program);
  return program;
}

// Constant-buffer slot N of a stage is the block named "..._b<N>" of that stage.
void OpenGLContext::AssignBlockBindings(unsigned int program) {
  GLint blockCount = 0;
  glGetProgramiv(program, GL_ACTIVE_UNIFORM_BLOCKS, &blockCount);
  for (GLint block = 0; block < blockCount; ++block) {
    char name[256] = {};
    glGetActiveUniformBlockName(program, static_cast<GLuint>(block), sizeof(name), nullptr, name);
    int slot = BlockSlot(name);
    if (slot < 0) {
      // A block without a slot is left at OpenGL's default, binding 0, where it shares the buffer
      // of the vertex stage's slot 0.
      LogWarning(std::string("Uniform block \"") + name + "\" names no constant-buffer slot");
      continue;
    }
    GLint inVertexStage = GL_FALSE;
    glGetActiveUniformBlockiv(program, static_cast<GLuint>(block),
                              GL_UNIFORM_BLOCK_REFERENCED_BY_VERTEX_SHADER, &inVertexStage);
    // "_b2" becomes binding 2 in a vertex shader and 10 in a pixel shader. A block that both
    // stages use counts as the vertex shader's, so its buffer has to be attached there.
    GLuint binding = static_cast<GLuint>(slot) + (inVertexStage ? 0u : kPixelBlockBase);
    glUniformBlockBinding(program, static_cast<GLuint>(block), binding);
  }
}

void OpenGLContext::AssignSamplerUnits(unsigned int program) {
  GLint uniformCount = 0;
  glGetProgramiv(program, GL_ACTIVE_UNIFORMS, &uniformCount);
  // glUniform1i writes to the program in use, so this one is made current. It stays so afterwards,
  // which does no harm to a draw: PrepareDraw selects its program after ProgramFor returns.
  glUseProgram(program);
  for (GLint uniform = 0; uniform < uniformCount; ++uniform) {
    char name[256] = {};
    GLint size = 0;
    GLenum type = 0;
    glGetActiveUniform(program, static_cast<GLuint>(uniform), sizeof(name), nullptr, &size, &type,
                       name);
    if (type != GL_SAMPLER_2D) continue;
    int unit = SamplerUnit(name);
    // Such a sampler is left reading unit 0, the default value of the uniform.
    if (unit < 0) {
      LogWarning(std::string("Sampler \"") + name + "\" names no texture slot and sampler");
      continue;
    }
    glUniform1i(glGetUniformLocation(program, name), unit);
  }
}

// --- Buffers ---

ResourceHandle OpenGLContext::CreateBuffer(std::vector<BufferRecord>& table, ResourceKind kind,
                                           unsigned int usage, unsigned int byteSize,
                                           const void* data) {
  if (!Ready() || byteSize == 0) return {};
  BufferRecord record;
  record.size = byteSize;
  record.usage = usage;
  glGenBuffers(1, &record.buffer);
  // The copy target is used for all uploads because no draw looks at it. Binding an index buffer
  // to its real target would change the vertex array instead.
  glBindBuffer(GL_COPY_WRITE_BUFFER, record.buffer);
  // OpenGL takes its own copy, so the caller may free the data on return. The recorded usage later
  // decides how UpdateBuffer writes.
  glBufferData(GL_COPY_WRITE_BUFFER, byteSize, data,
               usage == kDynamicBuffer ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW);
  glBindBuffer(GL_COPY_WRITE_BUFFER, 0);
  table.push_back(record);
  return {kind, static_cast<std::int32_t>(table.size() - 1)};
}

ResourceHandle OpenGLContext::CreateVertexBuffer(unsigned int usage, unsigned int byteSize,
                                                 const void* data) {
  if (usage == kDynamicBuffer) data = nullptr;  // contents undefined until written
  else if (!data) return {};
  return CreateBuffer(m_vertexBuffers, ResourceKind::VertexBuffer, usage, byteSize, data);
}

ResourceHandle OpenGLContext::CreateIndexBuffer(unsigned int usage, unsigned int byteSize,
                                                const void* data) {
  // Data is required here even for a dynamic buffer, which then starts out with it, unlike a
  // dynamic vertex buffer.
  if (!data) return {};
  return CreateBuffer(m_indexBuffers, ResourceKind::IndexBuffer, usage, byteSize, data);
}

ResourceHandle OpenGLContext::CreateConstantBuffer(unsigned int byteSize) {
  const unsigned int rounded = RoundConstantBufferSize(byteSize);
  if (rounded == 0) return {};
  // Starts as zeros, so a shader drawn before the first update reads defined values. The buffer is
  // marked static, since updates replace it with glBufferSubData and do not map it.
  std::vector<unsigned char> zeros(rounded, 0);
  return CreateBuffer(m_constantBuffers, ResourceKind::ConstantBuffer, kStaticBuffer,
                      static_cast<unsigned int>(zeros.size()), zeros.data());
}

bool OpenGLContext::SetVertexBuffer(unsigned int stride, unsigned int offset,
                                    ResourceHandle buffer) {
  if (!InRange(buffer, m_vertexBuffers.size())) return false;
  // Just noted here. ApplyVertexLayout hands the three values to OpenGL at the next draw, if they
  // differ from those applied last.
  m_vertexBuffer = buffer.index;
  m_vertexStride = stride;
  m_vertexOffset = offset;
  return true;
}

bool OpenGLContext::SetIndexBuffer(ResourceHandle buffer) {
  if (!InRange(buffer, m_indexBuffers.size())) return false;
  m_indexBuffer = buffer.index;
  return true;
}

// A stage's constant buffers go to the block bindings from firstBinding on, one per slot.
void OpenGLContext::BindConstantBlocks(const std::vector<int>& buffers, unsigned int firstBinding) {
  // The place in the list is the slot: the second buffer of a pixel shader goes to binding 8 + 1 =
  // 9. Buffers past the eighth are ignored, and slots the list does not reach keep the buffer of
  // the shader set before.
  for (std::size_t slot = 0; slot < buffers.size() && slot < kBlockSlotsPerStage; ++slot)
    glBindBufferBase(GL_UNIFORM_BUFFER, firstBinding + static_cast<GLuint>(slot),
                     m_constantBuffers[buffers[slot]].buffer);
}

bool OpenGLContext::SetVertexShader(ResourceHandle shader) {
  if (!Ready() || !InRange(shader, m_vertexShaders.size())) return false;
  // The program is not chosen yet, because it depends on the pixel shader too. The two shaders can
  // therefore be set in either order.
  m_vertexShader = shader.index;
  BindConstantBlocks(m_vertexShaders[shader.index].constantBuffers, 0);
  return true;
}

bool OpenGLContext::SetPixelShader(ResourceHandle shader) {
  if (!Ready() || !InRange(shader, m_pixelShaders.size())) return false;
  m_pixelShader = shader.index;
  BindConstantBlocks(m_pixelShaders[shader.index].constantBuffers, kPixelBlockBase);
  return true;
}

bool OpenGLContext::AttachConstantBuffer(ResourceHandle buffer, ResourceHandle shader) {
  if (!InRange(buffer, m_constantBuffers.size()) || !shader.IsValid()) return false;
  if (shader.kind == ResourceKind::VertexShader && InRange(shader, m_vertexShaders.size())) {
    // The order of attaching gives the slot, so the first buffer feeds the block "_b0". The list
    // is read when the shader is set; a buffer attached to the current shader takes effect the
    // next time it is set.
    m_vertexShaders[shader.index].constantBuffers.push_back(buffer.index);
    return true;
  }
  if (shader.kind == ResourceKind::PixelShader && InRange(shader, m_pixelShaders.size())) {
    m_pixelShaders[shader.index].constantBuffers.push_back(buffer.index);
    return true;
  }
  return false;
}

bool OpenGLContext::WriteMapped(const BufferRecord& record, const void* data,
                                unsigned int byteCount) {
  // Zero stands for the whole buffer, and data must then hold that many bytes. More than fits is
  // refused here, whereas a constant buffer cuts it to size. After a shorter write the rest of the
  // buffer is undefined, since mapping discards all of it.
  unsigned int count = byteCount == 0 ? record.size : byteCount;
  if (count > record.size) return false;
  glBindBuffer(GL_COPY_WRITE_BUFFER, record.buffer);
  // Discarding the old contents lets the device keep drawing from them meanwhile.
  void* mapped = glMapBufferRange(GL_COPY_WRITE_BUFFER, 0, count,
                                  GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_BUFFER_BIT);
  if (mapped) {
    std::memcpy(mapped, data, count);
    glUnmapBuffer(GL_COPY_WRITE_BUFFER);
  }
  glBindBuffer(GL_COPY_WRITE_BUFFER, 0);
  return mapped != nullptr;
}

// A constant buffer is rewritten whole; what the caller did not supply is zero, so a 12-byte
// source never has 16 bytes read from it.
bool OpenGLContext::UpdateConstantBuffer(const BufferRecord& record, const void* data,
                                         unsigned int byteCount) {
  // Zero or too many bytes mean the full size, and data must hold at least that much. With 20
  // bytes for a buffer of 32, the 20 are copied and the last 12 are zero.
  unsigned int count = (byteCount == 0 || byteCount > record.size) ? record.size : byteCount;
  const void* source = data;
  if (count < record.size) {
    // The buffer is always rewritten whole: pad the caller's bytes with zeros. The scratch
    // only grows, so steady frames allocate nothing.
    if (m_constantScratch.size() < record.size) m_constantScratch.resize(record.size);
    std::memcpy(m_constantScratch.data(), data, count);
    std::memset(m_constantScratch.data() + count, 0, record.size - count);
    source = m_constantScratch.data();
  }
  glBindBuffer(GL_COPY_WRITE_BUFFER, record.buffer);
  glBufferSubData(GL_COPY_WRITE_BUFFER, 0, record.size, source);
  glBindBuffer(GL_COPY_WRITE_BUFFER, 0);
  return true;
}

bool OpenGLContext::UpdateBuffer(ResourceHandle buffer, const void* data,
                                 unsigned int byteCount) {
  if (!Ready() || !buffer.IsValid() || !data) return false;
  switch (buffer.kind) {
    case ResourceKind::VertexBuffer: {
      if (!InRange(buffer, m_vertexBuffers.size())) return false;
      const BufferRecord& record = m_vertexBuffers[buffer.index];
      // Static and dynamic buffers are written differently: a dynamic one may take part of its
      // size by mapping, a static one is replaced as a whole.
      if (record.usage == kDynamicBuffer) return WriteMapped(record, data, byteCount);
      glBindBuffer(GL_COPY_WRITE_BUFFER, record.buffer);
      // byteCount plays no part here: the full size is read, so data must hold as many bytes as
      // the buffer was created with.
      glBufferSubData(GL_COPY_WRITE_BUFFER, 0, record.size, data);
      glBindBuffer(GL_COPY_WRITE_BUFFER, 0);
      return true;
    }
    case ResourceKind::IndexBuffer: {
      if (!InRange(buffer, m_indexBuffers.size())) return false;
      const BufferRecord& record = m_indexBuffers[buffer.index];
      // Only buffers made for the processor to write can be mapped.
      if (record.usage != kDynamicBuffer) return false;
      return WriteMapped(record, data, byteCount);
    }
    case ResourceKind::ConstantBuffer:
      if (!InRange(buffer, m_constantBuffers.size())) return false;
      return UpdateConstantBuffer(m_constantBuffers[buffer.index], data, byteCount);
    default:
      return false;
  }
}

}  // namespace Tenvik
