#pragma once
#include "ui/MenuMsg.h"

namespace Tenvik {

namespace MessageType {
constexpr int MenuExitFocus = 26;
}

// Broadcast by the user interface when a menu has stopped being the top of the stack.
class OnMenuExitFocusMsg : public MenuMsg {
 public:
  explicit OnMenuExitFocusMsg(std::string name) : MenuMsg(MessageType::MenuExitFocus, std::move(name)) {}
};

}  // namespace Tenvik
