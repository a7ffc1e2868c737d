#pragma once

namespace Synth {

// A second-order filter (the usual audio cookbook forms). The coefficients may be changed
// between samples for sweeps.
class Biquad {
 public:
  enum class Kind { LowPass, HighPass, BandPass };

  Biquad() = default;
  Biquad(Kind kind, float frequency, float q, float rate) { Set(kind, frequency, q, rate); }
  void Set(Kind kind, float frequency, float q, float rate);
  float Process(float x);

 private:
  float m_b0 = 1, m_b1 = 0, m_b2 = 0, m_a1 = 0, m_a2 = 0;
  float m_x1 = 0, m_x2 = 0, m_y1 = 0, m_y2 = 0;
};

}  // namespace Synth
