#pragma once
#include "ui/MenuMsg.h"

namespace Tenvik {

namespace MessageType {
constexpr int MenuEnterFocus = 25;
}

// Broadcast by the user interface when a menu has become the top of the stack.
class OnMenuEnterFocusMsg : public MenuMsg {
 public:
  explicit OnMenuEnterFocusMsg(std::string name) : MenuMsg(MessageType::MenuEnterFocus, std::move(name)) {}
};

}  // namespace Tenvik
