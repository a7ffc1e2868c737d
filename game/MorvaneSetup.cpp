#include "game/MorvaneSetup.h"

#include "ai/AISystem.h"
#include "audio/Sound.h"
#include "audio/SoundManager.h"
#include "audio/SoundSystem.h"
#include "engine/FatalError.h"
#include "flow/GameStateManager.h"
#include "game/EngineTypes.h"
#include "game/GameTypes.h"
#include "game/KAVRO.h"
#include "game/PlayerPhysicsHooks.h"
#include "graphics/Graphics.h"
#include "input/Input.h"
#include "objects/Factory.h"
#include "objects/GameObject.h"
#include "physics/BuoyancySystem.h"
#include "physics/Physics.h"
#include "physics/PhysicsGameHooks.h"
#include "ui/UserInterface.h"

namespace Tenvik {

namespace {
// The contact rules' sounds go through the object's own Sound component.
void ConnectPhysicsSounds() {
  GetPhysicsGameHooks().playSound = [](GameObject& object, const std::string& name) {
    if (auto* sound = object.GetComponent<Sound>("Sound")) sound->Play(name);
  };
}
}  // namespace

void MorvaneSetup::AddSystems(Engine& engine, const LaunchOptions& options) {
  // Update order; systems still to come take their places around these.
  engine.AddSystem(new BuoyancySystem());
  engine.AddSystem(new GameStateManager());
  engine.AddSystem(new Factory());
  engine.AddSystem(new Input());
  engine.AddSystem(new Physics());
  engine.AddSystem(new SoundSystem(kAudioDistanceFactor, std::move(m_audioLibrary)));
  engine.AddSystem(new AISystem());
  engine.AddSystem(new Graphics());
  engine.AddSystem(new SoundManager());
  ConnectPhysicsSounds();
  InstallPlayerPhysicsHooks();
  engine.AddSystem(new UserInterface());
  // Last: it creates the object groups, the menus and the scene list.
  engine.AddSystem(new KAVRO(options.startScene));

  if (!options.inputFile.empty()) LoadScriptedInput(options.inputFile);
  m_screenshots.SetRequests(options.screenshots);
  if (!options.trace.names.empty()) m_trace.Open(options.trace);
  m_muteAtFrame = options.muteAtFrame;
  m_drawOnlyScreenshots = options.drawOnlyScreenshots;
}

void MorvaneSetup::RegisterTypes() {
  RegisterEngineTypes();
  RegisterGameTypes();
}

// A bad input file stops the start before the first frame, naming the file and the line.
void MorvaneSetup::LoadScriptedInput(const std::string& path) {
  auto script = std::make_unique<Platform::ScriptedInput>();
  std::string error;
  if (!script->Load(path, error)) {
    FatalError(error);
    return;
  }
  m_scriptedInput = std::move(script);
}

void MorvaneSetup::BeforeFrame(Engine& /*engine*/, long long frame) {
  if (m_scriptedInput) m_scriptedInput->QueueEventsUpTo(frame);
  if (frame == m_muteAtFrame && g_soundSystem) g_soundSystem->SetMute(true);
  if (m_drawOnlyScreenshots && g_graphics) g_graphics->SetDrawsFrames(m_screenshots.IsRequested(frame));
}

void MorvaneSetup::AfterFrame(Engine& /*engine*/, long long frame) {
  m_screenshots.AfterFrame(frame);
  m_trace.AfterFrame(frame);
}

}  // namespace Tenvik
