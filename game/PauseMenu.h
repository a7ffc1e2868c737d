#pragma once
#include "ui/Menu.h"

namespace Tenvik {

// The menu over a level; the game is paused for as long as it is on the stack.
class PauseMenu : public Menu {
 public:
  PauseMenu();
  void OnEnterStack() override;
  void OnExitStack() override;
};

}  // namespace Tenvik
