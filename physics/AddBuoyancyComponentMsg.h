#pragma once
#include "engine/Message.h"

namespace Tenvik {

class Buoyancy;

namespace MessageType {
constexpr int AddBuoyancyComponent = 13;
}

// Broadcast by a buoyancy component when it initialises; the buoyancy system lists it.
class AddBuoyancyComponentMsg : public Message {
 public:
  explicit AddBuoyancyComponentMsg(Buoyancy* componentToAdd)
      : Message(MessageType::AddBuoyancyComponent), component(componentToAdd) {}
  Buoyancy* component;
};

}  // namespace Tenvik
