#pragma once
#include "game/SharkState.h"

namespace Tenvik {

// Ridden: the rider steers, the shark does not.
class SharkStateGrabbed : public SharkState {
 public:
  explicit SharkStateGrabbed(Shark* shark) : SharkState("SharkStateGrabbed", shark) {}
  void Enter() override;
  void Update(float dt) override;
};

}  // namespace Tenvik
