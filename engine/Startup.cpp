/*
 * Builds the running game in dependency order, drives its frames and takes it apart again. RunGame
 * checks the display and finds the content before it creates the allocator, engine and window that
 * the game's hooks work with. A failure of either check returns at once, while a failed
 * initialisation skips the main loop but still goes through TearDown. The main loop ends when the
 * engine stops running or the window is no longer open.
 */
#include "engine/Startup.h"

#include <ctime>
#include <memory>

#include "engine/BlockAllocator.h"
#include "engine/ContentFolder.h"
#include "engine/FatalError.h"
#include "engine/Random.h"
#include "engine/StartupSettings.h"
#include "platform/Display.h"
#include "platform/FileSystem.h"
#include "platform/MessageBox.h"
#include "platform/Window.h"

namespace Tenvik {

void RegisterResourceDirectories(Engine& engine, const std::string& contentFolder) {
  static const char* const kDirectories[][2] = {
      {"Animations", "Resources\\Animations\\"},
      {"Shaders", "Resources\\Shaders\\"},
      {"Textures", "Resources\\Textures\\"},
      {"Objects", "Resources\\Objects\\"},
      {"Archetypes", "Resources\\Objects\\Archetypes\\"},
      {"Tiles", "Resources\\Objects\\Archetypes\\Tiles\\"},
      {"Buttons", "Resources\\Objects\\UI\\Buttons\\"},
      {"CheckBoxes", "Resources\\Objects\\UI\\CheckBoxes\\"},
      {"HorizLists", "Resources\\Objects\\UI\\HorizontalLists\\"},
      {"Sliders", "Resources\\Objects\\UI\\Sliders\\"},
      {"Maps", "Resources\\Maps\\"},
      {"Scenes", "Resources\\Scenes\\"},
      {"Sounds", "Resources\\Sounds\\"},
      {"System", "Resources\\System\\"},
      {"Fonts", "Resources\\Fonts\\"},
      {"Models", "Resources\\Models\\"},
      {"ParticleSystems", "Resources\\ParticleSystems\\"},
  };
  for (const auto& [name, path] : kDirectories)
    engine.AddResourceDirectory(name, contentFolder + path);
}

namespace {

void RunMainLoop(Engine& engine, Platform::Window& window, const LaunchOptions& options,
                 GameSetup& game) {
  long long frame = 0;
  auto quitAfterFrames = [&] {
    // A negative frames sets no limit. With frames = 2, the check after the second frame sees 2 >=
    // 2 and sends Quit; the IsRunning test avoids sending one to an engine that has already
    // stopped.
    if (options.frames >= 0 && frame >= options.frames && engine.IsRunning()) {
      Message quit(MessageType::Quit);
      engine.SendSystemMessage(quit);
    }
  };
  quitAfterFrames();  // --frames 0 runs none
  while (engine.IsRunning()) {
    // Tested ahead of the count and the hooks, so a window closed during one frame starts no
    // further one.
    if (!window.IsOpen()) break;
    // Counted before the hooks, so the first frame is number 1 and both hooks get the same number.
    ++frame;
    game.BeforeFrame(engine, frame);
    window.PumpMessages();
    engine.Update();
    game.AfterFrame(engine, frame);
    quitAfterFrames();
  }
}

// The systems go first: they may still use the window (the graphics context) and the
// allocator while they are deleted.
void TearDown(std::unique_ptr<Engine>& engine, std::unique_ptr<BlockAllocator>& allocator,
              std::unique_ptr<Platform::Window>& window) {
  engine->Shutdown();
  engine.reset();
  allocator->Clear();
  // Cleared before the allocator is freed, so the global is not left pointing at a deleted object.
  g_blockAllocator = nullptr;
  allocator.reset();
  window->Destroy();
  window.reset();
}

// Before anything is written: a game on a virtual display would run unseen and take the fake
// desktop's size into config.ini.
bool CheckDisplay(const LaunchOptions& options) {
  if (options.headless || Platform::HasRealDisplay()) return true;
  Platform::SetMessageBoxesShown(false);  // nowhere to show a box
  Platform::ShowMessageBox("Fatal Error",
                           "No display was found: neither DISPLAY nor WAYLAND_DISPLAY names one "
                           "that can be opened. Start the game with --headless to run it "
                           "without one.",
                           Platform::MessageBoxIcon::Error);
  return false;
}

bool LocateContent(ContentPlace& found) {
  // One list serves both the search and the error text, so the message is built from the places
  // that were searched.
  const std::vector<ContentPlace> places =
      ContentPlaces(Platform::ExecutableFolder(), MORVANE_INSTALL_DATA_FROM_BIN);
  if (FindContent(places, found)) return true;
  Platform::ShowMessageBox("Fatal Error", ContentNotFoundMessage(places),
                           Platform::MessageBoxIcon::Error);
  return false;
}

}  // namespace

int RunGame(const LaunchOptions& options, GameSetup& game) {
  // Set ahead of LocateContent, whose failure path would otherwise ask for a message box on a
  // headless run.
  if (options.headless) {
    Platform::SetHeadless(true);
    Platform::SetMessageBoxesShown(false);
  }
  if (!CheckDisplay(options)) return 1;
  ContentPlace content;
  if (!LocateContent(content)) return 1;
  // Compared again at the end, so fatal errors counted before this run do not affect its exit
  // code: 2 before and 2 after can still return 0, while 2 and 3 return 1.
  const unsigned int fatalErrorsBefore = FatalErrorCount();

  auto allocator = std::make_unique<BlockAllocator>();
  // Published before the engine and its systems exist, since they may use the allocator until they
  // are deleted.
  g_blockAllocator = allocator.get();
  SRand(static_cast<unsigned int>(std::time(nullptr)));

  auto engine = std::make_unique<Engine>();
  engine->SetFixedStep(options.fixedStep);
  RegisterResourceDirectories(*engine, content.folder);
  game.AddSystems(*engine, options);

  // Must come before the settings are read, because they look up "Saves" to find config.ini.
  engine->AddResourceDirectory("Saves", PrepareSaveFolder());
  Platform::ScreenSize screen = Platform::PrimaryScreenSize();
  engine->GetSettings() = ReadStartupSettings(
      engine->GetResourceDirectory("Saves").fullPath + "config.ini", screen.width, screen.height);

  const DisplaySettings& settings = engine->GetSettings();
  // Has to follow the settings, which supply the size; the zeros passed after TearDown replace it.
  if (options.headless) Platform::SetHeadlessScreenSize(settings.width, settings.height);
  auto window = std::make_unique<Platform::Window>(
      "Morvane", static_cast<unsigned int>(settings.width),
      static_cast<unsigned int>(settings.height), false);
  FatalErrorIf(!window->IsCreated(), "Failed to create the game window.");
  game.OnWindowCreated();

  game.RegisterTypes();

  const bool initialized = engine->Initialize();
  if (initialized) {
    // The graphics context shows the window once it is ready; until one exists, show it here.
    if (!options.headless && !window->IsShown()) window->Show();
    RunMainLoop(*engine, *window, options, game);
  }
  TearDown(engine, allocator, window);
  Platform::SetHeadlessScreenSize(0, 0);
  return initialized && FatalErrorCount() == fatalErrorsBefore ? 0 : 1;
}

}  // namespace Tenvik
