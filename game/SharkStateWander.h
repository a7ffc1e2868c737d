#pragma once
#include "flow/State.h"

namespace Tenvik {

class Shark;

// Swims at random while in the water; hunts once the player is in the water too.
class SharkStateWander : public State {
 public:
  explicit SharkStateWander(Shark* shark) : State("SharkStateWander"), m_shark(shark) {}
  void Enter() override;
  void Update(float dt) override;
  void Exit() override {}

 private:
  Shark* m_shark;
};

}  // namespace Tenvik
