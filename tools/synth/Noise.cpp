/*
 * Steps the generator's 32-bit state and turns it into fractions.
 */
#include "tools/synth/Noise.h"

namespace Synth {

float Noise::Uniform() {
  // xorshift32
  m_state ^= m_state << 13;
  m_state ^= m_state >> 17;
  m_state ^= m_state << 5;
  // A float holds these 24 bits exactly, so the result cannot round up to 1.
  return static_cast<float>(m_state >> 8) / 16777216.0f;
}

}  // namespace Synth
