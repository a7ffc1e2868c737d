#pragma once
#include "flow/Action.h"

namespace Tenvik {

// Sets the three ripple parameters of the final picture: amplitude, frequency, speed.
class SetRippleProperties : public Action {
 public:
  SetRippleProperties(float amplitude, float frequency, float speed, bool blocking)
      : Action(blocking), m_amplitude(amplitude), m_frequency(frequency), m_speed(speed) {}
  void Update(float dt) override;

 private:
  float m_amplitude;
  float m_frequency;
  float m_speed;
};

}  // namespace Tenvik
