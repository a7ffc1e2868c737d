#pragma once
#include <string>

#include "flow/Action.h"

namespace Tenvik {

// Chooses the effect the final picture is drawn through: "texture" (plain) or "ripple".
class SwitchEffect : public Action {
 public:
  SwitchEffect(std::string effect, bool blocking) : Action(blocking), m_effect(std::move(effect)) {}
  void Update(float dt) override;

 private:
  std::string m_effect;
};

}  // namespace Tenvik
