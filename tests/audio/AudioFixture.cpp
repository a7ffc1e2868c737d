/*
 * Builds an engine with a sound system that mixes only on request, and measures what it mixes.
 * SetUp creates both but leaves initialising to Start, so that further systems can be added in
 * between. Tones are written as WAV files into the folder registered as Sounds and loaded from
 * there by path. Rendering then produces sound in steps of the length the test chooses.
 */
#include "tests/audio/AudioFixture.h"

#include <algorithm>
#include <cmath>

#include "audio/SoundManager.h"

namespace Tenvik::Testing {

float Rendered::Rms(int channel, std::size_t from, std::size_t to) const {
  to = std::min(to, Frames());
  double sum = 0;
  std::size_t count = 0;
  for (std::size_t f = from; f < to; ++f) {
    for (int c = 0; c < 2; ++c) {
      if (channel >= 0 && c != channel) continue;
      const double s = samples[f * 2 + c];
      sum += s * s;
      ++count;
    }
  }
  // An empty range gives 0 instead of a division by zero.
  return count ? static_cast<float>(std::sqrt(sum / count)) : 0.0f;
}

float Rendered::Peak() const {
  float peak = 0;
  for (float s : samples) peak = std::max(peak, std::fabs(s));
  return peak;
}

void AudioFixture::SetUp() {
  m_engine = std::make_unique<Engine>();
  m_engine->SetFixedStep(true);
  m_engine->AddResourceDirectory("Sounds", m_folder.Path() + "\\Sounds\\");
  auto library = std::make_unique<OpenALAudioLibrary>(OpenALAudioLibrary::Rendering::Manual);
  // Taken before the move, which leaves the unique_ptr empty; the library belongs to the sound
  // system from then on.
  m_library = library.get();
  m_soundSystem = new SoundSystem(0.015625f, std::move(library));
  m_engine->AddSystem(m_soundSystem);
  ASSERT_TRUE(m_soundSystem->IsStarted());
  ASSERT_EQ(m_library->GetOutputRate(), kRate);
}

void AudioFixture::TearDown() {
  // The engine goes first, while the sound folder still exists, and the raw pointers are cleared
  // once it is gone.
  m_engine.reset();
  m_soundSystem = nullptr;
  m_soundManager = nullptr;
  m_library = nullptr;
}

void AudioFixture::AddSoundManager() {
  m_soundManager = new SoundManager();
  m_engine->AddSystem(m_soundManager);
}

void AudioFixture::Start() { ASSERT_TRUE(m_engine->Initialize()); }

std::string AudioFixture::SoundsPath(const std::string& file) const {
  return m_folder.Path() + "/Sounds/" + file;
}

std::string AudioFixture::WriteTone(const std::string& name, float seconds, int channels,
                                    float amplitude) {
  const int frames = static_cast<int>(seconds * kRate);
  std::vector<float> samples;
  samples.reserve(static_cast<std::size_t>(frames) * channels);
  for (int f = 0; f < frames; ++f) {
    const float value = amplitude * std::sin(2.0f * 3.14159265f * 750.0f * f / kRate);
    for (int c = 0; c < channels; ++c) samples.push_back(value);
  }
  m_folder.Write("Sounds/" + name, "");
  WriteWav(SoundsPath(name), kRate, channels, samples);
  return name;
}

void AudioFixture::WriteBank(const std::string& text) {
  m_folder.Write("Sounds/sound_bank.txt", text);
}

Rendered AudioFixture::RenderFrames(int frames) {
  Rendered out;
  // One frame is a left and a right sample, so the buffer holds twice as many floats as frames.
  out.samples.resize(static_cast<std::size_t>(frames) * 2);
  EXPECT_TRUE(m_library->RenderSamples(out.samples.data(), frames));
  m_library->Update();
  return out;
}

Rendered AudioFixture::Render(float seconds) {
  return RenderFrames(static_cast<int>(seconds * kRate));
}

Rendered AudioFixture::Frame() {
  // Systems run before the mixing, so what they start or change is heard in the same frame's 768
  // samples.
  m_engine->Update();
  return RenderFrames(kFrameSamples);
}

AudioSound AudioFixture::Sound2D(const std::string& file, bool loop) {
  return m_soundSystem->GetSound(SoundsPath(file), false, loop);
}

}  // namespace Tenvik::Testing
