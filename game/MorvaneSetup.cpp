#include "game/MorvaneSetup.h"

#include "engine/FatalError.h"
#include "flow/GameStateManager.h"
#include "game/EngineTypes.h"
#include "game/GameSplashLogic.h"
#include "game/StoryScenes.h"
#include "game/StrathelSplashLogic.h"
#include "graphics/Graphics.h"
#include "input/Input.h"
#include "objects/Factory.h"
#include "physics/BuoyancySystem.h"
#include "physics/Physics.h"

namespace Tenvik {

void MorvaneSetup::AddSystems(Engine& engine, const LaunchOptions& options) {
  // Update order; systems still to come take their places around these.
  engine.AddSystem(new BuoyancySystem());
  auto* gameStateManager = new GameStateManager();
  engine.AddSystem(gameStateManager);
  auto* factory = new Factory();
  engine.AddSystem(factory);
  engine.AddSystem(new Input());
  engine.AddSystem(new Physics());
  engine.AddSystem(new Graphics());

  // The game application system will create the groups and the scene list; until it exists
  // start-up does.
  CreateObjectGroups(*factory);
  RegisterStoryScenes(*gameStateManager);
  if (!options.startScene.empty()) StartAtScene(*gameStateManager, options.startScene);
  if (!options.inputFile.empty()) LoadScriptedInput(options.inputFile);
  m_screenshots.SetRequests(options.screenshots);
}

void MorvaneSetup::RegisterTypes() {
  RegisterEngineTypes();
  RegisterStrathelSplashLogicMembers();
  RegisterGameSplashLogicMembers();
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
}

void MorvaneSetup::AfterFrame(Engine& /*engine*/, long long frame) {
  m_screenshots.AfterFrame(frame);
}

}  // namespace Tenvik
