#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "audio/OpenALAudioLibrary.h"
#include "audio/SoundSystem.h"
#include "engine/Engine.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/WavFile.h"

namespace Tenvik {

class SoundManager;

namespace Testing {

// Interleaved stereo output of the mixer.
struct Rendered {
  std::vector<float> samples;

  std::size_t Frames() const { return samples.size() / 2; }
  // Root mean square of channel 0 (left), 1 (right) or -1 (both), over frames [from, to).
  float Rms(int channel, std::size_t from = 0, std::size_t to = SIZE_MAX) const;
  float Peak() const;
};

// An engine with the sound system on OpenAL Soft's loopback device, which mixes only when the
// test renders: every measurement is the same on every run and needs no sound card. Sounds are
// tones written as WAV files into the "Sounds" directory, a folder of the test's own.
class AudioFixture : public ::testing::Test {
 protected:
  static constexpr int kRate = 48000;
  // One fixed engine step of mixing at kRate.
  static constexpr int kFrameSamples = 768;
  static constexpr float kToneAmplitude = 0.5f;

  void SetUp() override;
  void TearDown() override;

  // Adds the sound manager (before the engine is initialised by Start).
  void AddSoundManager();
  void Start();

  // A sine tone of 750 Hz (64 samples a period at kRate), in "Sounds"; returns the file name.
  std::string WriteTone(const std::string& name, float seconds, int channels = 1,
                        float amplitude = kToneAmplitude);
  std::string SoundsPath(const std::string& file) const;
  void WriteBank(const std::string& text);

  Rendered Render(float seconds);
  Rendered RenderFrames(int frames);
  // One engine frame (its systems updated) and its 0.016 s of sound.
  Rendered Frame();

  AudioLibrary& Library() { return *m_library; }
  AudioSound Sound2D(const std::string& file, bool loop = false);

  TempDir m_folder;
  MessageBoxRecorder m_boxes;
  std::unique_ptr<Engine> m_engine;
  OpenALAudioLibrary* m_library = nullptr;
  SoundSystem* m_soundSystem = nullptr;
  SoundManager* m_soundManager = nullptr;
};

}  // namespace Testing
}  // namespace Tenvik
