#pragma once
#include <cstdint>

namespace Synth {

// White noise and random numbers from a fixed seed, so every run makes the same files.
class Noise {
 public:
  explicit Noise(std::uint32_t seed = 1) : m_state(seed ? seed : 1) {}
  // Uniform in [0, 1).
  float Uniform();
  // Uniform in [-1, 1).
  float White() { return Uniform() * 2.0f - 1.0f; }
  float Range(float low, float high) { return low + (high - low) * Uniform(); }

 private:
  std::uint32_t m_state;
};

}  // namespace Synth
