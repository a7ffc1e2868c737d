/*
 * Builds mono sounds sample by sample from sines, saws and filtered noise. Tones of fixed pitch
 * are written as functions of time and handed to Generate, while those with moving pitch, filters
 * or delay lines carry state from frame to frame in a loop. Shaker and Click fill in a NoiseShape
 * for FilteredNoise, and Bubble is a preset of Glide. Random parts draw from a Noise made from the
 * caller's seed, so equal arguments give equal sound.
 */
#include "tools/synth/Instruments.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/synth/Noise.h"

namespace Synth {

namespace {

constexpr float kTwoPi = 6.28318531f;

// Takes the lower of the attack and release ramps, so they cross without a jump when a note is too
// short for both. With seconds 0.3, attack 0.5 and release 0.7 the level peaks at 0.25, at t =
// 0.125.
float Envelope(float t, float seconds, float attack, float release) {
  float level = 1;
  if (t < attack) level = t / attack;
  if (t > seconds - release) level = std::min(level, std::max(0.0f, (seconds - t) / release));
  return level;
}

// A band-limited sawtooth step (polyBLEP).
float Saw(float phase, float increment) {
  float value = 2 * phase - 1;
  // Within one increment of the wrap the plain ramp is bent by a parabola. At phase 0 it gives -1
  // + 1 = 0 and just below phase 1 it gives 1 - 1 = 0, so the jump from 1 to -1 becomes a
  // continuous slope.
  if (phase < increment) {
    const float t = phase / increment;
    value -= t + t - t * t - 1;
  } else if (phase > 1 - increment) {
    const float t = (phase - 1) / increment;
    value -= t * t + t + t + 1;
  }
  return value;
}

}  // namespace

// Note 69 is 440 Hz and twelve semitones double it, so note 81 gives 880 Hz.
float NoteHz(float midiNote) { return 440.0f * std::pow(2.0f, (midiNote - 69) / 12.0f); }

Signal Pluck(float hz, float seconds, float brightness, std::uint32_t seed) {
  Signal out(1, seconds);
  Noise noise(seed);
  // The line holds one period of the note: 440 Hz gives 100.2 frames, cut to 100. At least two are
  // needed so that a sample has a neighbour to be averaged with.
  const int length = std::max(2, static_cast<int>(kRate / hz));
  std::vector<float> line(length);
  Biquad shape(Biquad::Kind::LowPass, 800 + 6000 * brightness, 0.7f, kRate);
  float mean = 0;
  for (float& s : line) {
    s = shape.Process(noise.White());
    mean += s;
  }
  // The averaging in the loop keeps any offset for ever: start without one.
  mean /= static_cast<float>(length);
  for (float& s : line) s -= mean;
  // Ranges from 0.996 to 0.9995 for brightness 0..1. It has to stay below 1 for the string to die
  // away.
  const float decay = 0.996f + 0.0035f * brightness;
  int index = 0;
  for (int f = 0; f < out.Frames(); ++f) {
    const int next = (index + 1) % length;
    const float value = line[index];
    // The sample just read is replaced by the damped mean of itself and its neighbour, so each
    // trip round the line smooths the wave a little more and high partials fade first.
    line[index] = decay * 0.5f * (value + line[next]);
    index = next;
    out.At(f) = value;
  }
  // The cap keeps the fade to 30% of a short note: 0.1 s fades over 0.03 s, not 0.05 s.
  out.FadeOut(std::min(0.05f, seconds * 0.3f));
  return out;
}

Signal Bell(float hz, float seconds, float ratio, float index) {
  Signal out(1, seconds);
  out.Generate([=](float t) {
    const float modulation = index * std::exp(-t * 4.0f) * std::sin(kTwoPi * hz * ratio * t);
    // The level falls to exp(-3), about 0.05, by the end whatever the length, while the modulation
    // above decays at a fixed rate. The ramp of 2.5 ms avoids a click at the start.
    const float level = std::exp(-t * 3.0f / seconds) * std::min(1.0f, t * 400);
    return level * std::sin(kTwoPi * hz * t + modulation);
  });
  out.FadeOut(0.02f);
  return out;
}

Signal Marimba(float hz, float seconds) {
  Signal out(1, seconds);
  out.Generate([=](float t) {
    const float attack = std::min(1.0f, t * 1000);
    const float body = std::exp(-t * 6.0f) * std::sin(kTwoPi * hz * t);
    const float overtone = 0.35f * std::exp(-t * 25.0f) * std::sin(kTwoPi * hz * 3.93f * t);
    return attack * (body + overtone);
  });
  out.FadeOut(0.02f);
  return out;
}

Signal Pad(float hz, float seconds, float attack, float release, float cutoff) {
  Signal out(1, seconds);
  const float detune[3] = {0.994f, 1.0f, 1.006f};
  // Staggered phases keep the three saws from wrapping together at the start.
  float phase[3] = {0.0f, 0.33f, 0.66f};
  Biquad filter(Biquad::Kind::LowPass, cutoff, 0.8f, kRate);
  for (int f = 0; f < out.Frames(); ++f) {
    const float t = static_cast<float>(f) / kRate;
    float value = 0;
    for (int v = 0; v < 3; ++v) {
      const float increment = hz * detune[v] * (1 + 0.002f * std::sin(kTwoPi * 5.0f * t)) / kRate;
      phase[v] += increment;
      // One subtraction is enough as long as an increment stays below 1, that is, the pitch below
      // kRate.
      if (phase[v] >= 1) phase[v] -= 1;
      value += Saw(phase[v], increment);
    }
    out.At(f) = filter.Process(value / 3) * Envelope(t, seconds, attack, release);
  }
  return out;
}

Signal Voice(float hz, float seconds, float attack, float release, std::uint32_t seed) {
  Signal out(1, seconds);
  Noise noise(seed);
  Biquad first(Biquad::Kind::BandPass, 750, 5, kRate);
  Biquad second(Biquad::Kind::BandPass, 1150, 6, kRate);
  Biquad breath(Biquad::Kind::BandPass, 1000, 1, kRate);
  // The start phase and vibrato rate come from the seed, so voices with different seeds do not
  // move in step. Both are drawn before the breath noise; changing the order of draws changes the
  // sound.
  float phase = noise.Uniform();
  const float vibratoRate = noise.Range(4.5f, 5.5f);
  for (int f = 0; f < out.Frames(); ++f) {
    const float t = static_cast<float>(f) / kRate;
    // The vibrato grows in over the first second.
    const float vibrato = 1 + 0.004f * std::sin(kTwoPi * vibratoRate * t) * std::min(1.0f, t);
    const float increment = hz * vibrato / kRate;
    phase += increment;
    if (phase >= 1) phase -= 1;
    const float source = Saw(phase, increment) + 0.05f * breath.Process(noise.White());
    // The two band-passes run side by side on the same source and their outputs are summed.
    const float value = first.Process(source) + 0.6f * second.Process(source);
    out.At(f) = value * Envelope(t, seconds, attack, release);
  }
  return out;
}

Signal Bass(float hz, float seconds) {
  Signal out(1, seconds);
  out.Generate([=](float t) {
    // Rises over 5 ms and falls to zero over the last 50 ms, so no FadeOut is needed.
    const float level =
        std::min(1.0f, t * 200) * std::exp(-t * 1.5f) * std::clamp((seconds - t) * 20, 0.0f, 1.0f);
    return level * (std::sin(kTwoPi * hz * t) + 0.25f * std::sin(kTwoPi * hz * 2 * t));
  });
  return out;
}

Signal Kick(float seconds) {
  Signal out(1, seconds);
  float phase = 0;
  for (int f = 0; f < out.Frames(); ++f) {
    const float t = static_cast<float>(f) / kRate;
    const float hz = 45 + 80 * std::exp(-t * 30);
    // The pitch drops from 125 Hz towards 45 Hz, so the phase is summed step by step; sin(kTwoPi *
    // hz * t) would bend the pitch wrongly while hz changes.
    phase += kTwoPi * hz / kRate;
    out.At(f) = std::exp(-t * 9) * std::sin(phase);
  }
  out.FadeOut(0.01f);
  return out;
}

Signal Shaker(float seconds, std::uint32_t seed) {
  NoiseShape shape;
  shape.kind = Biquad::Kind::HighPass;
  // With equal ends the glide's ratio is 1 and the filter stays put.
  shape.from = shape.to = 6000;
  shape.q = 0.7f;
  shape.attack = 0.01f;
  shape.decay = 0.03f;
  return FilteredNoise(seconds, shape, seed);
}

Signal FilteredNoise(float seconds, const NoiseShape& shape, std::uint32_t seed) {
  Signal out(1, seconds);
  Noise noise(seed);
  Biquad filter;
  for (int f = 0; f < out.Frames(); ++f) {
    const float t = static_cast<float>(f) / kRate;
    // Set computes a sine and cosine, so the filter is retuned only every 32 frames. Frame 0 is
    // among them, which sets up the default-built filter before its first sample.
    if (f % 32 == 0) {
      // Equal times cover equal musical intervals: from 500 to 2000 Hz the halfway point is 1000
      // Hz. Both ends must be above zero.
      const float hz = shape.from * std::pow(shape.to / shape.from, t / seconds);
      filter.Set(shape.kind, hz, shape.q, kRate);
    }
    // An attack of 0 goes straight to the decay and never divides by zero.
    const float level =
        t < shape.attack ? t / shape.attack : std::exp(-(t - shape.attack) / shape.decay);
    out.At(f) = filter.Process(noise.White()) * level;
  }
  out.FadeOut(std::min(0.01f, seconds * 0.2f));
  return out;
}

Signal NoiseBed(float seconds, Biquad::Kind kind, float hz, float q, std::uint32_t seed) {
  constexpr float kSeam = 0.25f;
  // A throwaway signal gives the loop length with the same rounding and minimum as the
  // constructor.
  const int loopFrames = Signal(1, seconds).Frames();
  // The extra quarter second is the material for the crossfade; folding cuts the bed back to
  // loopFrames.
  Signal out(1, seconds + kSeam);
  Noise noise(seed);
  Biquad filter(kind, hz, q, kRate);
  // Settle the filter first; the bed may be looped, so its end is folded into its start.
  for (int i = 0; i < 8192; ++i) filter.Process(noise.White());
  for (int f = 0; f < out.Frames(); ++f) out.At(f) = filter.Process(noise.White());
  out.FoldTailIntoStart(loopFrames);
  return out;
}

Signal Glide(float from, float to, float seconds, float decay) {
  Signal out(1, seconds);
  float phase = 0;
  for (int f = 0; f < out.Frames(); ++f) {
    const float t = static_cast<float>(f) / kRate;
    phase += kTwoPi * from * std::pow(to / from, t / seconds) / kRate;
    out.At(f) = std::sin(phase) * std::exp(-t / decay) * std::min(1.0f, t * 500);
  }
  out.FadeOut(std::min(0.01f, seconds * 0.2f));
  return out;
}

// The decay constant is 0.35 of the length, so the level ends near 0.06.
Signal Bubble(float hz, float seconds) { return Glide(hz, hz * 1.7f, seconds, seconds * 0.35f); }

Signal Click(float hz, float q, float decay, std::uint32_t seed) {
  NoiseShape shape;
  shape.from = shape.to = hz;
  shape.q = q;
  shape.attack = 0.0005f;
  shape.decay = decay;
  // Six time constants bring the level down to about 0.25% before the sound ends. The kind is left
  // at NoiseShape's default, the band-pass.
  Signal out = FilteredNoise(decay * 6, shape, seed);
  // A higher q passes a narrower band and so less of the noise; the gain rises with q to offset
  // that.
  out.Gain(q * 0.5f);
  return out;
}

}  // namespace Synth
