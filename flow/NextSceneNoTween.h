#pragma once
#include "flow/Action.h"

namespace Tenvik {

// Requests the switch to the next scene of the list at once, without a fade.
class NextSceneNoTween : public Action {
 public:
  explicit NextSceneNoTween(bool blocking) : Action(blocking) {}
  void Update(float dt) override;
};

}  // namespace Tenvik
