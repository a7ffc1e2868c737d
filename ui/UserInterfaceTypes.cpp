/*
 * Gathers the registration of the button, check box, slider and horizontal list in one call.
 */
#include "ui/UserInterfaceTypes.h"

#include "ui/Button.h"
#include "ui/CheckBox.h"
#include "ui/HorizontalList.h"
#include "ui/Slider.h"

namespace Tenvik {

void RegisterUserInterfaceTypes() {
  RegisterButtonMembers();
  RegisterCheckBoxMembers();
  RegisterSliderMembers();
  RegisterHorizontalListMembers();
}

}  // namespace Tenvik
