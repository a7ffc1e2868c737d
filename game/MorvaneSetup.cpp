#include "game/MorvaneSetup.h"

#include "flow/GameStateManager.h"
#include "game/StoryScenes.h"
#include "objects/Factory.h"

namespace Tenvik {

void MorvaneSetup::AddSystems(Engine& engine, const LaunchOptions& options) {
  // Update order; systems still to come take their places around these.
  auto* gameStateManager = new GameStateManager();
  engine.AddSystem(gameStateManager);
  auto* factory = new Factory();
  engine.AddSystem(factory);

  // The game application system will create the groups and the scene list; until it exists
  // start-up does.
  CreateObjectGroups(*factory);
  RegisterStoryScenes(*gameStateManager);
  if (!options.startScene.empty()) StartAtScene(*gameStateManager, options.startScene);
}

void MorvaneSetup::RegisterTypes() {}

}  // namespace Tenvik
