#pragma once
#include <string>

namespace Tenvik {

// Receives typed events and named signals; name is the one chosen when connecting.
class EventHandler {
 public:
  virtual ~EventHandler() = default;
  virtual void HandleEvent(const std::string& name, void* data) = 0;
};

}  // namespace Tenvik
