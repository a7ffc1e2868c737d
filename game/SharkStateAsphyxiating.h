#pragma once
#include "game/SharkState.h"

namespace Tenvik {

// Out of the water: gasps on its first dead frame, and after long enough plays the death out.
class SharkStateAsphyxiating : public SharkState {
 public:
  explicit SharkStateAsphyxiating(Shark* shark) : SharkState("SharkStateAsphyxiating", shark) {}
  void Update(float dt) override;
};

}  // namespace Tenvik
