/*
 * Sets the menu's flag in a single update, then finishes.
 */
#include "ui/SetMenuActiveAction.h"

#include "ui/Menu.h"

namespace Tenvik {

void SetMenuActiveAction::Update(float /*dt*/) {
  if (m_menu) m_menu->SetActive(m_active);
  Finish();
}

}  // namespace Tenvik
