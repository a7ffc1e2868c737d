#pragma once
#include "flow/State.h"

namespace Tenvik {

class Shark;

// Out of the water: gasps on its first dead frame, and after long enough plays the death out.
class SharkStateAsphyxiating : public State {
 public:
  explicit SharkStateAsphyxiating(Shark* shark) : State("SharkStateAsphyxiating"), m_shark(shark) {}
  void Enter() override;
  void Update(float dt) override;
  void Exit() override {}

 private:
  Shark* m_shark;
};

}  // namespace Tenvik
