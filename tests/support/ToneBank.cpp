/*
 * Turns sounds into pure tones so that a test can tell from the mixed output what is playing.
 * Write makes the WAV files and a bank text that maps the game's sound names to them, with silence
 * for other names. Listen then renders one frame, measures each voice's pitch and compares the
 * result with the frame before. The free functions sum up a sequence of such frames.
 */
#include "tests/support/ToneBank.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "audio/OpenALAudioLibrary.h"
#include "audio/SoundBankFile.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/WavFile.h"

namespace Tenvik::Testing {

namespace {
constexpr double kPi = 3.14159265358979;
// A tone is heard when it reaches this share of its amplitude.
constexpr float kHeardShare = 0.2f;
}  // namespace

ToneBank::ToneBank(std::vector<Voice> voices, int oneShotFrames)
    : m_voices(std::move(voices)), m_oneShotFrames(oneShotFrames) {}

std::string ToneBank::FileOf(const Voice& voice) const {
  std::string file = std::string(voice.sound) + ".wav";
  // Fields in the bank text are separated by spaces, so a file name must hold none: "big splash"
  // becomes "big_splash.wav".
  std::replace(file.begin(), file.end(), ' ', '_');
  return file;
}

void ToneBank::Write(const TempDir& dir, const std::string& folder, const std::string& otherBank) const {
  std::string bank;
  std::set<std::string> taken;
  for (const Voice& voice : m_voices) {
    const std::string file = FileOf(voice);
    // A loop is 32 * 768 = 24576 samples and a default one-shot 5 * 768 = 3840, or 0.08 s. Whole
    // frames hold whole cycles, so a loop's end meets its start without a jump.
    const int frames = (voice.loop ? kLoopFrames : m_oneShotFrames) * kFrameSamples;
    std::vector<float> samples(frames);
    for (int i = 0; i < frames; ++i)
      samples[i] = kToneAmplitude * float(std::sin(2 * kPi * voice.cycles * i / kFrameSamples));
    // Writing an empty file first creates the folder, which WriteWav does not do.
    WriteWav(dir.Write(folder + "/" + file, ""), kRate, 1, samples);
    for (const char* name : voice.bankNames) {
      bank += std::string(name) + " " + file + " 0 " + (voice.loop ? "1" : "0") + " 1.0 0\n";
      taken.insert(name);
    }
  }
  // The first entry of a file sets its flags for all: one silent file for each kind.
  std::map<std::string, std::string> silenceOfKind;
  for (const SoundBankEntry& entry : ParseSoundBank(otherBank)) {
    if (taken.count(entry.name)) continue;
    const std::string kind = std::string(entry.is3D ? "3d" : "2d") + (entry.loop ? "_loop" : "");
    // emplace leaves an existing entry as it is and reports made as false, so each kind's silent
    // file is written once.
    auto [silence, made] = silenceOfKind.emplace(kind, "silence_" + kind + ".wav");
    if (made) WriteWav(dir.Write(folder + "/" + silence->second, ""), kRate, 1, std::vector<float>(kFrameSamples));
    bank += entry.name + " " + silence->second + " " + (entry.is3D ? "1" : "0") + " " + (entry.loop ? "1" : "0") +
            " 1.0 " + (entry.dynamic ? "1" : "0") + "\n";
  }
  dir.Write(folder + "/sound_bank.txt", bank);
}

Heard ToneBank::Listen(OpenALAudioLibrary& audio) {
  std::vector<float> mix(2 * kFrameSamples);
  EXPECT_TRUE(audio.RenderSamples(mix.data(), kFrameSamples));
  audio.Update();
  Heard now;
  for (const Voice& voice : m_voices) {
    const float level = Level(mix, voice.cycles);
    // The limit is 0.2 * 0.2 = 0.04 in the mix; anything at or below it counts as silence.
    if (level <= kToneAmplitude * kHeardShare) continue;
    now.sounding.insert(voice.sound);
    now.levels[voice.sound] = level / kToneAmplitude;
    if (!m_last.sounding.count(voice.sound)) now.started.insert(voice.sound);
  }
  m_last = now;
  return now;
}

// Correlates the left channel with a cosine and a sine of the pitch, so the tone's phase does not
// matter. A tone of amplitude 0.2 sums to 0.2 * 768 / 2 = 76.8, and 2 * 76.8 / 768 gives 0.2 back.
float ToneBank::Level(const std::vector<float>& mix, int cycles) {
  double re = 0, im = 0;
  for (int i = 0; i < kFrameSamples; ++i) {
    const double phase = 2 * kPi * cycles * i / kFrameSamples;
    re += mix[2 * i] * std::cos(phase);
    im -= mix[2 * i] * std::sin(phase);
  }
  return float(2 * std::hypot(re, im) / kFrameSamples);
}

int Starts(const std::vector<Heard>& heard, const std::string& sound) {
  int count = 0;
  for (const Heard& frame : heard) count += int(frame.started.count(sound));
  return count;
}

bool SoundsThroughout(const std::vector<Heard>& heard, const std::string& sound) {
  for (const Heard& frame : heard)
    if (!frame.sounding.count(sound)) return false;
  // No frames at all does not count as sounding throughout.
  return !heard.empty();
}

bool SoundsAnywhere(const std::vector<Heard>& heard, const std::string& sound) {
  for (const Heard& frame : heard)
    if (frame.sounding.count(sound)) return true;
  return false;
}

float Loudest(const std::vector<Heard>& heard, const std::string& sound) {
  float loudest = 0;
  for (const Heard& frame : heard) {
    auto found = frame.levels.find(sound);
    if (found != frame.levels.end()) loudest = std::max(loudest, found->second);
  }
  return loudest;
}

}  // namespace Tenvik::Testing
