/*
 * Feeds the fixed name tables to the factory and the state manager, and checks a requested start
 * scene against the registered ones.
 */
#include "game/StoryScenes.h"

#include "engine/FatalError.h"
#include "flow/GameStateManager.h"
#include "flow/Scene.h"
#include "objects/Factory.h"

namespace Tenvik {

void CreateObjectGroups(Factory& factory) {
  for (const char* group : kObjectGroupNames) factory.CreateObjectGroup(group);
}

void RegisterStoryScenes(GameStateManager& manager) {
  for (const char* name : kStorySceneNames) manager.AddState(new Scene(name));
}

// RegisterStoryScenes has to run first, since the manager can only start at a scene it has been
// given.
bool StartAtScene(GameStateManager& manager, const std::string& name) {
  if (manager.SetStartScene(name)) return true;
  std::string known;
  for (const char* scene : kStorySceneNames) known += std::string(known.empty() ? "" : ", ") + scene;
  FatalError("There is no scene \"" + name + "\" to start at. The scenes are: " + known + ".");
  return false;
}

}  // namespace Tenvik
