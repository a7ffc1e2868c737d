#pragma once
#include <string>

#include "engine/Message.h"
#include "objects/ComponentOwner.h"

namespace Tenvik {

// Base of every engine system. Systems may own components like game objects do.
class System : public ComponentOwner {
 public:
  virtual ~System() = default;
  virtual bool Initialize() { return true; }
  virtual void Update(float /*dt*/) {}
  virtual void HandleMessage(Message& /*message*/) {}
  virtual std::string GetName() = 0;
};

}  // namespace Tenvik
