/*
 * Draws the 2-D game: it opens the device, fills name tables of textures, shaders, targets and
 * models, and turns the listed sprites into a picture. Sprites arrive by message and join a batch
 * that shares their shaders, target, texture and blend mode. While nothing is loading, Update
 * writes their vertices into the batches, draws these into layer targets and composes the layers
 * into the back buffer. Batches keep resolved handles until m_tableGeneration moves on, so a
 * change to the tables must raise it. Initialize has to succeed before a frame is drawn.
 */
#include "graphics/Graphics.h"

#include <cmath>

#include "engine/Assert.h"
#include "engine/Engine.h"
#include "engine/FatalError.h"
#include "engine/MathFunctions.h"
#include "engine/ResourcePath.h"
#include "graphics/AddSpriteMsg.h"
#include "graphics/BlendMode.h"
#include "graphics/Font.h"
#include "graphics/ModelFile.h"
#include "graphics/OpenGLContext.h"
#include "graphics/PreloadedTextures.h"
#include "graphics/RemoveSpriteMsg.h"
#include "graphics/Sprite.h"
#include "objects/Factory.h"
#include "objects/GameObject.h"
#include "objects/Transform.h"
#include "platform/Display.h"
#include "platform/FileSystem.h"
#include "platform/Window.h"

namespace Tenvik {

Graphics* g_graphics = nullptr;
// Static, so the hooks can be set before a graphics system exists. Each may be empty and is tested
// before it is called.
Graphics::SceneHooks Graphics::s_sceneHooks;

namespace {

constexpr unsigned int kVertexStride = sizeof(SpriteVertex);
// Room for kCapacity vertices. DrawBatches sends one batch after another through this same buffer,
// so no batch may hold more than that.
constexpr unsigned int kSpriteBufferBytes = SpriteBatch::kCapacity * kVertexStride;
constexpr unsigned int kQuadBufferBytes = kQuadVertexCount * kVertexStride;
constexpr int kFeatureLevel = 3;
// Counted in vertices: at two per line, 50000 lines fit before the vector has to grow.
constexpr std::size_t kDebugLineReserve = 100000;

const Color kWhite(1, 1, 1, 1);

bool IsImageExtension(const std::string& extension) {
  return extension == ".png" || extension == ".jpg" || extension == ".bmp";
}

// A batch draws only with every resource of its key; with one missing, the device would draw
// with whatever the batch before it left bound.
bool HasEveryResource(const SpriteBatch::Resources& resources) {
  return resources.vertexShader.IsValid() && resources.pixelShader.IsValid() &&
         resources.renderTarget.IsValid() && resources.texture.IsValid();
}

// Exact comparison is enough here, because a false mismatch costs no more than one extra upload.
bool SameColor(const Color& a, const Color& b) {
  return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

void SetColor(SpriteVertex& vertex, const Color& color) {
  vertex.color[0] = color.r;
  vertex.color[1] = color.g;
  vertex.color[2] = color.b;
  vertex.color[3] = color.a;
}

}  // namespace

Graphics::Graphics() {
  FatalErrorIf(g_graphics != nullptr, "A graphics system already exists!");
  g_graphics = this;
  // Gives the camera limits a view size to work with until Initialize picks the one for the real
  // screen.
  m_camera.SetVirtualSize(m_virtualWidth, m_virtualHeight);
  MatrixIdentity(&m_viewportMatrix);
}

Graphics::~Graphics() {
  if (g_graphics == this) g_graphics = nullptr;
  // Sprites owned elsewhere outlive this system: leave none linked to the list.
  while (Sprite* sprite = m_sprites.First()) m_sprites.Remove(sprite);
  if (m_loadingIndicator) DeleteTemplate(m_loadingIndicator);
  m_batches.clear();
  m_context.reset();
}

// ---------------------------------------------------------------------------------------------
// Start-up

bool Graphics::Initialize() {
  // Comes first because SetInitialState builds the projection from the virtual size.
  ChooseVirtualSize();
  if (!CreateAndInitializeContext()) return false;
  m_displayModes = m_context->GetDisplayModes();
  // The targets are kept because none exist yet; CreateRenderTargets makes them later from the
  // configured size.
  SetResolution(m_context->GetDisplayModeIndex(), true);
  SetInitialState();
  m_spriteVertexBuffer = m_context->CreateVertexBuffer(kDynamicBuffer, kSpriteBufferBytes, nullptr);
  m_context->SetVertexBuffer(kVertexStride, 0, m_spriteVertexBuffer);
  if (!CreateConstantBuffers()) return false;
  // Must precede CreateQuadBuffers, which copies its vertices from the fullscreen quad model found
  // here.
  if (!LoadModels()) return false;
  CreateQuadBuffers();
  // Needs the constant buffers from above, since it attaches them to the shaders as they load.
  if (!LoadShaders()) return false;
  PreloadTextures();
  if (!LoadFonts()) return false;
  // Has to follow LoadShaders, because it also resolves the shaders of the composition passes by
  // name.
  CreateRenderTargets();
  SetRippleParameters(0.005f, 5.0f, 30.0f);
  m_debugLines.reserve(kDebugLineReserve);
  if (s_sceneHooks.fadeIn) s_sceneHooks.fadeIn();
  if (g_engine) m_context->SetVSync(g_engine->GetSettings().vsync);
  CreateLoadingIndicator();
  return true;
}

// The virtual height is fixed and the width follows the screen's aspect class. The camera must be
// told the same size, or its limits would be checked against a different view from the one drawn.
void Graphics::ChooseVirtualSize() {
  const Platform::ScreenSize screen = Platform::PrimaryScreenSize();
  m_screenAspect = ClassifyAspect(static_cast<float>(screen.width),
                                  static_cast<float>(screen.height));
  m_virtualWidth = VirtualWidthFor(m_screenAspect);
  m_virtualHeight = kVirtualHeight;
  m_camera.SetVirtualSize(m_virtualWidth, m_virtualHeight);
}

std::unique_ptr<GraphicsContext> Graphics::CreateContext(unsigned int width, unsigned int height,
                                                         bool fullscreen) {
  return std::make_unique<OpenGLContext>(width, height, kFeatureLevel, fullscreen, false);
}

bool Graphics::CreateAndInitializeContext() {
  // The later start-up steps use g_engine without a test and rely on this check having ended
  // Initialize first.
  if (!g_engine || !Platform::g_window) return false;
  const DisplaySettings& settings = g_engine->GetSettings();
  m_context = CreateContext(static_cast<unsigned int>(settings.width),
                            static_cast<unsigned int>(settings.height), settings.fullscreen);
  if (!m_context) return false;
  m_context->SetWindowHandle(*Platform::g_window);
  return m_context->Initialize();
}

void Graphics::SetInitialState() {
  const DisplaySettings& settings = g_engine->GetSettings();
  m_context->SetClearColor(0, 0, 0, 0);
  // The projection works in virtual units and the viewport does the scaling to pixels, so sprite
  // positions do not depend on the resolution.
  m_context->SetOrthoProjection(static_cast<unsigned int>(m_virtualWidth),
                                static_cast<unsigned int>(m_virtualHeight), 0.0f, 1.0f);
  m_context->SetDepthEnabled(false);
  m_context->SetRasterizerState(kRasterizerSolid);
  m_context->SetPrimitiveTopology(kTriangleList);
  SetLetterboxedViewport(static_cast<unsigned int>(settings.width),
                         static_cast<unsigned int>(settings.height));
}

bool Graphics::CreateConstantBuffers() {
  // The device sizes are 16, 32, 16 and 32 bytes; the processor copies match them.
  m_frameConstantBuffer = m_context->CreateConstantBuffer(12);
  m_metaballConstantBuffer = m_context->CreateConstantBuffer(sizeof(MetaballConstants));
  m_rippleConstantBuffer = m_context->CreateConstantBuffer(12);
  m_lightConstantBuffer = m_context->CreateConstantBuffer(sizeof(LightConstants));
  return m_frameConstantBuffer.IsValid() && m_metaballConstantBuffer.IsValid() &&
         m_rippleConstantBuffer.IsValid() && m_lightConstantBuffer.IsValid();
}

// The two quads are looked up once and kept as pointers into m_models, so their entries must stay
// there. A missing quad is reported but does not fail the start-up: without "quad" no sprite
// vertices are made, and without "fullscreen_quad" the fullscreen vertices keep position zero.
bool Graphics::LoadModels() {
  if (!LoadModelsFrom(ResourceDirectory("Models"), m_models)) return false;
  m_quadModel = FindModel("quad");
  m_fullscreenQuadModel = FindModel("fullscreen_quad");
  return true;
}

void Graphics::CreateQuadBuffers() {
  std::array<SpriteVertex, kQuadVertexCount> quad{};
  if (m_fullscreenQuadModel) quad = QuadVerticesOf(*m_fullscreenQuadModel);
  // Using m_quadColor keeps the buffer in step with the colour that DrawFullscreenQuad compares
  // against, so a first draw in that colour needs no upload.
  for (SpriteVertex& vertex : quad) SetColor(vertex, m_quadColor);
  m_fullscreenQuadBuffer = m_context->CreateVertexBuffer(kStaticBuffer, kQuadBufferBytes, quad.data());
  m_loadingIndicatorBuffer = m_context->CreateVertexBuffer(kDynamicBuffer, kQuadBufferBytes, nullptr);
}

bool Graphics::LoadShaders() {
  const std::string directory = ResourceDirectory("Shaders");
  // These two are loaded ahead of the directory walk, which skips them by name. Their handles are
  // stored without a test here, whereas a shader from the walk that fails to load ends the
  // start-up.
  m_vertexShaders["basic"] = m_context->LoadVertexShader(directory + "basic.vs");
  m_pixelShaders["texture"] = m_context->LoadPixelShader(directory + "texture.ps");
  for (const std::string& file : Platform::ListFiles(directory)) {
    const ResourcePath path(directory + file);
    if (path.extension == ".vs" && path.fileName != "basic") {
      const ResourceHandle shader = m_context->LoadVertexShader(path.fullPath);
      if (!shader.IsValid()) return false;
      m_vertexShaders[path.fileName] = shader;
    } else if (path.extension == ".ps" && path.fileName != "texture") {
      const ResourceHandle shader = m_context->LoadPixelShader(path.fullPath);
      if (!shader.IsValid()) return false;
      // Each pixel shader found by the walk gets the frame constants; the four attachments after
      // the loop add a buffer for particular shaders, with the light buffer shared by two of them.
      m_context->AttachConstantBuffer(m_frameConstantBuffer, shader);
      m_pixelShaders[path.fileName] = shader;
    }
  }
  m_context->AttachConstantBuffer(m_metaballConstantBuffer, FindPixelShader("metaball"));
  m_context->AttachConstantBuffer(m_rippleConstantBuffer, FindPixelShader("ripple"));
  m_context->AttachConstantBuffer(m_lightConstantBuffer, FindPixelShader("god_rays"));
  m_context->AttachConstantBuffer(m_lightConstantBuffer, FindPixelShader("light_source"));
  ++m_tableGeneration;
  return true;
}

// A handle is stored even when its texture did not load. The name is then known, so a later lookup
// returns the invalid handle without reporting an unknown texture.
void Graphics::PreloadTextures() {
  const std::string directory = ResourceDirectory("Textures");
  for (const char* name : kPreloadedTextures)
    RegisterTexture(name, m_context->LoadTexture(directory + name + ".png"));
}

void Graphics::CreateRenderTargets() {
  const DisplaySettings& settings = g_engine->GetSettings();
  const auto width = static_cast<unsigned int>(settings.width);
  const auto height = static_cast<unsigned int>(settings.height);
  // This target and "final_scene" have a fixed size of their own. SetResolution skips the same two
  // names, so the lists must agree.
  m_renderTargets["light"] = m_context->CreateRenderTarget(kLightTargetWidth, kLightTargetHeight);
  for (const char* name : kFullSizeTargets)
    m_renderTargets[name] = m_context->CreateRenderTarget(width, height);
  m_renderTargets["final_scene"] =
      m_context->CreateRenderTarget(kLightTargetWidth, kLightTargetHeight);
  m_targetWidth = width;
  m_targetHeight = height;
  // Possible now that the shaders and the targets are all in their tables; earlier, the lookups
  // would be reported as unknown names.
  ResolvePasses();
  ++m_tableGeneration;
}

void Graphics::CreateLoadingIndicator() {
  // Without a factory or a template the indicator stays null, and PlaceLoadingIndicator then
  // answers false, so loading goes on with no dial.
  if (!g_factory) return;
  m_loadingIndicator = g_factory->CreateTemplate(ResourceDirectory("Archetypes") + "fill_mechanism.xml");
  if (m_loadingIndicator) m_loadingIndicator->Initialize();
}

std::string Graphics::ResourceDirectory(const char* name) const {
  return g_engine ? g_engine->GetResourceDirectory(name).fullPath : std::string();
}

// ---------------------------------------------------------------------------------------------
// Resolution and viewport

void Graphics::SetResolution(unsigned int modeIndex, bool keepTargets) {
  // Ignored without a context or with an index outside the mode list: with 5 modes, 4 is the last
  // one accepted.
  if (!m_context || modeIndex >= m_displayModes.size()) return;
  m_context->SetDisplayMode(modeIndex);
  m_currentMode = m_displayModes[modeIndex];
  if (!keepTargets) {
    for (auto& [name, target] : m_renderTargets) {
      // ComposeWorld draws into these two with a fixed viewport, so they must not follow the
      // screen size.
      if (name == "light" || name == "final_scene") continue;
      m_context->ResizeRenderTarget(target, m_currentMode.width, m_currentMode.height);
    }
    m_targetWidth = m_currentMode.width;
    m_targetHeight = m_currentMode.height;
    // The names have not changed, but each batch has cached the size of its target for its
    // viewport and must read it again.
    ++m_tableGeneration;
  }
  SetLetterboxedViewport(m_currentMode.width, m_currentMode.height);
}

void Graphics::SetLetterboxedViewport(unsigned int width, unsigned int height) {
  m_letterbox = LetterboxedViewport(width, height, m_context->IsFullscreen());
  m_context->SetViewport(m_letterbox.x, m_letterbox.y, m_letterbox.width, m_letterbox.height);
  // Read back after SetViewport, so that the matrix belongs to the new viewport.
  m_viewportMatrix = m_context->GetViewportMatrix();
}

const Matrix4& Graphics::GetProjectionMatrix() const {
  // Static because a reference is returned; it stands in until there is a context to ask.
  static const Matrix4 identity = [] {
    Matrix4 m;
    MatrixIdentity(&m);
    return m;
  }();
  return m_context ? m_context->GetProjectionMatrix() : identity;
}

// Stores the values only. UploadConstants sends them to the device with the next drawn frame and
// sets the fourth element to 0.
void Graphics::SetRippleParameters(float amplitude, float frequency, float speed) {
  m_rippleProperties[0] = amplitude;
  m_rippleProperties[1] = frequency;
  m_rippleProperties[2] = speed;
}

// ---------------------------------------------------------------------------------------------
// Textures and the loading screen

void Graphics::RegisterTexture(const std::string& name, ResourceHandle handle) {
  // Replaces an earlier handle of the same name. Raising the generation makes batches resolve
  // again, so one whose texture was missing picks it up on its next frame.
  m_textures[name] = handle;
  ++m_tableGeneration;
}

bool Graphics::LoadAllTextures() {
  if (!m_context) return false;
  const std::string directory = ResourceDirectory("Textures");
  for (const std::string& file : Platform::ListFiles(directory)) {
    const ResourcePath path(directory + file);
    // Textures already registered, such as the preloaded ones, are not loaded twice.
    if (HasTexture(path.fileName)) continue;
    const ResourceHandle texture = m_context->LoadTexture(path.fullPath);
    // Only image files count: one that fails ends the loading with false, while the result for any
    // other extension is ignored.
    if (IsImageExtension(path.extension)) {
      if (!texture.IsValid()) return false;
      RegisterTexture(path.fileName, texture);
    }
    // The whole directory is loaded inside one call, so messages are pumped and the screen redrawn
    // after each file; otherwise the window would stop responding until the end.
    if (Platform::g_window) Platform::g_window->PumpMessages();
    DrawLoadingScreen();
  }
  return true;
}

void Graphics::DrawLoadingScreen() {
  if (!m_context || !m_drawsFrames) return;
  m_context->SetBlendState(kBlendAlpha);
  m_context->SetPrimitiveTopology(kTriangleList);
  m_context->SetVertexBuffer(kVertexStride, 0, m_fullscreenQuadBuffer);
  // The handles in m_passes are filled in by CreateRenderTargets, so this screen can be shown only
  // after that step.
  m_context->SetVertexShader(m_passes.basic);
  m_context->SetPixelShader(m_passes.texture);
  const ResourceHandle screen = FindTexture("loading_screen");
  m_context->SetTexture(screen);
  m_context->BeginFrame();
  // With the picture or the shader missing, the frame is still presented, just without the quad.
  if (screen.IsValid() && m_passes.texture.IsValid()) DrawFullscreenQuad(kWhite);
  m_context->Present();
}

// ---------------------------------------------------------------------------------------------
// Name tables

ResourceHandle Graphics::Find(std::unordered_map<std::string, ResourceHandle>& table,
                              const std::string& name, const char* kind) {
  // An unknown name is reported and gives a default handle. HasEveryResource and DrawTarget test
  // handles before drawing, so what depends on that name is left out of the picture.
  auto it = table.find(name);
  if (it != table.end()) return it->second;
  ReportMissing(kind, name);
  return {};
}

void Graphics::ReportMissing(const char* kind, const std::string& name) {
  // One report per kind and name for the life of this object; a name looked up in each frame would
  // otherwise be reported in each frame. A shader and a target both called "wall" count
  // separately.
  if (!m_reportedNames.insert(std::string(kind) + " " + name).second) return;
  FatalError("Unknown " + std::string(kind) + " \"" + name + "\": invalid hash_map<K, T> key");
}

ResourceHandle Graphics::FindTexture(const std::string& name) {
  return Find(m_textures, name, "texture");
}
ResourceHandle Graphics::FindRenderTarget(const std::string& name) {
  return Find(m_renderTargets, name, "render target");
}
ResourceHandle Graphics::FindVertexShader(const std::string& name) {
  return Find(m_vertexShaders, name, "vertex shader");
}
ResourceHandle Graphics::FindPixelShader(const std::string& name) {
  return Find(m_pixelShaders, name, "pixel shader");
}

const ModelVertices* Graphics::FindModel(const std::string& name) {
  auto it = m_models.find(name);
  if (it != m_models.end()) return &it->second;
  ReportMissing("model", name);
  return nullptr;
}

// Turns the fixed names of the composition into handles once, which spares the frame those string
// lookups. "wall" appears both as a shader and as a target, which is no clash because each kind
// has its own table.
void Graphics::ResolvePasses() {
  m_passes.basic = FindVertexShader("basic");
  m_passes.texture = FindPixelShader("texture");
  m_passes.metaball = FindPixelShader("metaball");
  m_passes.horizontalBlur = FindPixelShader("horizontal_blur");
  m_passes.verticalBlur = FindPixelShader("vertical_blur");
  m_passes.ripple = FindPixelShader("ripple");
  m_passes.wall = FindPixelShader("wall");
  m_passes.godRays = FindPixelShader("god_rays");
  auto target = [this](const char* name) { return FindRenderTarget(name); };
  m_passes.light = target("light");
  m_passes.background = target("background");
  m_passes.defaultLayer = target("default");
  m_passes.wallLayer = target("wall");
  m_passes.fluid = target("fluid");
  m_passes.tiles = target("tiles");
  m_passes.foreground = target("foreground");
  m_passes.scene = target("scene");
  m_passes.menuBackground = target("menu_background");
  m_passes.hud = target("hud");
  m_passes.topmost = target("topmost");
  m_passes.fluidHorizontalBlur = target("fluid_h_blur");
  m_passes.fluidVerticalBlur = target("fluid_v_blur");
  m_passes.fluidRipple = target("fluid_ripple");
  m_passes.finalScene = target("final_scene");
}

// ---------------------------------------------------------------------------------------------
// Sprites

void Graphics::HandleMessage(Message& message) {
  // The type number alone chooses the cast, so a message must carry the number that belongs to its
  // class.
  switch (message.type) {
    case MessageType::AddSprite:
      AddSprite(static_cast<AddSpriteMsg&>(message).sprite, true);
      break;
    case MessageType::RemoveSprite:
      RemoveSprite(static_cast<RemoveSpriteMsg&>(message).sprite);
      break;
    case MessageType::Quit:
      // The last picture would otherwise stand frozen while the game shuts down.
      if (Platform::g_window) Platform::g_window->Hide();
      break;
    default:
      break;
  }
}

// Finds the first batch with the sprite's key or appends a new one. insert is false when
// RebatchSprite calls, because that sprite is already linked in the list.
void Graphics::AddSprite(Sprite* sprite, bool insert) {
  if (!sprite) return;
  int index = -1;
  for (std::size_t i = 0; i < m_batches.size(); ++i)
    if (m_batches[i]->Matches(*sprite)) {
      index = static_cast<int>(i);
      break;
    }
  if (index < 0) {
    m_batches.push_back(std::make_unique<SpriteBatch>(
        sprite->GetVertexShader(), sprite->GetPixelShader(), sprite->GetRenderTarget(),
        sprite->GetTexture(), sprite->GetBlendMode()));
    index = static_cast<int>(m_batches.size() - 1);
  }
  // The sprite keeps a position in m_batches, so erasing or reordering batches would send sprites
  // to the wrong one.
  sprite->SetBatchIndex(index);
  if (insert) m_sprites.Insert(sprite);
  // A texture that is missing or failed to load has size (0, 0).
  unsigned int width = 0, height = 0;
  // The name is looked up on both branches, so an unknown texture is reported even without a
  // context.
  if (m_context) m_context->GetTextureSize(FindTexture(sprite->GetTexture()), width, height);
  else FindTexture(sprite->GetTexture());
  sprite->SetTextureSize(Vec2(static_cast<float>(width), static_cast<float>(height)));
}

void Graphics::RemoveSprite(Sprite* sprite) { m_sprites.Remove(sprite); }

// For a listed sprite whose shaders, target, texture or blend mode have changed. One that is not
// listed is left alone, as it gets its batch when it is added.
void Graphics::RebatchSprite(Sprite* sprite) {
  if (m_sprites.Contains(sprite)) AddSprite(sprite, false);
}

// ---------------------------------------------------------------------------------------------
// Debug drawing

void Graphics::DrawLine(const Vec2& from, const Vec2& to, const Color& color) {
  m_debugLines.push_back({from.x, from.y, 0.0f, 1.0f, color.r, color.g, color.b, color.a});
  m_debugLines.push_back({to.x, to.y, 0.0f, 1.0f, color.r, color.g, color.b, color.a});
}

void Graphics::DrawCircle(const Vec2& centre, float radius, const Color& color) {
  constexpr int kSegments = 8;
  auto point = [&](int k) {
    // Eight steps of 45 degrees. With radius 2, point 0 is (2, 0) and point 1 about (1.41, 1.41);
    // point 8 comes back to point 0 and closes the outline.
    const float angle = static_cast<float>(k) * kPi / 4;
    return centre + Vec2(std::cos(angle), std::sin(angle)) * radius;
  };
  for (int k = 0; k < kSegments; ++k) DrawLine(point(k), point(k + 1), color);
}

void Graphics::DrawBox(const Vec2& minimum, const Vec2& maximum, const Color& color) {
  const Vec2 topLeft(minimum.x, maximum.y), bottomRight(maximum.x, minimum.y);
  DrawLine(minimum, topLeft, color);
  DrawLine(topLeft, maximum, color);
  DrawLine(maximum, bottomRight, color);
  DrawLine(bottomRight, minimum, color);
}

// ---------------------------------------------------------------------------------------------
// The frame

void Graphics::Update(float dt) {
  // Moves before any vertices are made, so that they use this frame's view and shake. It also runs
  // without a context.
  m_camera.Update(dt);
  if (!m_context) return;
  if (m_drawsFrames) UploadConstants();
  // While objects load, no sprite vertices are made and the dial takes the place of the game's
  // picture.
  if (g_factory && g_factory->IsLoading()) {
    ShowLoadingIndicator();
    m_debugLines.clear();
    return;
  }
  // Done even when the frame is not drawn; PassFrameUndrawn then empties the batches again, so
  // they do not fill up from frame to frame.
  GenerateSpriteVertices();
  if (m_drawsFrames) DrawFrame();
  else PassFrameUndrawn();
  m_debugLines.clear();
}

void Graphics::DrawFrame() {
  ClearRenderTargets();
  m_context->SetPrimitiveTopology(kTriangleList);
  // The fullscreen quads of the previous frame left their own buffer bound, and DrawBatches does
  // not bind one itself.
  m_context->SetVertexBuffer(kVertexStride, 0, m_spriteVertexBuffer);
  DrawBatches();
  ComposeWorld();
  ComposeBackBuffer();
  m_context->Present();
}

// Everything a drawn frame does but the drawing: each batch looks its names up (an unknown one
// is reported just the same) and starts the next frame empty, the scene's shader is looked up,
// and the letterbox follows the back buffer, for the cursor's mapping.
void Graphics::PassFrameUndrawn() {
  for (const std::unique_ptr<SpriteBatch>& batch : m_batches) {
    ResolveBatch(*batch);
    batch->Clear();
  }
  // Mirrors ComposeBackBuffer, which uses the ripple shader during a pause and looks up the
  // scene's shader otherwise.
  if (!(g_engine && g_engine->IsPaused())) FindPixelShader(m_sceneShader);
  FollowBackBuffer();
}

void Graphics::UploadConstants() {
  // The engine time goes into the third element; the buffers are uploaded ahead of the loading
  // check, so the loading frames have them too.
  m_frameConstants.values[2] = g_engine ? g_engine->GetTime() : 0.0f;
  m_rippleProperties[3] = 0;
  m_context->UpdateBuffer(m_frameConstantBuffer, m_frameConstants.values, sizeof(m_frameConstants));
  m_context->UpdateBuffer(m_metaballConstantBuffer, m_metaballConstants.values,
                          sizeof(m_metaballConstants));
  m_context->UpdateBuffer(m_rippleConstantBuffer, m_rippleProperties, sizeof(m_rippleProperties));
  m_context->UpdateBuffer(m_lightConstantBuffer, &m_lightConstants, sizeof(m_lightConstants));
}

void Graphics::ClearRenderTargets() {
  // Cleared to transparent black, so that the empty parts of a layer let the layers beneath show
  // through.
  for (auto& [name, target] : m_renderTargets) m_context->ClearRenderTarget(target, 0, 0, 0, 0);
}

void Graphics::GenerateSpriteVertices() {
  if (!m_quadModel) return;
  const Matrix4& projection = m_context->GetProjectionMatrix();
  // The view comes first and the projection second, as vectors are rows. Screen-space sprites get
  // the projection alone and so ignore camera movement, zoom and shake.
  const Matrix4 worldToClip = m_camera.GetView() * projection;
  // List order becomes vertex order inside a batch, so of two overlapping sprites in one batch the
  // later one lies on top.
  for (Sprite* sprite = m_sprites.First(); sprite; sprite = SpriteList::Next(sprite)) {
    if (!sprite->IsVisible()) continue;
    const int index = sprite->GetBatchIndex();
    const bool batched = index >= 0 && static_cast<std::size_t>(index) < m_batches.size();
    TENVIK_ASSERT(batched, "every listed sprite has a batch");
    // Repeats the assertion's condition as a plain test, so the sprite is skipped wherever the
    // assertion does not stop the program.
    if (!batched) continue;
    m_batches[static_cast<std::size_t>(index)]->AppendSprite(
        *sprite, *m_quadModel, sprite->IsScreenSpace() ? projection : worldToClip);
  }
}

void Graphics::ResolveBatch(SpriteBatch& batch) {
  SpriteBatch::Resources& resources = batch.Resolved();
  // Four string lookups per batch are spared while the tables stand still. A batch resolved at
  // generation 7 looks its names up again once the count is 8.
  if (resources.generation == m_tableGeneration) return;
  resources.vertexShader = FindVertexShader(batch.VertexShader());
  resources.pixelShader = FindPixelShader(batch.PixelShader());
  resources.renderTarget = FindRenderTarget(batch.RenderTarget());
  resources.texture = FindTexture(batch.Texture());
  // Zeroed first, so that the size of an earlier target cannot linger if the call writes nothing.
  resources.targetWidth = 0;
  resources.targetHeight = 0;
  m_context->GetTextureSize(resources.renderTarget, resources.targetWidth, resources.targetHeight);
  resources.generation = m_tableGeneration;
}

void Graphics::DrawBatches() {
  // Batches are drawn in the order they were created. Where two share a target, the younger one
  // covers the older, whatever the order of their sprites in the list.
  for (const std::unique_ptr<SpriteBatch>& batch : m_batches) {
    // Ahead of the test for an empty batch, so unknown names are reported even when there is
    // nothing to draw.
    ResolveBatch(*batch);
    const SpriteBatch::Resources& resources = batch->Resolved();
    m_context->SetViewport(0, 0, resources.targetWidth, resources.targetHeight);
    m_context->SetVertexShader(resources.vertexShader);
    m_context->SetPixelShader(resources.pixelShader);
    m_context->SetTexture(resources.texture);
    m_context->SetRenderTarget(resources.renderTarget);
    m_context->SetBlendState(BlendMode::BlendStateIndex(batch->BlendMode()));
    if (batch->Count() == 0) continue;
    if (!HasEveryResource(resources)) {
      // Must be emptied although nothing was drawn, or these vertices would be drawn or counted
      // together with the next frame's.
      batch->Clear();
      continue;
    }
    // Each upload replaces the previous batch's vertices in the shared buffer, so the draw has to
    // follow before the next batch is uploaded.
    m_context->UpdateBuffer(m_spriteVertexBuffer, batch->Vertices(), batch->Count() * kVertexStride);
    m_context->Draw(batch->Count(), 0);
    batch->Clear();
  }
}

void Graphics::ComposeWorld() {
  const Passes& p = m_passes;
  // The world targets all have one size: the configured one until a resolution is applied.
  m_context->SetViewport(0, 0, m_targetWidth, m_targetHeight);
  m_context->SetVertexShader(p.basic);
  m_context->SetBlendState(kBlendAlpha);

  // Water: threshold into a liquid, then blur it both ways.
  m_context->SetRenderTarget(p.fluidHorizontalBlur);
  // Each target is named after the pass that reads it, not the one that fills it. The thresholded
  // water lands in fluid_h_blur, its horizontal blur in fluid_v_blur, and the finished blur in
  // fluid_ripple. No pass reads the target it is writing to.
  DrawTarget(p.fluid, p.metaball, kWhite);
  m_context->SetRenderTarget(p.fluidVerticalBlur);
  DrawTarget(p.fluidHorizontalBlur, p.horizontalBlur, kWhite);
  m_context->SetRenderTarget(p.fluidRipple);
  DrawTarget(p.fluidVerticalBlur, p.verticalBlur, kWhite);

  // The layers go down from back to front, so the order of these draws decides what covers what:
  // water lies over the default layer but under wall, tiles and foreground.
  m_context->SetRenderTarget(p.scene);
  DrawTarget(p.background, p.texture, kWhite);
  DrawTarget(p.defaultLayer, p.texture, kWhite);
  DrawTarget(p.fluidRipple, p.ripple, Color(3.0f, 3.0f, 3.0f, 1.0f));
  DrawTarget(p.wallLayer, p.wall, kWhite);
  DrawTarget(p.tiles, p.texture, kWhite);
  DrawTarget(p.foreground, p.texture, kWhite);

  // Light shafts from a black silhouette of the scene, at low resolution.
  m_context->SetViewport(0, 0, kLightTargetWidth, kLightTargetHeight);
  m_context->SetRenderTarget(p.light);
  DrawTarget(p.scene, p.texture, Color(0.0f, 0.0f, 0.0f, 1.0f));
  // Has the same size as the light target, so the small viewport set above fits both passes.
  m_context->SetRenderTarget(p.finalScene);
  DrawTarget(p.light, p.godRays, kWhite);
}

void Graphics::FollowBackBuffer() {
  // Starts from the current mode, which remains the answer if the context leaves the values alone.
  unsigned int width = m_currentMode.width, height = m_currentMode.height;
  m_context->GetBackBufferSize(width, height);
  SetLetterboxedViewport(width, height);
}

void Graphics::ComposeBackBuffer() {
  const Passes& p = m_passes;
  // Replaces the small viewport that ComposeWorld leaves behind; without this the picture would be
  // confined to the size of the light target.
  FollowBackBuffer();
  m_context->BeginFrame();
  const bool paused = g_engine && g_engine->IsPaused();
  const ResourceHandle sceneShader = paused ? p.ripple : FindPixelShader(m_sceneShader);
  // In a pause the scene is drawn at a quarter of full alpha, whatever m_sceneAlpha says.
  const Color sceneColor(1, 1, 1, paused ? 0.25f : m_sceneAlpha);
  DrawTarget(p.finalScene, sceneShader, sceneColor);
  // The light shafts are laid down first and the full-size scene is added to them. Alpha blending
  // must return afterwards, or the layers above would brighten the picture instead of covering it.
  m_context->SetBlendState(kBlendAdditive);
  DrawTarget(p.scene, sceneShader, sceneColor);
  m_context->SetBlendState(kBlendAlpha);

  // These three use the plain texture shader in white, so neither a pause nor the scene's alpha
  // and shader affects menus and the hud.
  DrawTarget(p.menuBackground, p.texture, kWhite);
  DrawTarget(p.hud, p.texture, kWhite);
  DrawTarget(p.topmost, p.texture, kWhite);
}

void Graphics::DrawTarget(ResourceHandle target, ResourceHandle pixelShader, const Color& color) {
  // A missing shader or source draws nothing rather than through what is still bound.
  if (!target.IsValid() || !pixelShader.IsValid()) return;
  m_context->SetPixelShader(pixelShader);
  m_context->SetTexture(target);
  DrawFullscreenQuad(color);
}

void Graphics::DrawFullscreenQuad(const Color& color) {
  // The colour is stored in the vertices, so they are uploaded only when it changes. Starting from
  // white, ComposeWorld causes four uploads: 3 for the water, white for the wall, black for the
  // silhouette and white for the shafts.
  if (!SameColor(color, m_quadColor)) {
    std::array<SpriteVertex, kQuadVertexCount> quad{};
    if (m_fullscreenQuadModel) quad = QuadVerticesOf(*m_fullscreenQuadModel);
    for (SpriteVertex& vertex : quad) SetColor(vertex, color);
    m_context->UpdateBuffer(m_fullscreenQuadBuffer, quad.data(), kQuadBufferBytes);
    // Has to be recorded together with the upload, or the next comparison would be made against a
    // colour the buffer does not hold.
    m_quadColor = color;
  }
  m_context->SetVertexBuffer(kVertexStride, 0, m_fullscreenQuadBuffer);
  m_context->Draw(static_cast<unsigned int>(kQuadVertexCount), 0);
}

// ---------------------------------------------------------------------------------------------
// The loading indicator

void Graphics::SetSceneHooks(const SceneHooks& hooks) { s_sceneHooks = hooks; }

bool Graphics::ShowsNoLoadingView() const {
  // An empty hook counts as no, so the indicator is shown by default.
  return s_sceneHooks.hidesLoadingView && s_sceneHooks.hidesLoadingView();
}

bool Graphics::PlaceLoadingIndicator() {
  // The lookup happens once, even if it finds nothing; from then on a missing sprite or transform
  // makes each call return false.
  if (!m_indicatorLookedUp) {
    m_indicatorLookedUp = true;
    if (m_loadingIndicator) {
      m_indicatorSprite = m_loadingIndicator->GetComponent<Sprite>("Sprite");
      m_indicatorTransform = m_loadingIndicator->GetComponent<Transform>("Transform");
    }
  }
  if (!m_indicatorSprite || !m_indicatorTransform) return false;
  m_indicatorTransform->pos = Vec2(1100.0f, -600.0f);
  // The dial fills with the load: frame = frames x progress, within the animation.
  const int frames = m_indicatorSprite->GetFrameCount();
  const float progress = g_factory ? g_factory->GetLoadProgress() : 0.0f;
  // With 8 frames, progress 0.5 gives frame 4. Progress 1 gives 8, which the clamp brings back to
  // 7, the last frame.
  int frame = static_cast<int>(static_cast<float>(frames) * progress);
  frame = frames > 0 ? Clamp(frame, 0, frames - 1) : 0;
  m_indicatorSprite->SetCurrentFrame(frame);
  // A step of zero time after the new position and frame, before DrawLoadingIndicator reads the
  // world matrix and texture mapping.
  m_indicatorSprite->Update(0);
  return true;
}

void Graphics::ShowLoadingIndicator() {
  if (ShowsNoLoadingView()) return;
  // The dial is placed even when frames are not drawn, and this test guarantees
  // DrawLoadingIndicator a sprite that is not null.
  if (!PlaceLoadingIndicator()) return;
  if (m_drawsFrames) DrawLoadingIndicator();
}

void Graphics::DrawLoadingIndicator() {
  const ResourceHandle texture = FindTexture(m_indicatorSprite->GetTexture());
  m_context->SetTexture(texture);
  std::array<SpriteVertex, kQuadVertexCount> quad{};
  if (m_fullscreenQuadModel) quad = QuadVerticesOf(*m_fullscreenQuadModel);
  Matrix4 half;
  MatrixScaling(&half, 0.5f, 0.5f);
  // The halving comes after the world matrix, so it shrinks position as well as size: a world
  // point at (1100, -600) ends at (550, -300) in virtual units.
  const Matrix4 toClip = m_indicatorSprite->GetWorld() * half * m_context->GetProjectionMatrix();
  const TexCoordMapping mapping = m_indicatorSprite->GetTexCoordMapping();
  for (SpriteVertex& vertex : quad) {
    float clip[4];
    TransformRow(vertex.position, toClip, clip);
    vertex.position[0] = clip[0];
    vertex.position[1] = clip[1];
    vertex.position[2] = 0;  // depth plays no part; keep it off the far plane
    vertex.position[3] = clip[3];
    // Moves the quad's 0 to 1 range onto one cell of the sheet. With scale 0.25 and offset 0.5, u
    // runs from 0.5 to 0.75.
    vertex.texCoord[0] = mapping.scaleU * vertex.texCoord[0] + mapping.offsetU;
    vertex.texCoord[1] = mapping.scaleV * vertex.texCoord[1] + mapping.offsetV;
  }
  m_context->UpdateBuffer(m_loadingIndicatorBuffer, quad.data(), kQuadBufferBytes);
  m_context->SetBlendState(kBlendAlpha);
  m_context->SetPrimitiveTopology(kTriangleList);
  m_context->SetVertexBuffer(kVertexStride, 0, m_loadingIndicatorBuffer);
  m_context->SetVertexShader(m_passes.basic);
  m_context->SetPixelShader(m_passes.texture);
  m_context->BeginFrame();
  // A missing texture leaves out the dial, but the frame is still presented.
  if (texture.IsValid()) m_context->Draw(static_cast<unsigned int>(kQuadVertexCount), 0);
  m_context->Present();
}

}  // namespace Tenvik
