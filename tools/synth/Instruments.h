#pragma once
#include <cstdint>

#include "tools/synth/Biquad.h"
#include "tools/synth/Signal.h"

// The voices the game's sounds and music are made of; each returns a mono signal.
namespace Synth {

float NoteHz(float midiNote);

// A plucked string (Karplus-Strong); brightness 0..1.
Signal Pluck(float hz, float seconds, float brightness, std::uint32_t seed);
// A bell or chime: frequency modulation with an inharmonic ratio, the brightness dying first.
Signal Bell(float hz, float seconds, float ratio = 3.5f, float index = 2.0f);
// A struck wooden bar.
Signal Marimba(float hz, float seconds);
// Detuned saws through a low-pass, with slow attack and release.
Signal Pad(float hz, float seconds, float attack, float release, float cutoff);
// A choir-like voice: saws through two formants of the vowel "ah".
Signal Voice(float hz, float seconds, float attack, float release, std::uint32_t seed);
// A round bass note.
Signal Bass(float hz, float seconds);
Signal Kick(float seconds);
Signal Shaker(float seconds, std::uint32_t seed);

// Filtered noise whose filter glides from `from` to `to` Hz; rises over attack seconds, then
// decays with time constant decay.
struct NoiseShape {
  Biquad::Kind kind = Biquad::Kind::BandPass;
  float from = 1000;
  float to = 1000;
  float q = 1;
  float attack = 0.005f;
  float decay = 0.1f;
};
Signal FilteredNoise(float seconds, const NoiseShape& shape, std::uint32_t seed);
// Steady filtered noise with no fade at either end, for the beds of loops.
Signal NoiseBed(float seconds, Biquad::Kind kind, float hz, float q, std::uint32_t seed);
// A sine gliding exponentially from `from` to `to` Hz with a decaying level.
Signal Glide(float from, float to, float seconds, float decay);
// An air bubble: a short, rising sine.
Signal Bubble(float hz, float seconds);
// A sharp broadband click ringing at `hz`.
Signal Click(float hz, float q, float decay, std::uint32_t seed);

}  // namespace Synth
