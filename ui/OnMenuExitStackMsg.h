#pragma once
#include "ui/MenuMsg.h"

namespace Tenvik {

namespace MessageType {
constexpr int MenuExitStack = 24;
}

// Broadcast by the user interface when a menu has left the stack.
class OnMenuExitStackMsg : public MenuMsg {
 public:
  explicit OnMenuExitStackMsg(std::string name) : MenuMsg(MessageType::MenuExitStack, std::move(name)) {}
};

}  // namespace Tenvik
