#pragma once
#include <string>

#include "engine/Message.h"

namespace Tenvik {

namespace MessageType {
constexpr int CheckBoxChanged = 21;
}

// Broadcast when the player toggles a check box: its new value and the element's name.
class CheckBoxChanged : public Message {
 public:
  CheckBoxChanged(bool checked, std::string name)
      : Message(MessageType::CheckBoxChanged), value(checked), elementName(std::move(name)) {}
  bool value;
  std::string elementName;
};

}  // namespace Tenvik
