/*
 * Builds and runs the world that gameplay tests share. SetUp registers resource folders, opens a
 * window, adds the systems and initialises the engine; TearDown takes it down again. Input lines
 * collect in one pending string until Frames or SampleInput turns them into a script and pumps the
 * window. Spawn writes object text to a temporary file and loads it through the factory, as for
 * any object file.
 */
#include "tests/gameplay/GameplayWorld.h"

#include <cmath>

#include "engine/Startup.h"
#include "game/EngineTypes.h"
#include "ai/AISystem.h"
#include "audio/OpenALAudioLibrary.h"
#include "audio/SoundManager.h"
#include "audio/SoundSystem.h"
#include "game/GameTypes.h"
#include "game/MorvaneSetup.h"
#include "game/PlayerPhysicsHooks.h"
#include "game/StoryScenes.h"
#include "graphics/Graphics.h"
#include "graphics/Letterbox.h"
#include "graphics/OpenGLContext.h"
#include "input/Input.h"
#include "objects/EventHub.h"
#include "objects/Factory.h"
#include "physics/BuoyancySystem.h"
#include "physics/Physics.h"
#include "platform/ScriptedInput.h"

namespace Tenvik::Testing {

namespace {
// A small window keeps software drawing quick; the picture is a 16:9 box inside it.
constexpr int kClientWidth = 800, kClientHeight = 200;
}  // namespace

void GameplayWorld::SetUp() {
  engine = std::make_unique<Engine>();
  engine->SetFixedStep(true);
  // Registered first, so the game's own folders of those names are not.
  if (withSound) ownDirectories.emplace_back("Sounds", dir.Path() + "\\Sounds\\");
  for (const auto& [name, folder] : ownDirectories) engine->AddResourceDirectory(name, folder);
  RegisterResourceDirectories(*engine, SourceDir() + "/");
  engine->GetSettings() = {kClientWidth, kClientHeight, false, false};
  // Offers the window size as the only screen mode, so the result does not depend on the machine's
  // monitor.
  OpenGLContext::OverrideScreenModes(std::vector<ScreenMode>{{kClientWidth, kClientHeight, 60, 1}});
  window = std::make_unique<Platform::Window>("Morvane", kClientWidth, kClientHeight, false);
  engine->AddSystem(new BuoyancySystem());
  factory = new Factory();
  engine->AddSystem(factory);
  input = new Input();
  engine->AddSystem(input);
  engine->AddSystem(new Physics());
  if (withSound) {
    auto library = std::make_unique<OpenALAudioLibrary>(OpenALAudioLibrary::Rendering::Manual);
    // Taken before the library is moved into the sound system; afterwards the local pointer is
    // empty.
    audio = library.get();
    engine->AddSystem(new SoundSystem(MorvaneSetup::kAudioDistanceFactor, std::move(library)));
  }
  engine->AddSystem(new AISystem());
  engine->AddSystem(new Graphics());
  if (withSound) {
    soundManager = new SoundManager();
    engine->AddSystem(soundManager);
  }
  // Hooks, groups and type registrations have to be in place before the engine initialises and the
  // first object file is read.
  InstallPlayerPhysicsHooks();
  CreateObjectGroups(*factory);
  RegisterEngineTypes();
  RegisterGameTypes();
  ASSERT_TRUE(engine->Initialize());
  // No test here reads a picture: frames skip the drawing and keep everything else.
  g_graphics->SetDrawsFrames(false);
  // What the first main-menu load does for the game: every texture, the characters' too.
  ASSERT_TRUE(g_graphics->LoadAllTextures());
  window->PumpMessages();
}

void GameplayWorld::TearDown() {
  // The engine goes first, while the window its systems were set up with still exists. The event
  // hub and the screen mode override are global, so they are reset here to keep them out of the
  // next test.
  engine.reset();
  window.reset();
  ClearEventHub();
  OpenGLContext::OverrideScreenModes(std::nullopt);
}

GameObject* GameplayWorld::Spawn(const std::string& objectXml) {
  // The counter gives each object its own file: object1.xml, object2.xml and so on.
  const std::string path = dir.Write("object" + std::to_string(++spawned) + ".xml", objectXml);
  return factory->CreateAndInitialize(path);
}

// Every line is stamped with frame 1, so the single QueueEventsUpTo(1) in QueuePending releases
// the whole batch, in the order it was queued.
void GameplayWorld::Queue(const std::string& event) { pending += "1 " + event + "\n"; }

void GameplayWorld::QueuePending() {
  if (pending.empty()) return;
  Platform::ScriptedInput script;
  std::string error;
  ASSERT_TRUE(script.Parse(pending, "test input", error)) << error;
  script.QueueEventsUpTo(1);
  pending.clear();
}

void GameplayWorld::Frames(int count) {
  for (int i = 0; i < count; ++i) {
    QueuePending();
    window->PumpMessages();
    engine->Update();
  }
}

// Updates the input system alone; engine->Update would also move bodies and run components.
void GameplayWorld::SampleInput() {
  QueuePending();
  window->PumpMessages();
  input->Update(0);
}

void GameplayWorld::PointMouseAt(const Vec2& world) {
  const Camera& camera = g_graphics->m_camera;
  const float zoom = camera.GetZoom();
  // Inverse of the camera view. A world point at the camera's position gives (0, 0) and lands in
  // the middle of the letterboxed picture. The y term is subtracted below because world y grows
  // upwards and client y downwards.
  const Vec2 screen = (world - camera.GetPosition()) * zoom;  // screen units, origin at the centre
  const Viewport view = LetterboxedViewport(kClientWidth, kClientHeight, false);
  const float x = view.x + (screen.x / g_graphics->GetVirtualWidth() + 0.5f) * view.width;
  const float y = view.y + (0.5f - screen.y / g_graphics->GetVirtualHeight()) * view.height;
  Queue("mouse_move " + std::to_string(std::lround(x)) + " " + std::to_string(std::lround(y)));
}

}  // namespace Tenvik::Testing
