/*
 * Builds a private resource tree in the test's temporary folder, boots an engine with a real
 * window on it, and reads rendered pixels back. Files that start-up should find have to be written
 * before Start, which registers the folders and initialises the engine. AddSprite needs that
 * running system, because it turns target pixels into world units through the virtual size held by
 * g_graphics. Frame then updates and draws the sprites, and At or ReadTarget fetches the result.
 * Sprites, engine and window are released in that order by TearDown.
 */
#include "tests/graphics/GraphicsFixture.h"

#include <filesystem>

#include "engine/BlockNew.h"
#include "graphics/ImageFile.h"
#include "graphics/OpenGLContext.h"
#include "graphics/Sprite.h"
#include "objects/Factory.h"
#include "objects/GameObject.h"
#include "objects/Transform.h"

namespace Tenvik::Testing {

namespace fs = std::filesystem;

// The callback runs once per texel, row by row from y = 0, and returns the four bytes in RGBA
// order. A failed write ends this helper only: ASSERT_TRUE returns from the function it stands in,
// so the calling test carries on with the failure recorded.
void GraphicsFixture::WriteTexture(
    const std::string& name, unsigned int width, unsigned int height,
    const std::function<std::array<unsigned char, 4>(unsigned int, unsigned int)>& pixel) {
  std::vector<unsigned char> rgba(std::size_t{width} * height * 4);
  for (unsigned int y = 0; y < height; ++y)
    for (unsigned int x = 0; x < width; ++x) {
      const auto value = pixel(x, y);
      // Texels are packed without row padding: at width 8, texel (3, 1) starts at byte (1 * 8 + 3)
      // * 4 = 44.
      std::copy(value.begin(), value.end(), rgba.begin() + (std::size_t{y} * width + x) * 4);
    }
  fs::create_directories(m_dir.Path() + "/Textures");
  ASSERT_TRUE(WritePngFile(m_dir.Path() + "/Textures/" + name + ".png", rgba, width, height));
}

void GraphicsFixture::WriteSolidTexture(const std::string& name, std::array<unsigned char, 4> rgba) {
  WriteTexture(name, 4, 4, [rgba](unsigned int, unsigned int) { return rgba; });
}

void GraphicsFixture::WriteAnimation(const std::string& name, const std::string& text) {
  m_dir.Write("Animations/" + name + ".ani", text);
}

std::string GraphicsFixture::CopyGameShaders() {
  const std::string folder = m_dir.Path() + "/Shaders/";
  fs::create_directories(folder);
  // Existing files are overwritten, so a second call restores every game shader a test had
  // replaced. Files under other names stay in the folder.
  for (const auto& entry : fs::directory_iterator(SourceDir() + "/Resources/Shaders"))
    fs::copy_file(entry.path(), folder + entry.path().filename().string(),
                  fs::copy_options::overwrite_existing);
  return folder;
}

std::string GraphicsFixture::ShadersWithoutLightShafts() {
  const std::string folder = CopyGameShaders();
  // This has to follow the copy, which would otherwise put the game's version back. The output is
  // zero in all four channels for any finite lightA.
  m_dir.Write("Shaders/god_rays.ps",
              "#version 330 core\n"
              "in vec4 vColor;\nin vec2 vTexCoord;\nout vec4 fragColor;\n"
              "layout(std140) uniform LightConstants_b1 { vec4 lightA; vec3 lightB; int samples; };\n"
              "void main() { fragColor = vec4(0.0) * lightA; }\n");
  return folder;
}

// Fills the folders first, then creates the engine, its window and its systems, and initialises
// last. With expectStart off it returns right after recording the result, so m_started stays false
// and the texture folder has not been loaded as a whole.
void GraphicsFixture::Start(const Options& options) {
  m_options = options;
  fs::create_directories(m_dir.Path() + "/Textures");
  fs::create_directories(m_dir.Path() + "/Fonts");
  fs::create_directories(m_dir.Path() + "/Animations");
  if (options.withLoadingIndicator) {
    WriteAnimation("dial", "animation dial 0.1 4 0 1 2 3");
    // The 8 x 2 strip holds four 2 x 2 frames, one for each entry of the dial. The red ramp tops
    // out at 7 * 30 = 210, so it fits in a byte.
    WriteTexture("fill_mechanism", 8, 2, [](unsigned int x, unsigned int) {
      return std::array<unsigned char, 4>{static_cast<unsigned char>(x * 30), 0, 0, 255};
    });
    const std::string sprite =
        !options.indicatorSprite.empty()
            ? options.indicatorSprite
            : "<Sprite><string name=\"renderTarget\">hud</string>"
              "<string name=\"texture\">fill_mechanism</string>"
              "<Vec2 name=\"frameSize\"><float name=\"x\">2</float><float name=\"y\">2</float></Vec2>"
              "<AnimationList name=\"animationList\"><dial>dial</dial></AnimationList>"
              "<bool name=\"visible\">0</bool></Sprite>";
    m_dir.Write("Archetypes/fill_mechanism.xml",
                "<GameObject><string name=\"name\">fill_mechanism</string><Components>"
                "<Transform/>" + sprite + "</Components></GameObject>");
  }
  m_engine = std::make_unique<Engine>();
  m_engine->SetFixedStep(true);
  // An empty option makes a fresh copy of the shaders here, undoing replacements made earlier in
  // that folder. A test that changes game shaders therefore passes the folder itself.
  const std::string shaders =
      options.shaderDirectory.empty() ? ShadersWithoutLightShafts() : options.shaderDirectory;
  m_engine->AddResourceDirectory("Shaders", shaders);
  m_engine->AddResourceDirectory("Models", SourceDir() + "/Resources/Models/");
  m_engine->AddResourceDirectory("Textures", m_dir.Path() + "/Textures/");
  m_engine->AddResourceDirectory("Fonts", m_dir.Path() + "/Fonts/");
  m_engine->AddResourceDirectory("Animations", m_dir.Path() + "/Animations/");
  m_engine->AddResourceDirectory("Archetypes", m_dir.Path() + "/Archetypes/");
  m_engine->GetSettings() = {static_cast<int>(options.width), static_cast<int>(options.height),
                             false, false};
  // The override is static and outlives this fixture, so TearDown clears it again for the next
  // test.
  OpenGLContext::OverrideScreenModes(options.screenModes);
  m_window = std::make_unique<Platform::Window>("Morvane", options.width, options.height, false);
  ASSERT_TRUE(m_window->IsCreated());
  m_engine->AddSystem(new Factory());
  m_engine->AddSystem(new Graphics());
  m_initialized = m_engine->Initialize();
  if (!options.expectStart) return;
  ASSERT_TRUE(m_initialized);
  m_window->PumpMessages();  // the back buffer follows the window's new size
  // What the factory does when the main menu first loads: every texture of the folder.
  ASSERT_TRUE(g_graphics->LoadAllTextures());
  m_started = true;
}

// Runs after a failed start too, when the pointers may still be null; resetting those does
// nothing. The sprites go while the engine is alive, and the engine goes before the window it
// draws into.
void GraphicsFixture::TearDown() {
  for (GameObject* object : m_objects) DeleteTemplate(object);
  m_objects.clear();
  m_engine.reset();
  m_window.reset();
  OpenGLContext::OverrideScreenModes(std::nullopt);
}

// Pixels become clip coordinates from -1 to 1, with y flipped because pixel rows run downwards,
// and are then scaled by half the virtual size. On a 64 x 64 target with a virtual size of 1366 x
// 768, pixel (16, 16) gives clip (-0.5, 0.5) and world (-341.5, 192).
Vec2 GraphicsFixture::WorldAtPixel(float x, float y) const {
  const float clipX = x / static_cast<float>(m_options.width) * 2 - 1;
  const float clipY = 1 - y / static_cast<float>(m_options.height) * 2;
  return {clipX * g_graphics->GetVirtualWidth() / 2, clipY * g_graphics->GetVirtualHeight() / 2};
}

Sprite* GraphicsFixture::AddSprite(const std::string& texture, int x0, int y0, int x1, int y1,
                                   const std::string& renderTarget, int zLayer,
                                   const std::function<void(Sprite&)>& configure) {
  GameObject* object = BlockNew<GameObject>();
  // The fixture owns the object and TearDown destroys it, so the returned sprite must not be
  // deleted by the test.
  m_objects.push_back(object);
  auto* transform = BlockNew<Transform>();
  object->AddComponent(transform);
  auto* sprite = BlockNew<Sprite>();
  object->AddComponent(sprite);
  sprite->ChangeTexture(texture);
  sprite->ChangeRenderTarget(renderTarget);
  sprite->SetZLayer(zLayer);
  if (configure) configure(*sprite);
  sprite->Initialize();
  const Vec2 topLeft = WorldAtPixel(static_cast<float>(x0), static_cast<float>(y0));
  const Vec2 bottomRight = WorldAtPixel(static_cast<float>(x1), static_cast<float>(y1));
  transform->pos = (topLeft + bottomRight) * 0.5f;
  // Read after Initialize, which turns a frame size of zero into the whole texture. The scale
  // divides by it, so the texture needs a real size by now.
  const Vec2 frame = sprite->GetFrameSize();
  transform->scale = Vec2((bottomRight.x - topLeft.x) / frame.x, (topLeft.y - bottomRight.y) / frame.y);
  return sprite;
}

// Sprites are updated before the engine draws, so changes a test made to a transform show in this
// very frame.
void GraphicsFixture::Frame() {
  for (GameObject* object : m_objects)
    if (auto* sprite = object->GetComponent<Sprite>("Sprite")) sprite->Update(0.016f);
  m_engine->Update();
}

std::vector<unsigned char> GraphicsFixture::ReadTarget(const std::string& target,
                                                       unsigned int& width, unsigned int& height) {
  std::vector<unsigned char> rgba;
  const ResourceHandle handle =
      target.empty() ? GraphicsContext::BackBuffer() : g_graphics->FindRenderTarget(target);
  // EXPECT is used because ASSERT cannot stand in a function that returns a value; a failed read
  // is recorded and the vector is returned all the same.
  EXPECT_TRUE(context().ReadPixels(handle, rgba, width, height)) << target;
  return rgba;
}

Pixel GraphicsFixture::At(const std::string& target, unsigned int x, unsigned int y) {
  unsigned int width = 0, height = 0;
  const std::vector<unsigned char> rgba = ReadTarget(target, width, height);
  // Both sizes start at zero, so a read that leaves them untouched ends here instead of indexing
  // an empty vector.
  if (x >= width || y >= height) {
    ADD_FAILURE() << "pixel " << x << ", " << y << " outside " << target;
    return {};
  }
  const unsigned char* p = &rgba[(std::size_t{y} * width + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

Pixel GraphicsFixture::BackBufferAt(unsigned int x, unsigned int y) { return At("", x, y); }

}  // namespace Tenvik::Testing
