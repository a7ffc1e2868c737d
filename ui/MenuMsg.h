#pragma once
#include <string>

#include "engine/Message.h"

namespace Tenvik {

// A menu's arrival on or departure from the menu stack or its top; carries the menu's name.
class MenuMsg : public Message {
 public:
  MenuMsg(int messageType, std::string name) : Message(messageType), menuName(std::move(name)) {}
  std::string menuName;
};

}  // namespace Tenvik
