#pragma once
#include "ui/Menu.h"

namespace Tenvik {

// The title screen's column of buttons, right of the title; the title fades with its focus.
class MainMenu : public Menu {
 public:
  MainMenu();
  void OnEnterFocus() override;
  void OnExitFocus() override;

 private:
  void FadeLogo(float from, float to);
};

}  // namespace Tenvik
