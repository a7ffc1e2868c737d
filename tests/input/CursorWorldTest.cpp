/*
 * Drives one mouse move per case through a real window, input system and graphics system, and
 * checks where it lands on the virtual screen and in the world. SetUp builds and initialises the
 * engine and then places the camera; the test body scripts the move, pumps the window, updates the
 * input system and reads the cursor back. The camera and the virtual size come from the global
 * g_graphics, so they are read only after Initialize has succeeded.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/Engine.h"
#include "graphics/Graphics.h"
#include "graphics/OpenGLContext.h"
#include "input/Input.h"
#include "platform/ScriptedInput.h"
#include "platform/Window.h"
#include "tests/support/TestEnvironment.h"

namespace Tenvik {
namespace {

struct WorldCase {
  const char* where;
  int x, y;      // client pixels
  float sx, sy;  // screen point as a fraction of the half virtual size
};

void PrintTo(const WorldCase& c, std::ostream* os) { *os << c.where; }

// The real graphics system in an 800 x 600 mode: letterboxed to an 800 x 450 viewport 75 pixels
// down. The camera looks at (500, -200) zoomed in twice.
class CursorWorld : public ::testing::TestWithParam<WorldCase> {
 protected:
  void SetUp() override {
    engine = std::make_unique<Engine>();
    engine->SetFixedStep(true);
    // The game's shaders and models; no fonts or textures are needed here.
    engine->AddResourceDirectory("Shaders", Testing::SourceDir() + "/Resources/Shaders/");
    engine->AddResourceDirectory("Models", Testing::SourceDir() + "/Resources/Models/");
    for (const char* name : {"Textures", "Fonts", "Animations", "Archetypes"})
      engine->AddResourceDirectory(name, dir.Path() + "/");
    engine->GetSettings() = {800, 600, false, false};
    // Replaces the list of screen modes with the single 800 x 600 one before Graphics is created;
    // TearDown lifts the override again, as it would otherwise last into later tests.
    OpenGLContext::OverrideScreenModes(std::vector<ScreenMode>{{800, 600, 60, 1}});
    window = std::make_unique<Platform::Window>("Morvane", 800, 600, false);
    // The fixture keeps this pointer only to query the system and never deletes it; it is not used
    // after engine.reset().
    input = new Input();
    engine->AddSystem(input);
    engine->AddSystem(new Graphics());
    // A fatal failure here leaves SetUp at once and gtest skips the test body, so g_graphics is
    // not touched after a failed start; TearDown still runs.
    ASSERT_TRUE(engine->Initialize());
    window->PumpMessages();
    g_graphics->m_camera.SetZoom(2);
    g_graphics->m_camera.MoveTo(500, -200);
  }
  void TearDown() override {
    // The engine goes first, while the window its systems were initialised with still exists.
    engine.reset();
    window.reset();
    OpenGLContext::OverrideScreenModes(std::nullopt);
  }

  Testing::TempDir dir;
  Testing::MessageBoxRecorder boxes;
  std::unique_ptr<Engine> engine;
  std::unique_ptr<Platform::Window> window;
  Input* input = nullptr;
};

TEST_P(CursorWorld, MapsThroughTheLetterboxedViewAndTheCamera) {
  const WorldCase& c = GetParam();
  Platform::ScriptedInput script;
  std::string error;
  ASSERT_TRUE(script.Parse("1 mouse_move " + std::to_string(c.x) + " " + std::to_string(c.y),
                           "cursor", error));
  // The script only queues the event; the pump delivers it to the input system, and Update samples
  // it. The cursor is read after all three.
  script.QueueEventsUpTo(1);
  window->PumpMessages();
  input->Update(0);

  const float halfWidth = g_graphics->GetVirtualWidth() / 2;
  const float halfHeight = g_graphics->GetVirtualHeight() / 2;
  const Vec2 screen = input->GetCursorScreenSpace();
  EXPECT_NEAR(screen.x, c.sx * halfWidth, 0.05f);
  EXPECT_NEAR(screen.y, c.sy * halfHeight, 0.05f);
  const Vec2 world = input->GetCursorWorld();
  // Zoom 2 halves the distance from the camera: with a half width of 683, the left edge would be
  // at 500 - 683 / 2 = 158.5.
  EXPECT_NEAR(world.x, 500 + c.sx * halfWidth / 2, 0.05f);
  EXPECT_NEAR(world.y, -200 + c.sy * halfHeight / 2, 0.05f);
}

// Rows 75 to 525 are the viewport, so its centre is row 300 and its half height 225. Row 0 is 300
// rows above the centre, which gives 300 / 225 = 1 + 75 / 225, a point beyond the top edge that
// must not be clamped.
INSTANTIATE_TEST_SUITE_P(CentreAndCorners, CursorWorld,
                         ::testing::Values(WorldCase{"centre", 400, 300, 0, 0},
                                           WorldCase{"top left", 0, 75, -1, 1},
                                           WorldCase{"top right", 800, 75, 1, 1},
                                           WorldCase{"bottom left", 0, 525, -1, -1},
                                           WorldCase{"bottom right", 800, 525, 1, -1},
                                           WorldCase{"top bar", 400, 0, 0, 1 + 75.0f / 225}));

}  // namespace
}  // namespace Tenvik
