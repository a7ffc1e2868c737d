#pragma once

namespace Tenvik {

// Message types the engine itself knows; the others belong to the systems that handle them.
namespace MessageType {
constexpr int Quit = 1;
}

// Base of every message broadcast to the systems; payloads live in derived classes.
class Message {
 public:
  explicit Message(int messageType) : type(messageType) {}
  virtual ~Message() = default;
  int type;
};

}  // namespace Tenvik
