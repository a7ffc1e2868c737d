#pragma once
#include <string>

#include "engine/Message.h"

namespace Tenvik {

namespace MessageType {
constexpr int ButtonPressed = 20;
}

// Broadcast when a button takes effect; the game decides what it does by the element's name.
class ButtonPressed : public Message {
 public:
  explicit ButtonPressed(std::string name)
      : Message(MessageType::ButtonPressed), elementName(std::move(name)) {}
  std::string elementName;
};

}  // namespace Tenvik
