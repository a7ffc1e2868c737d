/*
 * Feeds a mono sum of the signal through two separate banks of delay lines, one per side, and adds
 * their output to the dry sound. Within a bank the combs run in parallel to make the decaying
 * tail, and the all-passes then run in series to thicken it. The lines keep their contents between
 * calls.
 */
#include "tools/synth/Reverb.h"

namespace Synth {

namespace {
constexpr int kCombLengths[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr int kAllPassLengths[] = {556, 441, 341, 225};
// Makes the right side's lines slightly longer, so the two tails differ and sound wide.
constexpr int kStereoSpread = 23;
}  // namespace

// Feedback runs from 0.7 to 0.98 for size 0..1; it must stay below 1 for the tail to decay.
Reverb::Reverb(float size, float damping)
    : m_feedback(0.7f + 0.28f * size), m_damping(damping * 0.4f) {
  for (int side = 0; side < 2; ++side) {
    for (int length : kCombLengths)
      m_combs[side].push_back(Line{std::vector<float>(length + side * kStereoSpread, 0.0f)});
    for (int length : kAllPassLengths)
      m_allPasses[side].push_back(Line{std::vector<float>(length + side * kStereoSpread, 0.0f)});
  }
}

float Reverb::Run(int side, float input) {
  float out = 0;
  for (Line& comb : m_combs[side]) {
    float& delayed = comb.buffer[comb.index];
    const float output = delayed;
    // A one-pole low-pass inside the feedback loop, so high frequencies fade faster than low ones.
    comb.store = output * (1 - m_damping) + comb.store * m_damping;
    delayed = input + comb.store * m_feedback;
    comb.index = (comb.index + 1) % comb.buffer.size();
    out += output;
  }
  for (Line& pass : m_allPasses[side]) {
    float& delayed = pass.buffer[pass.index];
    // Both lines use the old delayed value, so the output is taken before the slot is overwritten.
    const float output = delayed - out;
    delayed = out + delayed * 0.5f;
    pass.index = (pass.index + 1) % pass.buffer.size();
    out = output;
  }
  return out;
}

void Reverb::Process(Signal& signal, float wet, bool loop) {
  const int channels = signal.Channels();
  const int frames = signal.Frames();
  std::vector<float> dry(signal.Samples());
  for (int pass = 0; pass < (loop ? 2 : 1); ++pass) {
    for (int f = 0; f < frames; ++f) {
      float input = 0;
      for (int c = 0; c < channels; ++c) input += dry[f * channels + c];
      input *= 0.015f / channels;
      const float left = Run(0, input);
      const float right = Run(1, input);
      // The first pass over a loop only fills the lines; its output is dropped.
      if (loop && pass == 0) continue;
      if (channels == 1) {
        signal.At(f) = dry[f] + wet * 0.5f * (left + right);
      } else {
        signal.At(f, 0) = dry[f * 2] + wet * left;
        signal.At(f, 1) = dry[f * 2 + 1] + wet * right;
      }
    }
  }
}

}  // namespace Synth
