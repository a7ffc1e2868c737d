#pragma once
#include "flow/Action.h"

namespace Tenvik {

class Menu;

// Makes a menu take input (or stop taking it) when its turn in the sequence comes, and
// finishes at once.
class SetMenuActiveAction : public Action {
 public:
  SetMenuActiveAction(Menu* menu, bool active, bool blocking)
      : Action(blocking), m_menu(menu), m_active(active) {}

  void Update(float dt) override;

 private:
  Menu* m_menu;
  bool m_active;
};

}  // namespace Tenvik
