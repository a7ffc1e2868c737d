/*
 * Tests what acts on all sounds at once: focus loss, mute, the Sound component's volume and stop,
 * and the end of the sound system itself. Most tests play a 0.2 second tone and choose render
 * times around that length, which tells a paused sound from a silent one that runs on. The last
 * test uses the audio library alone and waits in real time for a sound to end.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "audio/Sound.h"
#include "platform/EventQueue.h"
#include "platform/Window.h"
#include "tests/audio/AudioFixture.h"

namespace Tenvik::Testing {
namespace {

class SoundSystemTest : public AudioFixture {
 protected:
  void SetUp() override {
    AudioFixture::SetUp();
    m_short = Sound2D(WriteTone("short.wav", 0.2f));
    m_sound.Initialize();
  }
  void TearDown() override {
    m_sound.Stop();
    AudioFixture::TearDown();
  }
  AudioSound m_short;
  Sound m_sound;
};

// The window is made after the systems, as at start-up; the system finds it when initialised.
TEST_F(SoundSystemTest, LosingTheWindowsFocusPausesEverythingAndRegainingItResumes) {
  Platform::Window window("Morvane", 64, 64, false);
  ASSERT_TRUE(window.IsCreated());
  Start();
  window.PumpMessages();
  SoundChannel channel = m_sound.Play(m_short);
  // Pushing only queues the event; PumpMessages() delivers it. The full second rendered next is
  // five times the tone's length, so a tone that still plays was really paused.
  Platform::PushFocusEvent(false);
  window.PumpMessages();
  EXPECT_LT(Render(1.0f).Rms(-1), 1e-4f);
  EXPECT_TRUE(channel.IsPlaying()) << "paused sounds do not advance";
  Platform::PushFocusEvent(true);
  window.PumpMessages();
  EXPECT_GT(Render(0.1f).Rms(-1, 2048), 0.1f);
  Render(0.2f);
  EXPECT_FALSE(channel.IsPlaying());
  // The window is a local and is destroyed before TearDown() runs, so the sound and the engine are
  // ended here while it still exists.
  m_sound.Stop();
  m_engine.reset();
}

TEST_F(SoundSystemTest, MuteSilencesEverythingWhileTimeGoesOn) {
  SoundChannel channel = m_sound.Play(m_short);
  EXPECT_FALSE(m_soundSystem->IsMuted());
  m_soundSystem->SetMute(true);
  EXPECT_TRUE(m_soundSystem->IsMuted());
  // Unlike a pause, 0.5 muted seconds outlast the 0.2 second tone, so its channel must have ended.
  EXPECT_LT(Render(0.5f).Rms(-1), 1e-4f);
  EXPECT_FALSE(channel.IsPlaying());
  m_soundSystem->SetMute(false);
  EXPECT_FALSE(m_soundSystem->IsMuted());
  m_sound.Play(m_short);
  EXPECT_GT(Render(0.1f).Rms(-1, 2048), 0.1f);
}

TEST_F(SoundSystemTest, TheSoundComponentsVolumeAndStopReachItsChannels) {
  SoundChannel first = m_sound.Play(m_short);
  const float full = Render(0.05f).Rms(-1, 1024);
  m_sound.SetVolume(0.5f);
  EXPECT_NEAR(Render(0.05f).Rms(-1, 2048), 0.5f * full, 0.02f * full);
  m_sound.Stop();
  EXPECT_FALSE(first.IsPlaying());
  // Only 0.15 of the tone's 0.2 seconds have been rendered by now, so the silence comes from
  // Stop() and not from its end.
  EXPECT_LT(Render(0.05f).Rms(-1, 1024), 1e-4f);
}

TEST_F(SoundSystemTest, ChannelsKeptAfterTheSoundSystemIsGoneDoNothing) {
  SoundChannel channel = m_sound.Play(m_short);
  ASSERT_TRUE(channel.IsPlaying());
  // Handles and the component outlive the system here. Each later call must find g_soundSystem
  // null and do nothing, which the Stop() in TearDown() relies on as well.
  m_engine.reset();
  EXPECT_EQ(g_soundSystem, nullptr);
  EXPECT_FALSE(channel.IsPlaying());
  EXPECT_EQ(channel.GetVolume(), 0.0f);
  channel.SetVolume(1);
  channel.Stop();
  EXPECT_TRUE(m_sound.Play(m_short).IsNull());
  m_sound.Update(0.016f);
  m_sound.Stop();
}

// Without a sound card the mixer renders nothing but the clock, so sounds still end.
bool EndsWithin(AudioLibrary& library, AudioChannel channel, std::chrono::seconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < deadline) {
    library.Update();
    // Reset on each pass, so a query that leaves it unwritten counts as still playing and ends in
    // the time limit.
    bool playing = true;
    library.IsChannelPlaying(channel, playing);
    if (!playing) return true;
    std::this_thread::yield();
  }
  return false;
}

TEST(SilentOutput, TimePassesWithoutADevice) {
  TempDir folder;
  const std::string file = folder.Path() + "/blip.wav";
  // 4800 samples at 48000 a second last 0.1 seconds, so the 20 second limit only matters when time
  // stands still.
  WriteWav(file, 48000, 1, std::vector<float>(4800, 0.5f));
  for (bool forced : {true, false}) {
    OpenALAudioLibrary library;
    // The output is chosen before Init(). The second pass leaves the choice to the library, and
    // the sound has to end there too.
    if (forced) {
      ASSERT_EQ(library.SetOutput(AudioLibrary::Output::NoSound), AudioResult::Ok);
    }
    ASSERT_EQ(library.Init(SoundSystem::kMaxChannels), AudioResult::Ok) << forced;
    AudioSound sound;
    ASSERT_EQ(library.CreateSound(file, AudioLibrary::kMode2D, sound), AudioResult::Ok);
    AudioChannel oneShot;
    ASSERT_EQ(library.PlaySound(sound, false, oneShot), AudioResult::Ok);
    EXPECT_TRUE(EndsWithin(library, oneShot, std::chrono::seconds(20))) << forced;
  }
}

}  // namespace
}  // namespace Tenvik::Testing
