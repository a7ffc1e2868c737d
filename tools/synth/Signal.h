#pragma once
#include <functional>
#include <vector>

namespace Synth {

constexpr int kRate = 44100;

// A sound being made: interleaved float samples, mono or stereo, at kRate.
class Signal {
 public:
  Signal(int channels, float seconds);

  int Channels() const { return m_channels; }
  int Frames() const { return static_cast<int>(m_samples.size()) / m_channels; }
  float Seconds() const { return static_cast<float>(Frames()) / kRate; }
  float& At(int frame, int channel = 0) { return m_samples[frame * m_channels + channel]; }
  const std::vector<float>& Samples() const { return m_samples; }

  // Adds a mono signal from `at` seconds on, at gain, panned -1 (left) .. 1 (right) when stereo.
  // Samples past either end wrap round when `wrap` (for loops), otherwise are dropped.
  void Mix(const Signal& mono, float at, float gain = 1, float pan = 0, bool wrap = false);
  // Adds a signal of the same channel count.
  void Add(const Signal& other, float gain = 1);
  // Fills frame by frame: value(t) for t in seconds.
  void Generate(const std::function<float(float t)>& value);
  void Apply(const std::function<float(float x, float t)>& transform);
  void FadeIn(float seconds);
  void FadeOut(float seconds);
  // For noise made longer than its loop of `loopFrames`: crossfades the frames past the loop
  // into its start (equal power, as the two are unrelated) and drops them, so the end runs on
  // into the start without a click.
  void FoldTailIntoStart(int loopFrames);
  // Scales so the loudest sample is `peak`.
  void Normalize(float peak);
  void Gain(float gain);
  float Rms() const;

 private:
  int m_channels;
  std::vector<float> m_samples;
};

}  // namespace Synth
