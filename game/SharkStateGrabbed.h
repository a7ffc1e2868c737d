#pragma once
#include "flow/State.h"

namespace Tenvik {

class Shark;

// Ridden: the rider steers, the shark does not.
class SharkStateGrabbed : public State {
 public:
  explicit SharkStateGrabbed(Shark* shark) : State("SharkStateGrabbed"), m_shark(shark) {}
  void Enter() override;
  void Update(float dt) override;
  void Exit() override {}

 private:
  Shark* m_shark;
};

}  // namespace Tenvik
