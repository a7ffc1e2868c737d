// Makes every sound of the game and its sound bank, from nothing but arithmetic: the effects
// are shaped noise, glides, plucked strings and bells; the music themes are composed from a
// chord progression a theme. The same run makes the same files.
//
//   build/tools/make_sounds [Resources/Sounds]
//
// Writes the audio files under fx/, ui/, amb/ and music/ of the folder, and sound_bank.txt.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/AudioFile.h"
#include "tools/synth/Instruments.h"
#include "tools/synth/Music.h"
#include "tools/synth/Noise.h"
#include "tools/synth/Reverb.h"
#include "tools/synth/Signal.h"

using namespace Synth;

namespace {

// Finish scales an effect so its peak reaches this value, which leaves headroom below full scale
// at 1.0.
constexpr float kEffectPeak = 0.89f;
// A ceiling on average level that Finish applies after the peak. Dense sounds such as steady noise
// are turned down to it, while a brief click with a low average keeps its full peak.
constexpr float kEffectRms = 0.16f;
// Sustained voices in a loop start before it and end after it, crossfading across the seam.
constexpr float kLoopOverlap = 0.5f;

// ---- Small building blocks -------------------------------------------------------------

Signal Silence(float seconds, int channels = 1) { return Signal(channels, seconds); }

// Packs the arguments into a NoiseShape so that a filtered noise burst fits in one call. The
// filter moves from one frequency to the other, and equal values hold it still. Layers of one
// sound are given different seeds so that they do not repeat the same noise.
Signal Noisy(float seconds, Biquad::Kind kind, float from, float to, float q, float attack,
             float decay, std::uint32_t seed) {
  NoiseShape shape;
  shape.kind = kind;
  shape.from = from;
  shape.to = to;
  shape.q = q;
  shape.attack = attack;
  shape.decay = decay;
  return FilteredNoise(seconds, shape, seed);
}

// The last step of an effect: reverb, end fade, then level. The level comes last because reverb
// and fade both change it. Several makers mix in sounds that were already finished, so the gain
// used there scales a signal whose level is already set. For a looping sound the caller must pass
// loop as true, or the end is faded and the seam becomes audible.
Signal Finish(Signal signal, float reverbSize = 0, float wet = 0, bool loop = false) {
  if (wet > 0) {
    Reverb reverb(reverbSize, 0.5f);
    reverb.Process(signal, wet, loop);
  }
  // The fade lasts 0.03 s, or a fifth of the length for signals under 0.15 s, so a 0.1 s signal
  // would fade over 0.02 s. A loop skips it because its end has to run straight into its start.
  if (!loop) signal.FadeOut(std::min(0.03f, signal.Seconds() * 0.2f));
  // As loud as the others, unless that would clip.
  signal.Normalize(kEffectPeak);
  // This step can lower the level but not raise it, so the peak set above still holds. An RMS of
  // 0.32 gives a gain of 0.5 and brings a 0.89 peak down to 0.445. Silence has an RMS of zero,
  // fails the test and avoids the division.
  const float rms = signal.Rms();
  if (rms > kEffectRms) signal.Gain(kEffectRms / rms);
  return signal;
}

// Makes the pad one second longer than the loop and places it half a second early. In a 4 s loop
// it runs from -0.5 to 4.5 s, and wrapping folds both overhanging ends onto the opposite side. Out
// must already have its final length, because the pad is measured from it.
void LoopPad(Signal& out, float hz, float cutoff, float gain) {
  out.Mix(Pad(hz, out.Seconds() + kLoopOverlap * 2, kLoopOverlap, kLoopOverlap, cutoff),
          -kLoopOverlap, gain, 0, true);
}

// Same placement as LoopPad, for a sung voice. The seed lets several voices in one chord differ
// from each other.
void LoopVoice(Signal& out, float hz, float gain, std::uint32_t seed) {
  out.Mix(Voice(hz, out.Seconds() + kLoopOverlap * 2, kLoopOverlap, kLoopOverlap, seed),
          -kLoopOverlap, gain, 0, true);
}

// ---- Footsteps, jumps ------------------------------------------------------------------

Signal Footstep(std::uint32_t seed, float tone) {
  Signal out = Silence(0.22f);
  // Three layers make the step: a band of noise for the scuff, a faint bright tick 5 ms later and
  // a low falling thump. Tone scales the scuff and the thump but not the tick, so 0.95 moves the
  // scuff from 855 to 475 Hz.
  out.Mix(Noisy(0.2f, Biquad::Kind::BandPass, 900 * tone, 500 * tone, 1.2f, 0.002f, 0.03f, seed), 0,
          1.0f);
  out.Mix(Noisy(0.1f, Biquad::Kind::HighPass, 3000, 3000, 0.7f, 0.001f, 0.012f, seed + 9), 0.005f,
          0.25f);
  out.Mix(Glide(110 * tone, 60 * tone, 0.12f, 0.03f), 0, 0.6f);
  return Finish(out, 0.2f, 0.08f);
}

// The noise sweeps upwards for the lift, with a finished Footstep at half gain as the push-off.
Signal JumpStart() {
  Signal out = Silence(0.35f);
  out.Mix(Noisy(0.3f, Biquad::Kind::BandPass, 350, 1800, 1.5f, 0.06f, 0.08f, 71), 0, 0.9f);
  out.Mix(Footstep(72, 1.1f), 0, 0.5f);
  return Finish(out, 0.2f, 0.1f);
}

// The mirror of JumpStart: noise and tone both fall, with a short attack for the hit, and a thin
// hiss follows 20 ms later.
Signal JumpLanding() {
  Signal out = Silence(0.45f);
  out.Mix(Noisy(0.3f, Biquad::Kind::BandPass, 700, 300, 1.0f, 0.002f, 0.05f, 81), 0, 1.0f);
  out.Mix(Glide(90, 45, 0.25f, 0.06f), 0, 1.0f);
  out.Mix(Noisy(0.4f, Biquad::Kind::HighPass, 2500, 2500, 0.7f, 0.01f, 0.08f, 82), 0.02f, 0.15f);
  return Finish(out, 0.25f, 0.1f);
}

// ---- Water -----------------------------------------------------------------------------

void ScatterBubbles(Signal& out, Noise& noise, int count, float from, float to, float low,
                    float high, float gain, bool wrap = false) {
  // Pitch, length, start time and gain are drawn from the caller's noise, so changing the count
  // also changes whatever that generator yields afterwards. Loops pass a range covering their full
  // length with wrap on, so a bubble starting near the end finishes at the beginning.
  for (int i = 0; i < count; ++i) {
    const float hz = noise.Range(low, high);
    out.Mix(Bubble(hz, noise.Range(0.03f, 0.08f)), noise.Range(from, to),
            gain * noise.Range(0.4f, 1.0f), noise.Range(-0.6f, 0.6f), wrap);
  }
}

// A quick upward chirp gives the drop its sound: 1150 Hz rises to 2070 Hz in 0.12 s. The tiny
// noise burst marks the moment of contact.
Signal Drop(float hz, std::uint32_t seed) {
  Signal out = Silence(0.35f);
  out.Mix(Glide(hz, hz * 1.8f, 0.12f, 0.05f), 0, 1.0f);
  out.Mix(Noisy(0.05f, Biquad::Kind::BandPass, 3000, 3000, 2, 0.0005f, 0.006f, seed), 0, 0.3f);
  return Finish(out, 0.4f, 0.25f);
}

// Size stretches the decays, strengthens the low thump and sets the bubble count: 0.5 gives 7
// bubbles and 2.0 gives 28. Seconds sets the total length independently, so a large size needs
// enough time to die away.
Signal Splash(float seconds, float size, std::uint32_t seed) {
  Signal out = Silence(seconds);
  Noise noise(seed);
  out.Mix(Noisy(seconds, Biquad::Kind::LowPass, 6000, 500, 0.8f, 0.006f, 0.12f * size, seed), 0,
          1.0f);
  out.Mix(
      Noisy(seconds * 0.6f, Biquad::Kind::BandPass, 1500, 700, 1.5f, 0.01f, 0.08f * size, seed + 1),
      0.03f, 0.6f);
  // A larger splash starts its thump lower: size 0.5 starts at 180 Hz and size 1 at 120 Hz. The
  // floor of 60 Hz takes over from size 1.5 up. Without it size 2 would start at 0 Hz and glide
  // upwards to 45.
  out.Mix(Glide(std::max(60.0f, 120 * (2 - size)), 45, 0.3f, 0.08f * size), 0, 0.5f * size);
  ScatterBubbles(out, noise, static_cast<int>(14 * size), 0.08f, seconds * 0.8f, 500, 1600, 0.35f);
  return Finish(out, 0.5f, 0.2f);
}

// Eighty wrapped bubbles over 3 s, about 27 a second, overlap into a continuous gurgle above a
// quiet bed of low noise.
Signal BubblingLoop() {
  Signal out = Silence(3.0f);
  Noise noise(301);
  out.Add(NoiseBed(3.0f, Biquad::Kind::LowPass, 500, 0.7f, 302), 0.05f);
  ScatterBubbles(out, noise, 80, 0, 3.0f, 300, 1200, 0.45f, true);
  return Finish(out, 0.4f, 0.2f, true);
}

Signal MagicalLoop() {
  Signal out = Silence(4.0f);
  Noise noise(311);
  // Read as MIDI notes, these all belong to E minor pentatonic, so random picks ring together
  // without clashing. The two pads below hold E and B under them.
  static const int kNotes[] = {76, 79, 81, 83, 86, 88, 91};
  for (int i = 0; i < 24; ++i) {
    // The index needs Uniform to stay below 1, since exactly 1 would read past the seventh note.
    // The factor 7 must change with the length of the table.
    const int note = kNotes[static_cast<int>(noise.Uniform() * 7)];
    // Bells start a sixth of a second apart plus up to 0.05 s of jitter, which is too little to
    // swap their order. The last ones ring beyond 4 s, so they wrap into the start.
    out.Mix(Bell(NoteHz(note), 1.2f, 2.0f, 0.8f), i * 4.0f / 24 + noise.Range(0, 0.05f),
            0.25f * noise.Range(0.5f, 1.0f), 0, true);
  }
  LoopPad(out, NoteHz(64), 2500, 0.08f);
  LoopPad(out, NoteHz(71), 2500, 0.06f);
  return Finish(out, 0.8f, 0.5f, true);
}

// Layers a sung A major chord, a noise bed and the finished MagicalLoop. Both loops must stay 4 s
// long for the shimmer to keep its seam.
Signal GodlyLoop() {
  Signal out = Silence(4.0f);
  static const int kChord[] = {45, 52, 57, 61, 64, 69};
  // The note number doubles as the seed, which gives the six voices different variations.
  for (int note : kChord) LoopVoice(out, NoteHz(note), 0.18f, static_cast<std::uint32_t>(note));
  out.Mix(NoiseBed(4.0f, Biquad::Kind::BandPass, 200, 0.8f, 321), 0, 0.25f, 0, true);
  Signal shimmer = MagicalLoop();
  out.Add(shimmer, 0.3f);
  // A tremolo between 0.7 and 1.0 at one cycle a second. Four whole cycles fit in the loop, so the
  // level matches where it restarts.
  out.Apply([](float x, float t) { return x * (0.85f + 0.15f * std::sin(6.2831853f * t)); });
  return Finish(out, 0.9f, 0.45f, true);
}

// Attack and decay are fractions of the length, so the gesture keeps its shape at other durations:
// 0.4 s gives a 0.12 s attack and a 0.1 s decay. The result is raw noise, left for the caller to
// mix and finish.
Signal Whoosh(float seconds, float from, float to, std::uint32_t seed) {
  return Noisy(seconds, Biquad::Kind::BandPass, from, to, 1.2f, seconds * 0.3f, seconds * 0.25f,
               seed);
}

Signal ThrowInitial() {
  Signal out = Silence(0.6f);
  out.Mix(Whoosh(0.4f, 400, 2200, 401), 0, 1.0f);
  out.Mix(Splash(0.5f, 0.5f, 402), 0.05f, 0.5f);
  return Finish(out, 0.4f, 0.15f);
}

Signal ThrowLoop() {
  Signal out = Silence(1.6f);
  Noise noise(411);
  Signal rush = NoiseBed(1.6f, Biquad::Kind::BandPass, 900, 0.9f, 412);
  // At 2.5 Hz this pulse makes exactly four cycles in 1.6 s. Changing the length or the rate alone
  // would leave a jump in level at the seam.
  rush.Apply([](float x, float t) { return x * (0.8f + 0.2f * std::sin(6.2831853f * t * 2.5f)); });
  out.Add(rush, 0.8f);
  out.Add(NoiseBed(1.6f, Biquad::Kind::HighPass, 4000, 0.7f, 413), 0.12f);
  ScatterBubbles(out, noise, 20, 0, 1.6f, 600, 1800, 0.25f, true);
  return Finish(out, 0.4f, 0.15f, true);
}

Signal Whirlpool() {
  Signal out = Silence(4.0f);
  Noise noise(421);
  // Extra length rendered past the end of the loop. FoldTailIntoStart blends it into the
  // beginning, because noise filtered by hand here would not otherwise join up with itself.
  constexpr float kSeam = 0.25f;
  Signal swirl = Silence(4.0f + kSeam);
  Noise white(422);
  Biquad band;
  for (int f = 0; f < swirl.Frames(); ++f) {
    const float t = static_cast<float>(f) / kRate;
    // The filter is retuned once per 32 frames, which saves recomputing its coefficients for each
    // sample. Frame 0 passes the test, so the filter is set before it first processes anything.
    // The centre moves between 200 and 1100 Hz at half a cycle a second. Two whole sweeps fit in 4
    // s, so the tail has the same tuning as the start it is folded into.
    if (f % 32 == 0)
      band.Set(Biquad::Kind::BandPass, 650 + 450 * std::sin(6.2831853f * t * 0.5f), 2.0f, kRate);
    swirl.At(f) = band.Process(white.White());
  }
  swirl.FoldTailIntoStart(out.Frames());
  out.Add(swirl, 1.0f);
  out.Add(NoiseBed(4.0f, Biquad::Kind::LowPass, 150, 0.7f, 423), 0.6f);
  ScatterBubbles(out, noise, 50, 0, 4.0f, 250, 900, 0.3f, true);
  return Finish(out, 0.6f, 0.3f, true);
}

// A finished Splash of size 2 supplies the water, the long glide from 80 to 30 Hz the weight and
// the low-passed burst the blast.
Signal Explosion() {
  Signal out = Silence(2.5f);
  out.Mix(Splash(2.2f, 2.0f, 431), 0, 1.0f);
  out.Mix(Glide(80, 30, 1.2f, 0.4f), 0, 0.9f);
  out.Mix(Noisy(1.0f, Biquad::Kind::LowPass, 3000, 300, 0.7f, 0.002f, 0.25f, 432), 0, 0.8f);
  return Finish(out, 0.8f, 0.3f);
}

Signal Downpour() {
  Signal out = Silence(5.0f);
  Noise noise(441);
  out.Add(NoiseBed(5.0f, Biquad::Kind::LowPass, 2500, 0.7f, 442), 0.35f);
  // About 120 tiny clicks a second make the separate raindrops over the steady bed. Starts stop at
  // 4.9 s to leave room for the last ones inside the 5 s signal.
  for (int i = 0; i < 600; ++i)
    out.Mix(Click(noise.Range(2000, 6000), 3, 0.002f, 443 + i), noise.Range(0, 4.9f),
            noise.Range(0.05f, 0.25f), 0);
  ScatterBubbles(out, noise, 60, 0.3f, 4.5f, 800, 2500, 0.2f);
  // The shower swells and dies away before Finish runs, so the reverb is fed the faded signal and
  // its tail follows the same shape.
  out.FadeIn(0.8f);
  out.FadeOut(1.8f);
  return Finish(out, 0.6f, 0.2f);
}

// An F major chord of six voices that swells in slowly, with one high bell at 1.2 s, when the
// voices are near full strength. Voices end at 4.7 s, inside the 5 s signal.
Signal Choir() {
  Signal out = Silence(5.0f);
  static const int kChord[] = {53, 57, 60, 65, 69, 72};
  for (int note : kChord)
    out.Mix(Voice(NoteHz(note), 4.6f, 1.2f, 1.8f, static_cast<std::uint32_t>(note) + 500), 0.1f,
            0.2f);
  out.Mix(Bell(NoteHz(84), 3.0f, 2.0f, 1.0f), 1.2f, 0.12f);
  return Finish(out, 0.95f, 0.5f);
}

// ---- Dials, doors, dirt ----------------------------------------------------------------

Signal Dial(int step) {
  // A rising major pentatonic scale ending an octave above its start, so consecutive dials climb.
  // Step must be 0 to 5, as nothing here checks it; Bank passes the dial number less one.
  static const int kNotes[] = {72, 74, 76, 79, 81, 84};
  Signal out = Silence(1.6f);
  out.Mix(Bell(NoteHz(kNotes[step]), 1.5f, 2.0f, 1.0f + 0.2f * step), 0, 1.0f);
  // From the third dial on, a quieter bell seven semitones up is added, so step 2 sounds 76 and
  // 83. Later steps therefore sound fuller as well as higher.
  if (step >= 2) out.Mix(Bell(NoteHz(kNotes[step] + 7), 1.2f, 2.0f, 0.8f), 0.02f, 0.3f);
  out.Mix(Click(2500, 4, 0.004f, 600 + step), 0, 0.3f);
  return Finish(out, 0.6f, 0.3f);
}

Signal DoorOpen() {
  Signal out = Silence(2.4f);
  Noise noise(611);
  Signal grind = NoiseBed(2.0f, Biquad::Kind::LowPass, 700, 1.2f, 612);
  // Lives outside the lambda and is captured by reference because its value must last between
  // samples. It holds the current roughness until the next draw.
  float wobble = 1;
  grind.Apply([&](float x, float t) {
    if (static_cast<int>(t * kRate) % 800 == 0) wobble = noise.Range(0.5f, 1.0f);
    // The last factor stays at 1 until 1.75 s, then falls in a straight line to 0 at 2 s. The
    // grinding stops just as the closing thud below begins.
    return x * wobble * std::min(1.0f, (2.0f - t) * 4);
  });
  grind.FadeIn(0.15f);
  out.Mix(grind, 0, 1.0f);
  Signal groan = NoiseBed(2.0f, Biquad::Kind::LowPass, 90, 0.7f, 613);
  groan.FadeIn(0.3f);
  groan.FadeOut(0.2f);
  out.Mix(groan, 0, 0.6f);
  out.Mix(Glide(70, 40, 0.4f, 0.1f), 2.0f, 1.0f);
  out.Mix(Noisy(0.3f, Biquad::Kind::LowPass, 1500, 400, 0.7f, 0.002f, 0.06f, 614), 2.0f, 0.6f);
  return Finish(out, 0.6f, 0.25f);
}

// Returns the grains without Finish so that callers can mix in more layers and set the level once.
// The extra 0.2 s leaves room for a grain that starts at the very end.
Signal Crumble(float seconds, int grains, float tone, std::uint32_t seed) {
  Signal out = Silence(seconds + 0.2f);
  Noise noise(seed);
  for (int i = 0; i < grains; ++i) {
    // The power crowds grains towards the start, like debris that thins out. A draw of 0.5 lands
    // at about 0.33 of the duration, not half-way.
    const float at = seconds * std::pow(noise.Uniform(), 1.6f);
    out.Mix(Noisy(0.08f, Biquad::Kind::BandPass, noise.Range(600, 2500) * tone,
                  noise.Range(400, 1200) * tone, 1.5f, 0.001f, noise.Range(0.008f, 0.03f),
                  seed + i + 1),
            at, noise.Range(0.3f, 1.0f));
  }
  return out;
}

Signal DirtDestroyed(int variant) {
  // Seeds are 31 apart so that the 14 grains of one variant do not reuse those of the next:
  // variant 0 uses 701 to 714 and variant 1 uses 732 to 745.
  Signal out = Crumble(0.3f, 14, 0.8f + 0.1f * variant, 700 + 31 * variant);
  out.Mix(Splash(0.3f, 0.3f, 720 + variant), 0, 0.4f);
  return Finish(out, 0.3f, 0.1f);
}

// ---- Torches ---------------------------------------------------------------------------

void AddCrackles(Signal& out, Noise& noise, int count, bool wrap) {
  // Timing, pitch and strength come from the caller's generator, while the click seeds start at
  // 800 on each call. Two torch sounds differ through the generator they pass in. A loop sets wrap
  // so that a late crackle carries over the seam.
  for (int i = 0; i < count; ++i)
    out.Mix(Click(noise.Range(1500, 5000), 2.5f, noise.Range(0.001f, 0.004f), 800 + i),
            noise.Range(0, out.Seconds()), noise.Range(0.1f, 0.6f), 0, wrap);
}

// The whoosh is the flame catching, and the longer low noise fades in under it from 0.15 s as the
// fire takes hold.
Signal TorchIgnite() {
  Signal out = Silence(1.2f);
  Noise noise(801);
  out.Mix(Whoosh(0.5f, 200, 1400, 802), 0, 1.0f);
  out.Mix(Noisy(1.0f, Biquad::Kind::LowPass, 900, 300, 0.8f, 0.08f, 0.3f, 803), 0.15f, 0.9f);
  AddCrackles(out, noise, 14, false);
  return Finish(out, 0.4f, 0.15f);
}

Signal TorchLoop() {
  Signal out = Silence(3.0f);
  Noise noise(811);
  Signal roar = NoiseBed(3.0f, Biquad::Kind::LowPass, 450, 0.8f, 812);
  // Two slow waves of different speed make the flicker, with a level between 0.5 and 1.0. In 3 s
  // they complete 3 and 7 cycles, so both meet the seam in step.
  roar.Apply([](float x, float t) {
    return x * (0.75f + 0.15f * std::sin(6.2831853f * t * 1.0f) +
                0.1f * std::sin(6.2831853f * t * 2.33333f));
  });
  out.Add(roar, 0.8f);
  AddCrackles(out, noise, 40, true);
  return Finish(out, 0.3f, 0.1f, true);
}

// ---- Deaths and hazards ----------------------------------------------------------------

// A short falling motif that tells the player it is over.
Signal Sting(int variant) {
  // The remainder on variant lets callers pass an offset number: DeathByUrchin adds one, so its
  // variant 2 becomes 3 and picks motif 0. Variant must not be negative.
  static const int kMotifs[3][3] = {{67, 63, 60}, {68, 65, 61}, {65, 62, 58}};
  Signal out = Silence(1.6f);
  for (int i = 0; i < 3; ++i)
    out.Mix(Pluck(NoteHz(kMotifs[variant % 3][i]), 1.0f, 0.5f, 900 + i), i * 0.14f,
            i == 2 ? 0.8f : 0.6f);
  // A soft pad one octave under the final note enters at 0.28 s, together with that third pluck,
  // and sustains the ending. The result goes back unfinished, since the death sounds mix it under
  // their own noises.
  out.Mix(Pad(NoteHz(kMotifs[variant % 3][2] - 12), 1.4f, 0.05f, 0.8f, 900), 0.28f, 0.25f);
  return out;
}

// A heavier hit starts lower and rings longer: weight 1 starts at 100 Hz with a 0.16 s decay,
// while 0.6 starts at 120 Hz with 0.128 s. Returned without Finish for use as a layer.
Signal Impact(float weight, std::uint32_t seed) {
  Signal out = Silence(0.6f);
  out.Mix(Glide(100 * (1.5f - 0.5f * weight), 40, 0.4f, 0.08f + 0.08f * weight), 0, 1.0f);
  out.Mix(Noisy(0.4f, Biquad::Kind::LowPass, 2500, 400, 0.7f, 0.001f, 0.05f * weight, seed), 0,
          0.7f);
  return out;
}

// Two snaps 0.07 s apart, then the blow at 0.1 s and the motif at 0.15 s. The cause is heard
// before the music begins.
Signal DeathByCrab(int variant) {
  Signal out = Silence(1.8f);
  out.Mix(Click(2600 + 200 * variant, 8, 0.006f, 1001 + variant), 0, 0.9f);
  out.Mix(Click(2300 + 150 * variant, 8, 0.006f, 1011 + variant), 0.07f, 0.8f);
  out.Mix(Impact(0.6f, 1021 + variant), 0.1f, 0.7f);
  out.Mix(Sting(variant), 0.15f, 0.6f);
  return Finish(out, 0.5f, 0.2f);
}

Signal DeathByUrchin(int variant) {
  Signal out = Silence(1.8f);
  Noise noise(1101 + variant);
  for (int i = 0; i < 4; ++i)
    out.Mix(Click(noise.Range(4000, 6500), 6, 0.003f, 1110 + i), i * 0.025f, 0.6f);
  out.Mix(Glide(900 - 100 * variant, 300, 0.3f, 0.1f), 0.05f, 0.3f);
  // The offset gives an urchin death a different motif from the crab death of the same variant.
  out.Mix(Sting(variant + 1), 0.12f, 0.6f);
  return Finish(out, 0.5f, 0.2f);
}

Signal DeathByFall() {
  Signal out = Silence(2.0f);
  out.Mix(Glide(1000, 250, 0.7f, 0.6f), 0, 0.25f);
  out.Mix(Whoosh(0.7f, 300, 900, 1201), 0, 0.5f);
  // The falling tone and the wind both last 0.7 s, so the impact lands exactly as they end.
  // Changing one of these times means changing all three.
  out.Mix(Impact(1.0f, 1202), 0.7f, 1.0f);
  out.Mix(Sting(2), 0.75f, 0.6f);
  return Finish(out, 0.5f, 0.2f);
}

// One full-weight impact opens the fall, followed by five lighter ones a second and 40 grains a
// second: 0.6 s gives 3 and 24, 1.6 s gives 8 and 64. The seed offsets 1, 10 and 100 keep the
// layers from sharing noise. Callers finish the result.
Signal RockFall(float seconds, std::uint32_t seed) {
  Signal out = Silence(seconds + 0.5f);
  Noise noise(seed);
  out.Mix(Impact(1.0f, seed + 1), 0, 1.0f);
  for (int i = 0; i < static_cast<int>(seconds * 5); ++i)
    out.Mix(Impact(noise.Range(0.3f, 0.8f), seed + 10 + i), noise.Range(0.05f, seconds),
            noise.Range(0.2f, 0.6f));
  out.Add(Crumble(seconds, static_cast<int>(seconds * 40), 0.7f, seed + 100), 0.5f);
  return out;
}

Signal DeathByDebris() {
  Signal out = RockFall(0.6f, 1301);
  out.Mix(Sting(0), 0.2f, 0.6f);
  return Finish(out, 0.5f, 0.2f);
}

Signal DeathByRubble() {
  Signal out = RockFall(1.6f, 1401);
  // A long rumble at a steady 150 Hz sits under the rocks and gives this collapse more mass than
  // DeathByDebris.
  out.Mix(Noisy(2.0f, Biquad::Kind::LowPass, 150, 150, 0.7f, 0.1f, 0.8f, 1402), 0, 0.8f);
  out.Mix(Sting(1), 0.5f, 0.6f);
  return Finish(out, 0.6f, 0.2f);
}

// ---- Creatures -------------------------------------------------------------------------

Signal CrabPinch() {
  // Two resonant clicks 50 ms apart, the second higher and softer, suggest the two halves of a
  // claw closing.
  Signal out = Silence(0.3f);
  out.Mix(Click(2800, 9, 0.005f, 1501), 0, 1.0f);
  out.Mix(Click(3300, 9, 0.004f, 1502), 0.05f, 0.8f);
  return Finish(out, 0.3f, 0.1f);
}

// The slow 0.15 s attack makes the noise swell like a push through water, and the bubbles follow
// once it is under way. Variant raises the starting pitch by 100 Hz.
Signal TurtleStroke(int variant) {
  Signal out = Silence(0.8f);
  Noise noise(1601 + variant);
  out.Mix(Noisy(0.6f, Biquad::Kind::BandPass, 400 + 100 * variant, 900, 1.2f, 0.15f, 0.12f,
                1602 + variant),
          0, 1.0f);
  ScatterBubbles(out, noise, 5, 0.2f, 0.6f, 400, 900, 0.3f);
  return Finish(out, 0.5f, 0.2f);
}

Signal Boing(float hz, std::uint32_t seed) {
  Signal out = Silence(0.8f);
  float phase = 0;
  Signal tone = Silence(0.7f);
  for (int f = 0; f < tone.Frames(); ++f) {
    const float t = static_cast<float>(f) / kRate;
    const float wobble = 1 + 0.35f * std::exp(-t * 6) * std::sin(6.2831853f * 11 * t);
    // The pitch changes from sample to sample, so the phase is summed step by step. Computing sin
    // of frequency times time instead would bend the pitch wrongly. A 220 Hz boing starts at 286
    // Hz from the brief 30 percent lift, then wobbles 11 times a second with shrinking depth.
    phase += 6.2831853f * hz * wobble * (1 + 0.3f * std::exp(-t * 20)) / kRate;
    // The last factor ramps up over the first 3.3 ms, which softens the onset, while the
    // exponential lets the tone die away.
    tone.At(f) = std::sin(phase) * std::exp(-t * 5) * std::min(1.0f, t * 300);
  }
  out.Mix(tone, 0, 1.0f);
  out.Mix(Noisy(0.1f, Biquad::Kind::LowPass, 800, 300, 0.7f, 0.002f, 0.02f, seed), 0, 0.4f);
  return Finish(out, 0.3f, 0.1f);
}

Signal JellyfishSwim() {
  Signal out = Silence(0.5f);
  out.Mix(Glide(140, 260, 0.25f, 0.09f), 0, 1.0f);
  out.Mix(Noisy(0.3f, Biquad::Kind::LowPass, 600, 300, 0.7f, 0.03f, 0.06f, 1701), 0, 0.6f);
  return Finish(out, 0.4f, 0.2f);
}

// ---- Earthquakes -----------------------------------------------------------------------

Signal Rumble(float seconds, std::uint32_t seed, bool loop) {
  // Serves both as a one-shot and as a loop. The flag decides whether late debris wraps, whether
  // the ends are faded and how Finish treats the seam, so those three must agree.
  Signal out = Silence(seconds);
  Noise noise(seed);
  Signal low = NoiseBed(seconds, Biquad::Kind::LowPass, 110, 0.8f, seed + 1);
  // Rounding gives a whole number of swells of about 1.5 s, so the level at the end matches the
  // start: 4 s gives 3 and 6 s gives 4. A length under 0.75 s would round to none and hold the
  // level at 0.7.
  const float cycles = std::round(seconds / 1.5f);
  low.Apply([=](float x, float t) {
    return x * (0.7f + 0.3f * std::sin(6.2831853f * t * cycles / seconds));
  });
  out.Add(low, 1.0f);
  Signal sub = Silence(seconds);
  // The 38 Hz tone closes cleanly in a loop when seconds times 38 is whole, as with 6 s and its
  // 228 cycles. A fractional length can leave a step at the seam.
  sub.Generate([=](float t) { return std::sin(6.2831853f * 38 * t) * 0.12f; });
  out.Add(sub, 1.0f);
  for (int i = 0; i < static_cast<int>(seconds * 3); ++i)
    out.Mix(Noisy(0.15f, Biquad::Kind::BandPass, noise.Range(300, 900), 300, 1.2f, 0.01f, 0.04f,
                  seed + 10 + i),
            noise.Range(0, seconds), noise.Range(0.05f, 0.2f), 0, loop);
  if (!loop) {
    out.FadeIn(0.6f);
    out.FadeOut(1.0f);
  }
  return Finish(out, 0.6f, 0.2f, loop);
}

// Scatters 18 clicks a second over a low groan, so 1.8 s gives 32 and 1.2 s gives 21. It stops
// short of Finish, which lets Bank give the quake, the bridge and the wall their own reverb.
Signal Cracking(float seconds, float tone, std::uint32_t seed) {
  Signal out = Silence(seconds + 0.3f);
  Noise noise(seed);
  for (int i = 0; i < static_cast<int>(seconds * 18); ++i) {
    const float at = noise.Range(0, seconds);
    out.Mix(Click(noise.Range(900, 2800) * tone, noise.Range(2, 5), noise.Range(0.002f, 0.01f),
                  seed + i + 1),
            at, noise.Range(0.3f, 1.0f));
  }
  out.Mix(Noisy(seconds, Biquad::Kind::LowPass, 200, 120, 0.8f, 0.2f, seconds, seed + 999), 0,
          0.5f);
  return out;
}

// A sharp crack and a full impact coincide at zero, and the rocks begin to fall 0.1 s later.
Signal QuakeBreak() {
  Signal out = Silence(2.5f);
  out.Mix(Click(1800, 1.5f, 0.02f, 1901), 0, 1.0f);
  out.Mix(Impact(1.0f, 1902), 0, 1.0f);
  out.Mix(RockFall(1.5f, 1903), 0.1f, 0.8f);
  return Finish(out, 0.7f, 0.25f);
}

// ---- Pick-ups and menus ----------------------------------------------------------------

Signal Star(int variant) {
  // Two rising notes per star, the second 0.07 s later, with higher pairs for higher variants.
  // Variant indexes the table directly and must be 0 to 2.
  static const int kPairs[3][2] = {{84, 91}, {86, 93}, {88, 96}};
  Signal out = Silence(1.0f);
  out.Mix(Bell(NoteHz(kPairs[variant][0]), 0.6f, 2.0f, 1.0f), 0, 0.7f);
  out.Mix(Bell(NoteHz(kPairs[variant][1]), 0.8f, 2.0f, 1.0f), 0.07f, 0.8f);
  return Finish(out, 0.6f, 0.3f);
}

Signal MenuHover() {
  Signal out = Silence(0.25f);
  out.Mix(Marimba(NoteHz(79), 0.2f), 0, 1.0f);
  return Finish(out, 0.3f, 0.15f);
}

// The notes rise from 72 to 79 for going forward; MenuBack falls from 79 to 74, so the two can be
// told apart by ear.
Signal MenuClick() {
  Signal out = Silence(0.45f);
  out.Mix(Pluck(NoteHz(72), 0.4f, 0.7f, 2001), 0, 0.8f);
  out.Mix(Pluck(NoteHz(79), 0.4f, 0.7f, 2002), 0.03f, 0.7f);
  out.Mix(Click(3500, 4, 0.002f, 2003), 0, 0.3f);
  return Finish(out, 0.3f, 0.15f);
}

Signal MenuBack() {
  Signal out = Silence(0.5f);
  out.Mix(Marimba(NoteHz(79), 0.3f), 0, 0.9f);
  out.Mix(Marimba(NoteHz(74), 0.35f), 0.09f, 1.0f);
  return Finish(out, 0.3f, 0.15f);
}

// A major chord spread upwards, one bell every 60 ms, with the earlier bells still ringing when
// the last is struck.
Signal PauseOpen() {
  Signal out = Silence(1.4f);
  static const int kNotes[] = {72, 76, 79, 84};
  for (int i = 0; i < 4; ++i) out.Mix(Bell(NoteHz(kNotes[i]), 1.0f, 2.0f, 0.8f), i * 0.06f, 0.6f);
  return Finish(out, 0.7f, 0.35f);
}

// ---- Ambiences -------------------------------------------------------------------------

Signal Waves() {
  Signal out = Silence(8.0f);
  Signal surf = NoiseBed(8.0f, Biquad::Kind::LowPass, 900, 0.7f, 2101);
  // One wave every 4 s, so two fit in the 8 s loop. Squaring the swell makes the lulls longer and
  // the crest sharper. The seam falls at the quietest moment, where 0.15 of the surf remains.
  surf.Apply([](float x, float t) {
    const float swell = 0.5f - 0.5f * std::cos(6.2831853f * t / 4.0f);
    return x * (0.15f + 0.85f * swell * swell);
  });
  out.Add(surf, 1.0f);
  Signal foam = NoiseBed(8.0f, Biquad::Kind::HighPass, 3500, 0.7f, 2102);
  foam.Apply([](float x, float t) {
    // Foam trails the surf by 0.4 s and peaks at 2.4 s, after the crest at 2 s. The cube narrows
    // it further, so it hisses briefly and vanishes between waves.
    const float swell = 0.5f - 0.5f * std::cos(6.2831853f * (t - 0.4f) / 4.0f);
    return x * swell * swell * swell;
  });
  out.Add(foam, 0.25f);
  return Finish(out, 0.6f, 0.2f, true);
}

// Nine drops at random times over a faint bed. They come from Drop already finished with their own
// reverb, and the cave's larger reverb goes on top. Wrapping allows a drop to start right at the
// end.
Signal CaveDrips() {
  Signal out = Silence(8.0f);
  Noise noise(2201);
  out.Add(NoiseBed(8.0f, Biquad::Kind::BandPass, 300, 0.9f, 2202), 0.12f);
  for (int i = 0; i < 9; ++i)
    out.Mix(Drop(noise.Range(900, 1700), 2210 + i), noise.Range(0, 8.0f), noise.Range(0.3f, 0.8f),
            0, true);
  return Finish(out, 0.85f, 0.45f, true);
}

Signal AltarHum() {
  Signal out = Silence(6.0f);
  static const int kChord[] = {52, 59, 64, 68, 71};
  for (int note : kChord) LoopPad(out, NoteHz(note), 1800, 0.15f);
  Noise noise(2301);
  // Bells come every half second, and the two remainders give the order 76, 95, 90, 88, 83, 102
  // before it repeats. Twelve bells are two rounds and fill the 6 s exactly.
  for (int i = 0; i < 12; ++i)
    out.Mix(Bell(NoteHz(76 + 12 * (i % 2) + (i % 3) * 7), 1.5f, 2.0f, 0.7f), i * 0.5f, 0.08f, 0,
            true);
  // One tremolo cycle takes 3 s, so two whole ones fit in the loop.
  out.Apply([](float x, float t) { return x * (0.85f + 0.15f * std::sin(6.2831853f * t / 3)); });
  return Finish(out, 0.9f, 0.5f, true);
}

// ---- Music -----------------------------------------------------------------------------

Signal MenuTheme() {
  // The themes return what Compose gives them without passing through Finish, so the effect peak
  // and RMS limits do not apply to music.
  Theme theme;
  theme.bpm = 80;
  // Each pair is a bass note and the four notes above it. The last chord is A major, whose C sharp
  // (49 and 61) pulls back to the opening D minor when the theme repeats.
  theme.chords = {{38, {50, 53, 57, 60}}, {34, {50, 53, 58, 62}}, {41, {53, 57, 60, 64}},
                  {36, {52, 55, 60, 64}}, {38, {50, 53, 57, 60}}, {34, {50, 53, 58, 62}},
                  {43, {50, 55, 58, 62}}, {45, {49, 52, 57, 61}}};
  // Pitch classes counted from C, starting on the key note: 2 is D. The C sharp of the last chord
  // is not among them.
  theme.scale = {2, 4, 5, 7, 9, 11, 0};
  theme.lead = Theme::Lead::Bell;
  theme.arpeggio = Theme::Arpeggio::Pluck;
  theme.melodyDensity = 0.35f;
  theme.repeats = 1;
  theme.seed = 11;
  return Compose(theme);
}

Signal ShoreTheme() {
  Theme theme;
  theme.bpm = 96;
  theme.chords = {{36, {55, 60, 64, 67}}, {35, {55, 59, 62, 67}}, {33, {57, 60, 64, 69}},
                  {41, {57, 60, 65, 69}}, {36, {55, 60, 64, 67}}, {43, {55, 59, 62, 67}},
                  {41, {57, 60, 65, 69}}, {43, {55, 59, 62, 65}}};
  // The five-note C major scale leaves out F and B. The closing G chord with its F (65) leads back
  // to C at the start.
  theme.scale = {0, 2, 4, 7, 9};
  theme.lead = Theme::Lead::Pluck;
  theme.arpeggio = Theme::Arpeggio::Marimba;
  theme.shaker = true;
  theme.kick = true;
  theme.melodyDensity = 0.55f;
  theme.repeats = 1;
  theme.reverbWet = 0.25f;
  theme.seed = 23;
  return Compose(theme);
}

Signal DepthsTheme() {
  Theme theme;
  theme.bpm = 68;
  // In A minor. The E major chord at the end, with G sharp at 56 and 68, draws the ear back to the
  // first chord.
  theme.chords = {{33, {57, 60, 64, 67}}, {29, {57, 60, 65, 69}}, {36, {55, 60, 64, 67}},
                  {31, {55, 59, 62, 67}}, {33, {57, 60, 64, 69}}, {28, {55, 59, 64, 67}},
                  {29, {57, 60, 65, 69}}, {28, {56, 59, 64, 68}}};
  theme.scale = {9, 11, 0, 2, 4, 5, 7};
  theme.lead = Theme::Lead::Bell;
  theme.arpeggio = Theme::Arpeggio::Bell;
  theme.melodyDensity = 0.2f;
  theme.repeats = 1;
  theme.reverbSize = 0.9f;
  theme.reverbWet = 0.5f;
  theme.seed = 37;
  return Compose(theme);
}

Signal ChaseTheme() {
  Theme theme;
  theme.bpm = 116;
  theme.chords = {{40, {52, 55, 59, 64}}, {36, {52, 55, 60, 64}}, {38, {54, 57, 62, 66}},
                  {35, {51, 54, 59, 63}}, {40, {52, 55, 59, 64}}, {36, {52, 55, 60, 64}},
                  {33, {52, 57, 60, 64}}, {35, {51, 54, 59, 63}}};
  theme.scale = {4, 6, 7, 9, 11, 0, 2};
  theme.lead = Theme::Lead::Marimba;
  theme.arpeggio = Theme::Arpeggio::Pluck;
  theme.kick = true;
  theme.shaker = true;
  theme.melodyDensity = 0.6f;
  // The other themes use one repeat. At 116 beats a minute this progression passes fastest, and
  // playing it twice lengthens the loop.
  theme.repeats = 2;
  theme.reverbWet = 0.2f;
  theme.seed = 41;
  return Compose(theme);
}

Signal CreditsTheme() {
  Theme theme;
  theme.bpm = 84;
  // In F major. The final C chord contains B flat (58), which makes it a seventh chord leading
  // home to F.
  theme.chords = {{41, {53, 57, 60, 65}}, {40, {52, 55, 60, 64}}, {38, {50, 53, 57, 62}},
                  {34, {50, 53, 58, 62}}, {41, {53, 57, 60, 65}}, {36, {52, 55, 60, 64}},
                  {34, {50, 53, 58, 62}}, {36, {52, 55, 58, 64}}};
  theme.scale = {5, 7, 9, 0, 2};
  theme.lead = Theme::Lead::Voice;
  theme.arpeggio = Theme::Arpeggio::Pluck;
  theme.shaker = true;
  theme.melodyDensity = 0.4f;
  theme.repeats = 1;
  theme.seed = 53;
  return Compose(theme);
}

// ---- The bank --------------------------------------------------------------------------

struct Entry {
  // The key in the bank's first column.
  std::string name;
  std::string file;  // relative to the Sounds folder; shared by names that use one sound
  // Written to the bank but not used when rendering. Marking an entry as a loop does not make it
  // seamless; its maker has to build it that way.
  bool loop;
  // Playback volume recorded in the bank. It is not applied to the audio data, so changing it
  // leaves the sound file as it was.
  float volume;
  bool dynamic;
  std::function<Signal()> make;  // null when an earlier entry made the file
};

// For sounds that end by themselves. Such entries have both loop and dynamic off.
Entry OneShot(const std::string& name, const std::string& file, float volume,
              std::function<Signal()> make) {
  return {name, file, false, volume, false, std::move(make)};
}

// The maker given here should finish its sound as a loop. Dynamic comes last so that it can be
// left out; the two rumbles and the two shore and cave ambiences turn it on.
Entry Loop(const std::string& name, const std::string& file, float volume,
           std::function<Signal()> make, bool dynamic = false) {
  return {name, file, true, volume, dynamic, std::move(make)};
}

// Building the list renders nothing: it stores functions that main runs later, one at a time. A
// new sound needs its maker and one entry here, and the same list then feeds both the audio files
// and the text bank.
std::vector<Entry> Bank() {
  std::vector<Entry> bank = {
      OneShot("menu_hover_button", "ui/menu_hover.ogg", 0.6f, MenuHover),
      OneShot("menu_click_button", "ui/menu_click.ogg", 0.8f, MenuClick),
      OneShot("menu_back_button", "ui/menu_back.ogg", 0.8f, MenuBack),
      OneShot("pause_menu_open", "ui/pause_open.ogg", 0.7f, PauseOpen),
      OneShot("torch_ignite", "fx/torch_ignite.ogg", 0.9f, TorchIgnite),
      Loop("torch_lit", "fx/torch_loop.ogg", 0.6f, TorchLoop),
      OneShot("death_by_fall", "fx/death_fall.ogg", 0.9f, DeathByFall),
      OneShot("death_by_debris", "fx/death_debris.ogg", 0.9f, DeathByDebris),
      OneShot("death_by_crumbling_rubble", "fx/death_rubble.ogg", 0.9f, DeathByRubble),
      OneShot("water_submerge_splash", "fx/splash.ogg", 0.8f,
              [] { return Splash(1.0f, 1.0f, 501); }),
      Loop("water_collect_bubbling", "fx/collect_bubbling.ogg", 0.5f, BubblingLoop),
      Loop("water_collect_magical", "fx/collect_magical.ogg", 0.5f, MagicalLoop),
      Loop("water_collect_godly", "fx/collect_godly.ogg", 0.6f, GodlyLoop),
      OneShot("water_throw_initial", "fx/throw_initial.ogg", 0.7f, ThrowInitial),
      Loop("water_throw_loop", "fx/throw_loop.ogg", 0.5f, ThrowLoop),
      Loop("water_whirlpool", "fx/whirlpool.ogg", 0.8f, Whirlpool),
      OneShot("water_explosion", "fx/water_explosion.ogg", 1.0f, Explosion),
      OneShot("water_downpour", "fx/downpour.ogg", 0.8f, Downpour),
      OneShot("water_choir", "fx/choir.ogg", 0.8f, Choir),
      OneShot("door_open", "fx/door_open.ogg", 0.9f, DoorOpen),
      OneShot("jump_start", "fx/jump_start.ogg", 0.5f, JumpStart),
      OneShot("jump_landing", "fx/jump_landing.ogg", 0.6f, JumpLanding),
      OneShot("crab_pinch", "fx/crab_pinch.ogg", 0.8f, CrabPinch),
      OneShot("jellyfish_boing", "fx/jellyfish_boing.ogg", 0.7f, [] { return Boing(220, 2401); }),
      OneShot("jellyfish_swim", "fx/jellyfish_swim.ogg", 0.5f, JellyfishSwim),
      OneShot("bounce_1", "fx/bounce_1.ogg", 0.7f, [] { return Boing(330, 2411); }),
      OneShot("bounce_2", "fx/bounce_2.ogg", 0.7f, [] { return Boing(392, 2412); }),
      OneShot("earthquake_rumble", "fx/quake_rumble.ogg", 1.0f,
              [] { return Rumble(4.0f, 2501, false); }),
      OneShot("earthquake_cracking", "fx/quake_cracking.ogg", 0.9f,
              [] { return Finish(Cracking(1.8f, 1.0f, 2601), 0.6f, 0.2f); }),
      OneShot("earthquake_break", "fx/quake_break.ogg", 1.0f, QuakeBreak),
      OneShot("altar_bridge_crack", "fx/bridge_crack.ogg", 0.9f,
              [] { return Finish(Cracking(1.2f, 0.8f, 2701), 0.6f, 0.25f); }),
      OneShot("altar_wall_crack", "fx/wall_crack.ogg", 0.9f,
              [] { return Finish(Cracking(1.4f, 1.2f, 2801), 0.7f, 0.3f); }),
      Loop("quake_ambience", "amb/quake_ambience.ogg", 0.7f,
           [] { return Rumble(6.0f, 2901, true); }),
      Loop(
          "rumble_1", "amb/rumble_1.ogg", 1.0f, [] { return Rumble(6.0f, 3001, true); }, true),
      Loop(
          "rumble_2", "amb/rumble_2.ogg", 1.0f, [] { return Rumble(6.0f, 3101, true); }, true),
      Loop("ambience_waves", "amb/waves.ogg", 0.8f, Waves, true),
      Loop("ambience_cave", "amb/cave.ogg", 0.8f, CaveDrips, true),
      Loop("sound_played_when_visible", "amb/altar_hum.ogg", 0.7f, AltarHum),
      Loop("music_menu_theme", "music/menu.ogg", 1.0f, MenuTheme),
      Loop("music_level_theme_shore", "music/shore.ogg", 1.0f, ShoreTheme),
      Loop("music_level_theme_depths", "music/depths.ogg", 1.0f, DepthsTheme),
      Loop("music_level_theme_chase", "music/chase.ogg", 1.0f, ChaseTheme),
      Loop("music_credits_theme", "music/credits.ogg", 1.0f, CreditsTheme),
  };
  // Names count from 1 while the makers count from 0, hence the i - 1. The lambdas capture i by
  // value because they run long after the loop has ended, when a reference would be dangling.
  for (int i = 1; i <= 3; ++i) {
    const std::string n = std::to_string(i);
    bank.push_back(OneShot("death_by_crab_" + n, "fx/death_crab_" + n + ".ogg", 0.9f,
                           [i] { return DeathByCrab(i - 1); }));
    bank.push_back(OneShot("death_by_urchin_" + n, "fx/death_urchin_" + n + ".ogg", 0.9f,
                           [i] { return DeathByUrchin(i - 1); }));
    bank.push_back(OneShot("water_collect_drop_" + n, "fx/drop_" + n + ".ogg", 0.5f,
                           [i] { return Drop(900.0f + 250 * i, 3200 + i); }));
    bank.push_back(OneShot("footstep_left_" + n, "fx/step_left_" + n + ".ogg", 0.45f,
                           [i] { return Footstep(3300 + i, 0.9f + 0.05f * i); }));
    // Right steps have their own seeds and a slightly higher tone than left ones: 1.0, 1.05 and
    // 1.1 against 0.95, 1.0 and 1.05. Alternating feet therefore do not sound identical.
    bank.push_back(OneShot("footstep_right_" + n, "fx/step_right_" + n + ".ogg", 0.45f,
                           [i] { return Footstep(3400 + i, 0.95f + 0.05f * i); }));
    bank.push_back(
        OneShot("star_" + n, "fx/star_" + n + ".ogg", 0.6f, [i] { return Star(i - 1); }));
  }
  for (int i = 1; i <= 2; ++i)
    bank.push_back(OneShot("turtle_" + std::to_string(i), "fx/turtle_" + std::to_string(i) + ".ogg",
                           0.6f, [i] { return TurtleStroke(i - 1); }));
  for (int i = 1; i <= 4; ++i)
    bank.push_back(OneShot("dirt_destroyed_" + std::to_string(i),
                           "fx/dirt_" + std::to_string(i) + ".ogg", 0.7f,
                           [i] { return DirtDestroyed(i - 1); }));
  for (int i = 1; i <= 6; ++i)
    bank.push_back(OneShot("dial_" + std::to_string(i), "fx/dial_" + std::to_string(i) + ".ogg",
                           0.7f, [i] { return Dial(i - 1); }));
  return bank;
}

// Entry.make must not be null, since calling an empty function throws; main checks that first. The
// subfolder is created on demand, and an existing one is fine. An encoding error is printed and
// reported as false.
bool WriteSound(const std::string& folder, const Entry& entry) {
  const Signal signal = entry.make();
  const std::filesystem::path path = std::filesystem::path(folder) / entry.file;
  std::filesystem::create_directories(path.parent_path());
  // Music is stereo and carries more detail; effects are mono.
  const float quality = entry.file.rfind("music/", 0) == 0 ? 0.35f : 0.3f;
  std::string error;
  if (!Tenvik::Platform::EncodeAudioFile(path.string(), kRate, signal.Channels(), signal.Samples(),
                                         quality, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return false;
  }
  std::printf("%-28s %5.2f s  %s\n", entry.name.c_str(), signal.Seconds(), entry.file.c_str());
  return true;
}

// Writes one row per entry, including those without a maker. It does not create the folder itself
// and depends on the sounds having been written before it.
bool WriteBank(const std::string& folder, const std::vector<Entry>& bank) {
  std::ofstream out(std::filesystem::path(folder) / "sound_bank.txt");
  out << "# Made by tools/make_sounds; edit that tool, not this file.\n"
      << "# name                          file                       is3D loop volume dynamic\n";
  char line[256];
  for (const Entry& entry : bank) {
    // The is3D column is fixed at 0. Volume keeps two decimals, so a finer setting would be
    // rounded here. Columns are padded with spaces and nothing is quoted, so names and paths
    // should contain none. The buffer limits a row to 255 characters.
    std::snprintf(line, sizeof(line), "%-32s %-28s 0    %d    %.2f   %d\n", entry.name.c_str(),
                  entry.file.c_str(), entry.loop ? 1 : 0, entry.volume, entry.dynamic ? 1 : 0);
    out << line;
  }
  // A stream that failed to open ignores the writes above and is still false here, so the failure
  // reaches main.
  return static_cast<bool>(out);
}

}  // namespace

// Renders the sounds first and writes the bank last. The first sound that fails ends the run with
// exit code 1, and an existing sound_bank.txt is then left untouched, though files already
// rendered stay replaced.
int main(int argc, char** argv) {
  const std::string folder = argc > 1 ? argv[1] : "Resources/Sounds";
  const std::vector<Entry> bank = Bank();
  for (const Entry& entry : bank)
    if (entry.make && !WriteSound(folder, entry)) return 1;
  if (!WriteBank(folder, bank)) {
    std::fprintf(stderr, "could not write %s/sound_bank.txt\n", folder.c_str());
    return 1;
  }
  return 0;
}
