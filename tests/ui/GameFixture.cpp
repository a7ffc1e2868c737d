/*
 * Boots the whole game inside the test process and steps it by hand. Start writes a config, builds
 * the engine, its systems and a window, then runs frames until the wanted scene has settled. From
 * there a test injects keys or messages and calls Frame to advance the engine. Most helpers read
 * engine globals such as g_factory and g_input directly, so they need a Start that succeeded.
 */
#include "tests/ui/GameFixture.h"

#include "audio/OpenALAudioLibrary.h"
#include "engine/Startup.h"
#include "flow/GameStateManager.h"
#include "graphics/Graphics.h"
#include "graphics/OpenGLContext.h"
#include "input/Input.h"
#include "game/EngineTypes.h"
#include "objects/Factory.h"
#include "ui/ButtonPressed.h"
#include "ui/CheckBoxChanged.h"
#include "ui/Menu.h"
#include "ui/UserInterface.h"

namespace Tenvik::Testing {

void GameFixture::Start(const std::string& scene, const std::string& savedLevel) {
  dir.Write("config.ini", "[Resolution]\nwidth=800\nheight=450\n[Graphics]\nfullscreen=0\nvsync=0\n"
                          "[Game]\ncurrentLevel=" + savedLevel + "\n");
  engine = std::make_unique<Engine>();
  engine->SetFixedStep(true);
  if (withSound) {
    // Registered first, so the game's own folder of that name is not.
    engine->AddResourceDirectory("Sounds", dir.Path() + "/Sounds/");
    // The raw pointer is taken before the move, so audio only observes the library and must not
    // delete it.
    auto library = std::make_unique<OpenALAudioLibrary>(OpenALAudioLibrary::Rendering::Manual);
    audio = library.get();
    setup.UseAudioLibrary(std::move(library));
  }
  RegisterResourceDirectories(*engine);
  LaunchOptions options;
  options.startScene = scene;
  setup.AddSystems(*engine, options);
  engine->AddResourceDirectory("Saves", dir.Path() + "/");
  engine->GetSettings() = {800, 450, false, false};
  // A fixed list makes mode indices the same on every monitor: 0 is 800 x 450 and 1 is 1024 x 576.
  OpenGLContext::OverrideScreenModes(std::vector<ScreenMode>{{800, 450, 60, 1}, {1024, 576, 60, 1}});
  window = std::make_unique<Platform::Window>("Morvane", 800, 450, false);
  RegisterEngineTypes();
  setup.RegisterTypes();
  ASSERT_TRUE(engine->Initialize());
  // No test here reads a picture: frames skip the drawing and keep everything else.
  g_graphics->SetDrawsFrames(false);
  window->PumpMessages();
  ASSERT_TRUE(FramesUntilScene(scene));
}

void GameFixture::TearDown() {
  // The engine goes before the window it ran in, and the mode override is lifted last so it does
  // not leak into the next test.
  engine.reset();
  window.reset();
  OpenGLContext::OverrideScreenModes(std::nullopt);
}

void GameFixture::Frame() {
  window->PumpMessages();
  engine->Update();
}

void GameFixture::Frames(int count) {
  for (int i = 0; i < count; ++i) Frame();
}

bool GameFixture::FramesUntilScene(const std::string& scene, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    Frame();
    // The name alone is not enough: when a level restarts, the current scene already has the
    // wanted name, and only the loading and transition checks make the loop wait.
    if (Scene() == scene && !g_factory->IsLoading() && !g_gameStateManager->IsTransitioning()) return true;
  }
  return false;
}

void GameFixture::PressKey(int key) {
  g_input->OnKey(key, true);
  Frame();
  g_input->OnKey(key, false);
  Frame();
}

void GameFixture::Press(const std::string& buttonName) {
  ButtonPressed pressed(buttonName);
  // The message skips the button itself, so the name need not belong to an open menu, and no frame
  // runs here.
  engine->SendSystemMessage(pressed);
}

void GameFixture::Toggle(const std::string& checkBoxName) {
  CheckBoxChanged changed(false, checkBoxName);
  engine->SendSystemMessage(changed);
}

void GameFixture::FramesUntilActive() {
  // Gives a fade at most 40 frames; with no menu at all the loop ends at once and the assertion
  // below fails.
  for (int i = 0; i < 40 && g_userInterface->GetTopMenu() && !g_userInterface->GetTopMenu()->IsActive(); ++i)
    Frame();
  ASSERT_TRUE(g_userInterface->GetTopMenu() && g_userInterface->GetTopMenu()->IsActive());
}

std::string GameFixture::TopMenu() const {
  const Menu* top = g_userInterface ? g_userInterface->GetTopMenu() : nullptr;
  return top ? top->GetName() : "";
}

std::string GameFixture::Scene() const { return g_gameStateManager->GetCurrentSceneName(); }

int GameFixture::LiveObjects(const std::string& name) const {
  int count = 0;
  // A destroyed object can still be found by name until the factory drops it, so only those not
  // marked destroyed add one.
  for (const auto& [id, object] : g_factory->FindObjectsByName(name)) count += !object->IsDestroyed();
  return count;
}

}  // namespace Tenvik::Testing
