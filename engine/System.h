#pragma once
#include <string>

#include "engine/Message.h"

namespace Tenvik {

// Base of every engine system. A system that owns components also derives from
// ComponentOwner, which lies above the engine core.
class System {
 public:
  virtual ~System() = default;
  virtual bool Initialize() { return true; }
  virtual void Update(float /*dt*/) {}
  virtual void HandleMessage(Message& /*message*/) {}
  virtual std::string GetName() = 0;
};

}  // namespace Tenvik
