#pragma once
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/Engine.h"
#include "graphics/Graphics.h"
#include "graphics/ScreenModeList.h"
#include "platform/Window.h"
#include "tests/support/TestEnvironment.h"

namespace Tenvik {

class GameObject;
class Sprite;

namespace Testing {

struct Pixel {
  int r = 0, g = 0, b = 0, a = 0;
};

// A real graphics system on the software renderer: small render targets, textures written as
// files for each test, and sprites on objects the test owns.
class GraphicsFixture : public ::testing::Test {
 protected:
  struct Options {
    unsigned int width = 64;
    unsigned int height = 64;
    std::vector<ScreenMode> screenModes{{800, 450, 60, 1}};
    // Empty: the game's own shaders with light shafts that add nothing (cheap to draw).
    std::string shaderDirectory;
    bool withLoadingIndicator = true;
    // The loading indicator's sprite element; empty: a four-frame dial.
    std::string indicatorSprite;
    // Start-up is expected to succeed (and to load every texture); otherwise the result of
    // Engine::Initialize is only recorded in m_initialized.
    bool expectStart = true;
  };

  void TearDown() override;

  void WriteTexture(const std::string& name, unsigned int width, unsigned int height,
                    const std::function<std::array<unsigned char, 4>(unsigned int, unsigned int)>&
                        pixel);
  void WriteSolidTexture(const std::string& name, std::array<unsigned char, 4> rgba);
  void WriteAnimation(const std::string& name, const std::string& text);
  // A copy of the game's shaders in a folder of its own, where a test may replace some.
  std::string CopyGameShaders();
  // The game's shaders with light shafts that add nothing, so the back buffer shows exactly
  // the scene and the overlays.
  std::string ShadersWithoutLightShafts();

  // Starts the engine with a Factory and the graphics system.
  void Start(const Options& options);
  void Start() { Start(Options()); }

  // A sprite on an object with a transform, covering the target pixels [x0, x1) x [y0, y1)
  // of a target of the configured size with the camera at rest.
  // configure runs before the sprite initialises (registers).
  Sprite* AddSprite(const std::string& texture, int x0, int y0, int x1, int y1,
                    const std::string& renderTarget = "default", int zLayer = 0,
                    const std::function<void(Sprite&)>& configure = {});
  // World point of a target pixel (its top-left corner), camera at rest.
  Vec2 WorldAtPixel(float x, float y) const;

  // Updates the test's sprites, then runs one engine frame.
  void Frame();
  Pixel At(const std::string& target, unsigned int x, unsigned int y);
  Pixel BackBufferAt(unsigned int x, unsigned int y);
  std::vector<unsigned char> ReadTarget(const std::string& target, unsigned int& width,
                                        unsigned int& height);

  Graphics& graphics() { return *g_graphics; }
  GraphicsContext& context() { return *g_graphics->GetContext(); }

  TempDir m_dir;
  MessageBoxRecorder m_boxes;
  Options m_options;
  std::unique_ptr<Engine> m_engine;
  std::unique_ptr<Platform::Window> m_window;
  std::vector<GameObject*> m_objects;
  bool m_started = false;
  bool m_initialized = false;
};

}  // namespace Testing
}  // namespace Tenvik
