#pragma once
#include "game/SharkState.h"

namespace Tenvik {

// Swims at random while in the water; hunts once the player is in the water too.
class SharkStateWander : public SharkState {
 public:
  explicit SharkStateWander(Shark* shark) : SharkState("SharkStateWander", shark) {}
  void Enter() override;
  void Update(float dt) override;
};

}  // namespace Tenvik
