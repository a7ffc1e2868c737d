#pragma once
#include "flow/State.h"

namespace Tenvik {

class Shark;

// Seeks the player while both are in the water.
class SharkStateAttack : public State {
 public:
  explicit SharkStateAttack(Shark* shark) : State("SharkStateAttack"), m_shark(shark) {}
  void Enter() override;
  void Update(float dt) override;
  void Exit() override {}

 private:
  Shark* m_shark;
};

}  // namespace Tenvik
