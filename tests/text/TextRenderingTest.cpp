#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/BlockNew.h"
#include "engine/Engine.h"
#include "engine/Random.h"
#include "graphics/Graphics.h"
#include "graphics/ParticleSystem.h"
#include "graphics/Sprite.h"
#include "graphics/Text.h"
#include "objects/GameObject.h"
#include "objects/Transform.h"
#include "platform/Window.h"
#include "tests/support/TestEnvironment.h"

namespace Tenvik {
namespace {

constexpr unsigned int kWidth = 128;
constexpr unsigned int kHeight = 96;

// The real graphics system on Mesa's software renderer, drawing into a small window with the
// game's shaders and models. Fonts and textures come from a folder of the test's own.
class Rendering : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string resources = Testing::SourceDir() + "/Resources/";
    for (const char* name : {"Shaders", "Models", "Animations"})
      m_engine.AddResourceDirectory(name, resources + name + "/");
    m_engine.AddResourceDirectory("Fonts", m_dir.Path() + "/Fonts/");
    m_engine.AddResourceDirectory("Textures", m_dir.Path() + "/Textures/");
    m_engine.GetSettings() = DisplaySettings{int(kWidth), int(kHeight), false, false};
    m_engine.SetFixedStep(true);
    SRand(3);
    std::filesystem::create_directories(m_dir.Path() + "/Textures");
    WriteSheetFont();
    WriteWhiteTexture();

    m_window = std::make_unique<Platform::Window>("text test", kWidth, kHeight, false);
    m_graphics = new Graphics;
    m_engine.AddSystem(m_graphics);
    ASSERT_TRUE(m_graphics->Initialize());
    ASSERT_TRUE(m_graphics->LoadAllTextures());
    // The hud is drawn in screen units: the virtual size over the target.
    m_unitsPerPixel = m_graphics->GetVirtualWidth() / float(kWidth);
  }

  void TearDown() override {
    for (GameObject* object : m_objects) DeleteTemplate(object);
    m_objects.clear();
    m_engine.Shutdown();
    m_window.reset();
  }

  // "sheet": 16 x 8 cells of 32 texels, so 128 codes; cell 0 is empty, every other cell is
  // filled white. Advances are 32.
  void WriteSheetFont() {
    std::string text = "Image Width,512\nImage Height,256\nCell Width,32\nCell Height,32\nStart Char,0\n"
                       "Font Name,sheet\nFont Height,32\nFont Width,0\n";
    for (int code = 0; code < 256; ++code) text += "Char " + std::to_string(code) + " Base Width,32\n";
    m_dir.Write("Fonts/sheet.fnt", text);
    std::vector<unsigned char> pixels(512 * 256 * 4, 255);
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) pixels[(y * 512 + x) * 4 + 3] = 0;
    ASSERT_TRUE(stbi_write_png((m_dir.Path() + "/Textures/sheet.png").c_str(), 512, 256, 4, pixels.data(), 512 * 4));
  }

  void WriteWhiteTexture() {
    std::vector<unsigned char> pixels(16 * 16 * 4, 255);
    ASSERT_TRUE(stbi_write_png((m_dir.Path() + "/Textures/white.png").c_str(), 16, 16, 4, pixels.data(), 16 * 4));
  }

  GameObject* MakeObject(Vec2 position) {
    GameObject* object = BlockNew<GameObject>();
    m_objects.push_back(object);
    auto* transform = BlockNew<Transform>();
    transform->pos = position;
    object->AddComponent(transform);
    return object;
  }

  Text* MakeText(const std::string& string, Vec2 position, float scale) {
    GameObject* object = MakeObject(position);
    auto* text = BlockNew<Text>();
    text->m_fontName = "sheet";
    text->SetText(string);
    text->m_scale = scale;
    object->AddComponent(text);
    EXPECT_TRUE(text->Initialize());
    return text;
  }

  // Draws one frame and reads the hud layer back.
  std::vector<unsigned char> DrawHud() {
    m_graphics->Update(0);
    std::vector<unsigned char> rgba;
    unsigned int width = 0, height = 0;
    EXPECT_TRUE(m_graphics->GetContext()->ReadPixels(m_graphics->FindRenderTarget("hud"), rgba, width, height));
    EXPECT_EQ(width, kWidth);
    EXPECT_EQ(height, kHeight);
    return rgba;
  }

  // Hud units (origin at the centre, y up) to a pixel of the read-back (top row first).
  unsigned char AlphaAt(const std::vector<unsigned char>& rgba, float x, float y) const {
    int px = int(kWidth / 2 + x / m_unitsPerPixel);
    int py = int(kHeight / 2 - y / m_unitsPerPixel);
    return rgba[(size_t(py) * kWidth + size_t(px)) * 4 + 3];
  }

  static int CoveredPixels(const std::vector<unsigned char>& rgba) {
    int covered = 0;
    for (size_t i = 3; i < rgba.size(); i += 4) covered += rgba[i] > 0;
    return covered;
  }

  Testing::TempDir m_dir;
  Testing::MessageBoxRecorder m_boxes;
  Testing::WarningRecorder m_warnings;  // the preloaded interface textures are not in this folder
  std::unique_ptr<Platform::Window> m_window;
  Engine m_engine;
  Graphics* m_graphics = nullptr;
  float m_unitsPerPixel = 1;
  std::vector<GameObject*> m_objects;
};

TEST_F(Rendering, CharactersDrawTheirCellsOnCentredLines) {
  // Filled 32 x 32 cells at scale 2: 64-unit squares. A and B share the first line, C sits one
  // line (64 units) lower; all shift left by half of B's origin.
  Text* text = MakeText("AB\\C", {0, 0}, 2);
  text->SetColor(Color(1, 0, 0, 1));
  text->Update(0);
  const std::vector<unsigned char> hud = DrawHud();
  EXPECT_EQ(AlphaAt(hud, -32, 0), 255);
  EXPECT_EQ(AlphaAt(hud, 32, 20), 255);
  EXPECT_EQ(AlphaAt(hud, -32, -64), 255);
  EXPECT_EQ(AlphaAt(hud, 32, -64), 0);
  EXPECT_EQ(AlphaAt(hud, 0, 64), 0);
  EXPECT_EQ(AlphaAt(hud, 90, 0), 0);
  const size_t inA = (size_t(kHeight / 2) * kWidth + kWidth / 2 - 4) * 4;
  EXPECT_EQ(hud[inA + 0], 255);  // the text colour
  EXPECT_EQ(hud[inA + 1], 0);
  const float cellPixels = 64 / m_unitsPerPixel;
  EXPECT_NEAR(CoveredPixels(hud), 3 * cellPixels * cellPixels, 6 * cellPixels);
}

TEST_F(Rendering, CodesBeyondTheSheetShowTheFirstCell) {
  // "é" in UTF-8 is two bytes, 0xC3 and 0xA9, both beyond this sheet's 128 cells.
  Text* text = MakeText("\xC3\xA9", {0, 0}, 2);
  for (int frame = 0; frame < 3; ++frame) text->Update(0.016f);
  ASSERT_EQ(text->GetCharacterSprites().size(), 2u);
  EXPECT_EQ(text->GetCharacterSprites()[0]->GetFrameCount(), 128);
  EXPECT_EQ(CoveredPixels(DrawHud()), 0);
}

TEST_F(Rendering, ParticlesFadeOnScreenStepByStep) {
  GameObject* object = MakeObject({0, 0});
  auto* sprite = BlockNew<Sprite>();
  sprite->ChangeTexture("white");
  sprite->ChangeRenderTarget("hud");
  sprite->m_visible = false;
  object->AddComponent(sprite);
  auto* system = BlockNew<ParticleSystem>();
  system->m_active = true;
  system->m_maxParticles = 1;
  system->m_fadeoutFactor = 0.5f;
  system->m_particleScale = MinMax(4, 4);
  system->m_particleLifespan = MinMax(10, 10);
  system->m_particleSpawnInterval = MinMax(0, 0);
  object->AddComponent(system);
  object->Initialize();

  EXPECT_EQ(CoveredPixels(DrawHud()), 0);  // the template itself is not drawn
  system->Update(0);
  ASSERT_EQ(system->GetParticleCount(), 1u);
  EXPECT_NEAR(AlphaAt(DrawHud(), 0, 0), 128, 2);  // faded once at spawn
  system->Update(0);
  const std::vector<unsigned char> hud = DrawHud();
  EXPECT_NEAR(AlphaAt(hud, 0, 0), 64, 2);
  // A 16-texel square at scale 4: 64 units wide.
  const float side = 64 / m_unitsPerPixel;
  EXPECT_NEAR(CoveredPixels(hud), side * side, 2 * side);
}

}  // namespace
}  // namespace Tenvik
