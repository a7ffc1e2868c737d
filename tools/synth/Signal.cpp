/*
 * Stores interleaved samples and provides the operations the sounds are built with: filling,
 * mixing, fading, looping and levelling. Times in seconds are turned into frames by multiplying by
 * kRate and cutting the fraction. Work is done in place, and only FoldTailIntoStart changes the
 * length.
 */
#include "tools/synth/Signal.h"

#include <algorithm>
#include <cmath>

namespace Synth {

// Frames are rounded before multiplying by channels, so the buffer holds whole frames. At least
// one is made, which keeps the modulo in Mix defined.
Signal::Signal(int channels, float seconds)
    : m_channels(channels),
      m_samples(static_cast<std::size_t>(std::max(1, static_cast<int>(seconds * kRate))) * channels,
                0.0f) {}

void Signal::Mix(const Signal& mono, float at, float gain, float pan, bool wrap) {
  const int start = static_cast<int>(at * kRate);
  const int frames = Frames();
  // Constant-power pan.
  const float angle = (std::clamp(pan, -1.0f, 1.0f) + 1) * 0.25f * 3.14159265f;
  // The factor of root two makes the centre gain 1 on both sides; hard left gives 1.41 and 0.
  const float gains[2] = {std::cos(angle) * 1.41421356f, std::sin(angle) * 1.41421356f};
  for (int f = 0; f < mono.Frames(); ++f) {
    int frame = start + f;
    if (wrap) {
      // Handles starts before zero too: frame -1 of 100 becomes 99. A note longer than the loop
      // wraps repeatedly and adds onto itself.
      frame = ((frame % frames) + frames) % frames;
    } else if (frame >= frames) {
      break;
    } else if (frame < 0) {
      continue;
    }
    // Only the first channel of the source is read.
    const float value = mono.m_samples[f * mono.m_channels] * gain;
    if (m_channels == 1) m_samples[frame] += value;
    else
      for (int c = 0; c < 2; ++c) m_samples[frame * 2 + c] += value * gains[c];
  }
}

void Signal::Add(const Signal& other, float gain) {
  // Stops at the shorter of the two, so this signal never grows.
  const std::size_t n = std::min(m_samples.size(), other.m_samples.size());
  for (std::size_t i = 0; i < n; ++i) m_samples[i] += other.m_samples[i] * gain;
}

void Signal::Generate(const std::function<float(float)>& value) {
  for (int f = 0; f < Frames(); ++f) {
    const float v = value(static_cast<float>(f) / kRate);
    for (int c = 0; c < m_channels; ++c) m_samples[f * m_channels + c] = v;
  }
}

void Signal::Apply(const std::function<float(float, float)>& transform) {
  for (int f = 0; f < Frames(); ++f)
    for (int c = 0; c < m_channels; ++c) {
      float& s = m_samples[f * m_channels + c];
      s = transform(s, static_cast<float>(f) / kRate);
    }
}

void Signal::FadeIn(float seconds) {
  const int n = std::min(Frames(), static_cast<int>(seconds * kRate));
  for (int f = 0; f < n; ++f)
    for (int c = 0; c < m_channels; ++c) m_samples[f * m_channels + c] *= static_cast<float>(f) / n;
}

void Signal::FadeOut(float seconds) {
  // Counts back from the end, so the very last frame becomes zero. When n is 0 the loop is skipped
  // and nothing is divided by it.
  const int n = std::min(Frames(), static_cast<int>(seconds * kRate));
  const int frames = Frames();
  for (int f = 0; f < n; ++f)
    for (int c = 0; c < m_channels; ++c)
      m_samples[(frames - 1 - f) * m_channels + c] *= static_cast<float>(f) / n;
}

void Signal::FoldTailIntoStart(int loopFrames) {
  const int n = std::min(Frames() - loopFrames, loopFrames);
  if (n <= 0) return;
  for (int f = 0; f < n; ++f) {
    // At f = 0 the head is wholly the frame at loopFrames, the one that directly followed the last
    // frame kept, so the seam is continuous. It then turns into the original start over n frames.
    const float x = 1.5707963f * static_cast<float>(f) / n;
    for (int c = 0; c < m_channels; ++c) {
      float& head = m_samples[f * m_channels + c];
      head = head * std::sin(x) + m_samples[(loopFrames + f) * m_channels + c] * std::cos(x);
    }
  }
  // The tail can be cut only now that it has been blended in.
  m_samples.resize(static_cast<size_t>(loopFrames) * m_channels);
}

void Signal::Normalize(float peak) {
  float loudest = 0;
  for (float s : m_samples) loudest = std::max(loudest, std::fabs(s));
  // A silent signal is left as it is, avoiding a division by zero.
  if (loudest > 0) Gain(peak / loudest);
}

float Signal::Rms() const {
  // Summed in double, as a float would lose small squares against a large total.
  double sum = 0;
  for (float s : m_samples) sum += static_cast<double>(s) * s;
  return m_samples.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / m_samples.size()));
}

void Signal::Gain(float gain) {
  for (float& s : m_samples) s *= gain;
}

}  // namespace Synth
