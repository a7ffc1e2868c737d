#pragma once
#include "objects/Component.h"

namespace Tenvik {

// The main-menu scene's script: shows the title picture and the game's title, opens the main
// menu and keeps the camera at rest. The two pictures belong to "ui" and outlive the scene,
// which hides them again when it ends.
class MainMenuLogic : public Component {
 public:
  MainMenuLogic() : Component("MainMenuLogic") {}
  MainMenuLogic(const MainMenuLogic& other) : Component(other) {}
  MainMenuLogic& operator=(const MainMenuLogic& other);

  Component* Clone() override;
  bool Initialize() override;
  void Update(float dt) override;
  void Destroy() override;
};

void RegisterMainMenuLogicMembers();

}  // namespace Tenvik

TENVIK_DECLARE_META(Tenvik::MainMenuLogic)
