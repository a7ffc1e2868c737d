#pragma once
#include "game/SharkState.h"

namespace Tenvik {

// Seeks the player while both are in the water.
class SharkStateAttack : public SharkState {
 public:
  explicit SharkStateAttack(Shark* shark) : SharkState("SharkStateAttack", shark) {}
  void Update(float dt) override;
};

}  // namespace Tenvik
