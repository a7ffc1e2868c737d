#pragma once
#include "ui/Menu.h"

namespace Tenvik {

class HorizontalList;

// A list of the display's modes, showing the current one, with apply and back buttons.
class ResolutionMenu : public Menu {
 public:
  ResolutionMenu();
  // The chosen mode's index in the graphics system's list; -1 when there is none.
  int GetSelectedIndex() const;
  HorizontalList* GetList() const { return m_list; }

 private:
  HorizontalList* m_list = nullptr;
};

}  // namespace Tenvik
