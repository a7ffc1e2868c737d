/*
 * Derives the coefficients of a second-order filter and runs samples through it one at a time. Set
 * writes only coefficients and Process only the sample history, so retuning between samples keeps
 * the filter's memory.
 */
#include "tools/synth/Biquad.h"

#include <algorithm>
#include <cmath>

namespace Synth {

void Biquad::Set(Kind kind, float frequency, float q, float rate) {
  // Keeps w below pi, where sin(w) is positive; at a rate of 44100 the ceiling is 19845 Hz.
  frequency = std::clamp(frequency, 10.0f, rate * 0.45f);
  const float w = 2.0f * 3.14159265f * frequency / rate;
  const float cosw = std::cos(w);
  const float alpha = std::sin(w) / (2.0f * q);
  float b0 = 0, b1 = 0, b2 = 0;
  switch (kind) {
    case Kind::LowPass:
      b0 = (1 - cosw) / 2;
      b1 = 1 - cosw;
      b2 = b0;
      break;
    case Kind::HighPass:
      b0 = (1 + cosw) / 2;
      b1 = -(1 + cosw);
      b2 = b0;
      break;
    case Kind::BandPass:
      b0 = alpha;
      b1 = 0;
      b2 = -alpha;
      break;
  }
  const float a0 = 1 + alpha;
  m_b0 = b0 / a0;
  m_b1 = b1 / a0;
  m_b2 = b2 / a0;
  m_a1 = -2 * cosw / a0;
  m_a2 = (1 - alpha) / a0;
}

float Biquad::Process(float x) {
  const float y = m_b0 * x + m_b1 * m_x1 + m_b2 * m_x2 - m_a1 * m_y1 - m_a2 * m_y2;
  // The older value moves first, or both slots would end up holding x.
  m_x2 = m_x1;
  m_x1 = x;
  m_y2 = m_y1;
  m_y1 = y;
  return y;
}

}  // namespace Synth
