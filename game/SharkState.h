#pragma once
#include <string>
#include <utility>

#include "flow/State.h"

namespace Tenvik {

class Shark;

// A state of the shark's machine: it acts on the shark it belongs to, and by default does
// nothing on entering or leaving.
class SharkState : public State {
 public:
  void Enter() override {}
  void Exit() override {}

 protected:
  SharkState(std::string name, Shark* shark) : State(std::move(name)), m_shark(shark) {}

  Shark* m_shark;
};

}  // namespace Tenvik
