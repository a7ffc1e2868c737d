#pragma once
#include "engine/Message.h"

namespace Tenvik {

class Buoyancy;

namespace MessageType {
constexpr int RemoveBuoyancyComponent = 14;
}

// Broadcast by a buoyancy component when it is destroyed; the buoyancy system forgets it.
class RemoveBuoyancyComponentMsg : public Message {
 public:
  explicit RemoveBuoyancyComponentMsg(Buoyancy* componentToRemove)
      : Message(MessageType::RemoveBuoyancyComponent), component(componentToRemove) {}
  Buoyancy* component;
};

}  // namespace Tenvik
