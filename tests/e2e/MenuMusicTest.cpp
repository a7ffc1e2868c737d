// Runs the real game into the main menu, headless, with OpenAL Soft writing what it mixes into
// a wave file, and listens to the file.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include "platform/AudioFile.h"
#include "tests/support/GameRun.h"
#include "tests/support/TestEnvironment.h"

namespace Tenvik::Testing {
namespace {

constexpr float kWindowSeconds = 0.25f;
constexpr float kSilence = 1e-4f;

// Sets an environment variable for the games started while it lives.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const char* value) : m_name(name) {
    if (const char* old = std::getenv(name)) m_old = old;
    if (value) setenv(name, value, 1);
    else unsetenv(name);
  }
  ~ScopedVariable() {
    if (m_old) setenv(m_name, m_old->c_str(), 1);
    else unsetenv(m_name);
  }

 private:
  const char* m_name;
  std::optional<std::string> m_old;
};

float Rms(const Platform::DecodedAudio& audio, std::size_t from, std::size_t to) {
  double sum = 0;
  for (std::size_t i = from * audio.channels; i < to * audio.channels; ++i) {
    const double s = audio.samples[i] / 32768.0;
    sum += s * s;
  }
  return to > from ? static_cast<float>(std::sqrt(sum / ((to - from) * audio.channels))) : 0.0f;
}

TEST(MenuMusic, TheMainMenuPlaysMusicUntilTheGameIsMuted) {
  TempDir home;
  home.Write("Documents/Strathel/Morvane/config.ini",
             "[Resolution]\nwidth=320\nheight=180\n[Graphics]\nfullscreen=0\nvsync=0\n");
  const std::string wave = home.Path() + "/mixed.wav";
  const std::string config =
      home.Write("alsoft.conf", "[general]\ndrivers=wave\n[wave]\nfile=" + wave + "\n");
  ScopedVariable drivers("ALSOFT_DRIVERS", nullptr);
  ScopedVariable conf("ALSOFT_CONF", config.c_str());

  // With fixed steps the frames are the same on every machine: the menu's music starts after
  // a two-second fade of nothing and is well on its three-second way in by the mute; what
  // follows the mute is long enough to hear.
  GameRun run(
      home.Path(), SourceDir(),
      {"--headless", "--fixed-step", "--scene", "MainMenu", "--frames", "460", "--mute-at", "310"},
      home.Path() + "/stderr.txt");
  ASSERT_TRUE(run.Started());
  ASSERT_EQ(run.Wait(std::chrono::seconds(240)), 0) << ReadFile(home.Path() + "/stderr.txt");

  Platform::DecodedAudio audio;
  std::string error;
  ASSERT_EQ(Platform::DecodeAudioFile(wave, false, audio, error), Platform::AudioFileStatus::Ok)
      << error;
  const std::size_t window = static_cast<std::size_t>(kWindowSeconds * audio.sampleRate);
  const std::size_t frames = audio.FrameCount();
  ASSERT_GT(frames, 4 * window);

  float loudest = 0;
  std::size_t loudestAt = 0;
  std::size_t lastSound = 0;
  for (std::size_t at = 0; at + window <= frames; at += window) {
    const float level = Rms(audio, at, at + window);
    if (level > loudest) {
      loudest = level;
      loudestAt = at;
    }
    if (level > kSilence) lastSound = at + window;
  }
  EXPECT_GT(loudest, 0.01f) << "the menu music is not audible";
  const float silentSeconds = static_cast<float>(frames - lastSound) / audio.sampleRate;
  EXPECT_GT(silentSeconds, 0.4f) << "sound went on after the mute";
  EXPECT_LT(loudestAt, lastSound);
}

}  // namespace
}  // namespace Tenvik::Testing
