#pragma once
#include <array>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Color.h"
#include "engine/Matrix4.h"
#include "engine/System.h"
#include "engine/Vec2.h"
#include "graphics/Camera.h"
#include "graphics/GraphicsContext.h"
#include "graphics/Letterbox.h"
#include "graphics/SpriteBatch.h"
#include "graphics/SpriteList.h"
#include "graphics/SpriteVertex.h"

namespace Tenvik {

class GameObject;
class Sprite;
class Transform;

// Owns everything drawn: the graphics context, the camera, the named shaders, textures, models
// and render targets, the registered sprites and their batches, and the fixed chain of passes
// that turns them into a frame.
class Graphics : public System {
 public:
  static constexpr unsigned int kLightTargetWidth = 640;
  static constexpr unsigned int kLightTargetHeight = 480;
  // The render targets of the window's size: the sprite layers and overlays, in creation order
  // after "light"; "final_scene" comes last.
  static constexpr std::array<const char*, 13> kFullSizeTargets = {
      "background",  "default",         "wall", "fluid",   "tiles",        "foreground",
      "scene",       "menu_background", "hud",  "topmost", "fluid_h_blur", "fluid_v_blur",
      "fluid_ripple"};

  Graphics();
  ~Graphics() override;

  bool Initialize() override;
  // One frame: the loading indicator while a scene loads, otherwise the whole composition.
  void Update(float dt) override;
  // On by default. Off, frames and the loading screen draw and present nothing, while
  // everything else a frame does goes on as before (the camera, the sprites and their batches,
  // the reports of unknown names, the letterbox): a frame drawn after undrawn ones shows the
  // same picture as when every frame is drawn. For runs that look at chosen frames only.
  void SetDrawsFrames(bool draws) { m_drawsFrames = draws; }
  bool DrawsFrames() const { return m_drawsFrames; }
  void HandleMessage(Message& message) override;
  std::string GetName() override { return "Graphics"; }

  // Display mode and resolution. keepTargets false also resizes the full-size render targets.
  void SetResolution(unsigned int modeIndex, bool keepTargets);
  const std::vector<DisplayMode>& GetDisplayModes() const { return m_displayModes; }
  const DisplayMode& GetCurrentMode() const { return m_currentMode; }
  unsigned int GetCurrentModeIndex() const {
    return m_context ? m_context->GetDisplayModeIndex() : 0;
  }
  const Vec2& GetScreenAspect() const { return m_screenAspect; }

  // Scene transitions: the pixel shader of the final composite ("texture" plain, "ripple") and
  // the three ripple values. m_sceneAlpha and m_rippleProperties[0] may be tweened in place.
  void SetSceneShader(const std::string& name) { m_sceneShader = name; }
  void SetRippleParameters(float amplitude, float frequency, float speed);

  // Loads every texture of the Textures directory not yet registered, with the loading screen
  // between files. False at the first image that does not load (the rest stay unloaded).
  bool LoadAllTextures();
  // The "loading_screen" texture over the whole viewport, presented at once.
  void DrawLoadingScreen();

  // Sprites (normally through the add and remove messages).
  void AddSprite(Sprite* sprite, bool insert);
  void RemoveSprite(Sprite* sprite);
  // Moves a listed sprite to the batch of its current key.
  void RebatchSprite(Sprite* sprite);
  SpriteList& GetSpriteList() { return m_sprites; }
  std::size_t GetBatchCount() const { return m_batches.size(); }
  const SpriteBatch& GetBatch(std::size_t index) const { return *m_batches[index]; }

  // Debug outlines: queued and discarded at the end of every frame, never drawn.
  void DrawLine(const Vec2& from, const Vec2& to, const Color& color);
  void DrawCircle(const Vec2& centre, float radius, const Color& color);
  void DrawBox(const Vec2& minimum, const Vec2& maximum, const Color& color);
  std::size_t GetDebugLineVertexCount() const { return m_debugLines.size(); }

  // Named resources. A name that is not registered is reported once (with the name) and gives
  // an invalid handle, which draws nothing.
  ResourceHandle FindTexture(const std::string& name);
  ResourceHandle FindRenderTarget(const std::string& name);
  ResourceHandle FindVertexShader(const std::string& name);
  ResourceHandle FindPixelShader(const std::string& name);
  bool HasTexture(const std::string& name) const { return m_textures.count(name) != 0; }
  const ModelVertices* FindModel(const std::string& name);

  GraphicsContext* GetContext() const { return m_context.get(); }
  // World-to-clip and clip-to-window mappings, for turning the cursor into world points: the
  // orthographic projection of the virtual size and the letterboxed viewport of the window.
  const Matrix4& GetProjectionMatrix() const;
  const Matrix4& GetViewportMatrix() const { return m_viewportMatrix; }
  const Viewport& GetLetterboxedViewport() const { return m_letterbox; }

  // The loading indicator's object (null when its file could not be read).
  GameObject* GetLoadingIndicator() const { return m_loadingIndicator; }
  // What the scene flow, which lies above graphics, answers and does for it; the flow installs
  // them for as long as it lives.
  struct SceneHooks {
    // The scene on screen goes without the loading indicator (splashes, menus).
    bool (*hidesLoadingView)() = nullptr;
    // The first scene fades in once graphics has started.
    void (*fadeIn)() = nullptr;
  };
  static void SetSceneHooks(const SceneHooks& hooks);

  float m_sceneAlpha = 1.0f;
  // Amplitude, frequency, speed; the fourth value pads the upload to 16 bytes.
  float m_rippleProperties[4] = {0.005f, 5.0f, 30.0f, 0.0f};
  static_assert(sizeof(m_rippleProperties) == 16);
  Camera m_camera;
  std::string m_sceneShader = "texture";

  // The virtual screen, chosen at start-up from the desktop's shape; the camera and the
  // projection follow it.
  float GetVirtualWidth() const { return m_virtualWidth; }
  float GetVirtualHeight() const { return m_virtualHeight; }

 protected:
  // The device the system draws with; tests may supply their own.
  virtual std::unique_ptr<GraphicsContext> CreateContext(unsigned int width, unsigned int height,
                                                         bool fullscreen);

 private:
  struct LineVertex {
    float x, y, z, w;
    float r, g, b, a;
  };
  // Constant buffer contents, each padded to the device buffer's 16-byte multiple.
  struct FrameConstants {
    float values[4] = {0, 0, 0, 0};  // the third is the engine time in seconds
  };
  struct MetaballConstants {
    float values[8] = {0.7f, 0.5f, 0.7f, 0.85f, 0.0f, 0.5f, 1.0f, 1.0f};
  };
  struct LightConstants {
    float values[7] = {0.99f, 0.95f, 0.5f, 0.5f, 0.5f, 0.5f, 15.0f};
    int samples = 50;
  };
  // Each upload copies the whole device buffer from these.
  static_assert(sizeof(FrameConstants) == 16 && sizeof(MetaballConstants) == 32 &&
                sizeof(LightConstants) == 32);

  // The fixed passes' shaders and targets, looked up once their tables are complete.
  struct Passes {
    ResourceHandle basic, texture, metaball, horizontalBlur, verticalBlur, ripple, wall, godRays;
    ResourceHandle light, background, defaultLayer, wallLayer, fluid, tiles, foreground, scene;
    ResourceHandle menuBackground, hud, topmost, fluidHorizontalBlur, fluidVerticalBlur;
    ResourceHandle fluidRipple, finalScene;
  };

  // Start-up steps.
  void ChooseVirtualSize();
  bool CreateAndInitializeContext();
  void SetInitialState();
  bool CreateConstantBuffers();
  bool LoadModels();
  void CreateQuadBuffers();
  bool LoadShaders();
  void PreloadTextures();
  void CreateRenderTargets();
  void CreateLoadingIndicator();

  // Frame steps.
  void DrawFrame();
  void PassFrameUndrawn();
  void FollowBackBuffer();
  void ShowLoadingIndicator();
  void UploadConstants();
  void ClearRenderTargets();
  void GenerateSpriteVertices();
  void DrawBatches();
  void ResolveBatch(SpriteBatch& batch);
  void ComposeWorld();
  void ComposeBackBuffer();
  void DrawLoadingIndicator();
  bool PlaceLoadingIndicator();
  void DrawTarget(ResourceHandle target, ResourceHandle pixelShader, const Color& color);
  void DrawFullscreenQuad(const Color& color);
  void SetLetterboxedViewport(unsigned int width, unsigned int height);
  bool ShowsNoLoadingView() const;

  static SceneHooks s_sceneHooks;

  ResourceHandle Find(std::unordered_map<std::string, ResourceHandle>& table,
                      const std::string& name, const char* kind);
  void ReportMissing(const char* kind, const std::string& name);
  void ResolvePasses();
  void RegisterTexture(const std::string& name, ResourceHandle handle);
  std::string ResourceDirectory(const char* name) const;

  std::unique_ptr<GraphicsContext> m_context;
  std::vector<std::unique_ptr<SpriteBatch>> m_batches;
  SpriteList m_sprites;
  std::unordered_map<std::string, ResourceHandle> m_vertexShaders;
  std::unordered_map<std::string, ResourceHandle> m_pixelShaders;
  std::unordered_map<std::string, ResourceHandle> m_renderTargets;
  std::unordered_map<std::string, ResourceHandle> m_textures;
  std::map<std::string, ModelVertices> m_models;
  const ModelVertices* m_quadModel = nullptr;
  const ModelVertices* m_fullscreenQuadModel = nullptr;
  std::vector<DisplayMode> m_displayModes;
  DisplayMode m_currentMode;
  Vec2 m_screenAspect;
  float m_virtualWidth = 1366.0f;
  float m_virtualHeight = 768.0f;
  Viewport m_letterbox;
  // Size of the full-size render targets.
  unsigned int m_targetWidth = 0;
  unsigned int m_targetHeight = 0;
  Passes m_passes;
  Matrix4 m_viewportMatrix;

  ResourceHandle m_spriteVertexBuffer;
  ResourceHandle m_fullscreenQuadBuffer;
  ResourceHandle m_loadingIndicatorBuffer;
  ResourceHandle m_frameConstantBuffer;
  ResourceHandle m_metaballConstantBuffer;
  ResourceHandle m_rippleConstantBuffer;
  ResourceHandle m_lightConstantBuffer;
  FrameConstants m_frameConstants;
  MetaballConstants m_metaballConstants;
  LightConstants m_lightConstants;
  Color m_quadColor;

  GameObject* m_loadingIndicator = nullptr;
  Sprite* m_indicatorSprite = nullptr;
  Transform* m_indicatorTransform = nullptr;
  bool m_indicatorLookedUp = false;
  bool m_drawsFrames = true;

  std::vector<LineVertex> m_debugLines;
  // Bumped whenever a name table changes, so batches refresh their resolved handles.
  unsigned long long m_tableGeneration = 1;
  std::set<std::string> m_reportedNames;
};

// The one graphics system; set by its constructor, cleared by its destructor.
extern Graphics* g_graphics;

}  // namespace Tenvik
