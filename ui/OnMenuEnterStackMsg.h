#pragma once
#include "ui/MenuMsg.h"

namespace Tenvik {

namespace MessageType {
constexpr int MenuEnterStack = 23;
}

// Broadcast by the user interface when a menu has been pushed.
class OnMenuEnterStackMsg : public MenuMsg {
 public:
  explicit OnMenuEnterStackMsg(std::string name) : MenuMsg(MessageType::MenuEnterStack, std::move(name)) {}
};

}  // namespace Tenvik
