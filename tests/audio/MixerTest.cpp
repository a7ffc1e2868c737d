/*
 * Checks the mixer by listening: the tests play tones, render a stretch of sound and look at its
 * RMS level or at the state of the channels. Time in the mix moves only with rendering, so a 0.2 s
 * sound has ended after 0.5 s were rendered, however long the test itself takes. Volumes, pauses,
 * mutes and stops are set on a tree of channel groups under the master, and a channel takes the
 * combined effect of the groups above it. Many levels are read some samples in, since gains take
 * time to settle.
 */
#include <gtest/gtest.h>

#include "tests/audio/AudioFixture.h"

namespace Tenvik::Testing {
namespace {

class MixerTest : public AudioFixture {
 protected:
  void SetUp() override {
    AudioFixture::SetUp();
    // Long enough to outlast what the tests render; m_short is meant to end during them, and
    // m_loop has the same length but starts over.
    m_tone = Sound2D(WriteTone("tone.wav", 2.0f));
    m_short = Sound2D(WriteTone("short.wav", 0.2f));
    m_loop = m_soundSystem->GetSound(SoundsPath(WriteTone("loop.wav", 0.2f)), false, true);
    m_master = m_soundSystem->GetMaster();
  }

  AudioChannel Play(AudioSound sound, bool paused = false) {
    AudioChannel channel;
    EXPECT_EQ(Library().PlaySound(sound, paused, channel), AudioResult::Ok);
    return channel;
  }

  AudioChannelGroup Group(AudioChannelGroup parent) {
    AudioChannelGroup group = m_soundSystem->CreateChannelGroup("");
    EXPECT_EQ(Library().AddGroup(parent, group), AudioResult::Ok);
    return group;
  }

  bool Playing(AudioChannel channel) {
    // False unless the library says otherwise, so a query on a handle that no longer counts reads
    // as not playing.
    bool playing = false;
    Library().IsChannelPlaying(channel, playing);
    return playing;
  }

  // The level of the tone at full volume, away from the start where gains settle.
  float DryLevel() {
    AudioChannel channel = Play(m_tone);
    const float level = Render(0.1f).Rms(-1, 1024);
    // Stopped again so that the next measurement hears only what its own test plays.
    Library().StopChannel(channel);
    return level;
  }

  AudioSound m_tone, m_short, m_loop;
  AudioChannelGroup m_master;
};

TEST_F(MixerTest, TheToneIsHeardAtTheLevelItWasWritten) {
  const float level = DryLevel();
  // A centred mono sound reaches both ears; its level is the tone's RMS times the pan gain.
  EXPECT_GT(level, 0.2f);
  EXPECT_LT(level, kToneAmplitude);
  EXPECT_LT(Render(0.05f).Rms(-1, 512), 1e-4f) << "stopped channel still heard";
}

struct VolumeCase {
  const char* what;
  float channel, soundGroup, child, parent, master;
};

class GroupVolumeTest : public MixerTest, public ::testing::WithParamInterface<VolumeCase> {};

TEST_P(GroupVolumeTest, TheLevelIsTheProductOfEveryVolumeAbove) {
  const VolumeCase& c = GetParam();
  const float dry = DryLevel();
  AudioSoundGroup soundGroup = m_soundSystem->CreateSoundGroup("tone group");
  ASSERT_EQ(Library().SetSoundGroup(m_tone, soundGroup), AudioResult::Ok);
  Library().SetSoundGroupVolume(soundGroup, c.soundGroup);
  AudioChannelGroup parent = Group(m_master);
  AudioChannelGroup child = Group(parent);
  Library().SetGroupVolume(parent, c.parent);
  Library().SetGroupVolume(child, c.child);
  Library().SetGroupVolume(m_master, c.master);
  AudioChannel channel = Play(m_tone);
  Library().SetChannelGroup(channel, child);
  Library().SetChannelVolume(channel, c.channel);
  // Halving all five gives 1/32 of the dry level. The tolerance is 1% of the dry level, not of the
  // expected one, with a small constant added, so the cases that expect silence have some room
  // too.
  const float expected = dry * c.channel * c.soundGroup * c.child * c.parent * c.master;
  EXPECT_NEAR(Render(0.1f).Rms(-1, 1024), expected, 0.01f * dry + 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Volumes, GroupVolumeTest,
                         ::testing::Values(VolumeCase{"all full", 1, 1, 1, 1, 1},
                                           VolumeCase{"bank volume", 1, 0.8f, 1, 1, 1},
                                           VolumeCase{"every level halves", 0.5f, 0.5f, 0.5f, 0.5f,
                                                      0.5f},
                                           VolumeCase{"child and parent", 1, 1, 0.5f, 0.4f, 1},
                                           VolumeCase{"master silences", 1, 0.8f, 1, 1, 0},
                                           VolumeCase{"channel silent", 0, 1, 1, 1, 1}),
                         CaseName<VolumeCase>);

TEST_F(MixerTest, APausedGroupIsSilentAndHoldsItsPlace) {
  AudioChannelGroup parent = Group(m_master);
  AudioChannelGroup child = Group(parent);
  AudioChannel channel = Play(m_short);
  Library().SetChannelGroup(channel, child);
  Library().SetGroupPaused(parent, true);
  // Renders 0.5 s of a 0.2 s sound: had it advanced while paused, it would have ended here.
  EXPECT_LT(Render(0.5f).Rms(-1), 1e-4f);
  EXPECT_TRUE(Playing(channel)) << "a paused sound must not advance";
  Library().SetGroupPaused(parent, false);
  EXPECT_GT(Render(0.1f).Rms(-1, 512), 0.1f) << "the sound resumes where it was";
  Render(0.2f);
  EXPECT_FALSE(Playing(channel));
}

TEST_F(MixerTest, AMutedGroupIsSilentButTimeGoesOn) {
  AudioChannelGroup parent = Group(m_master);
  AudioChannelGroup child = Group(parent);
  AudioChannel channel = Play(m_short);
  Library().SetChannelGroup(channel, child);
  Library().SetGroupMute(parent, true);
  Rendered muted = Render(0.5f);
  EXPECT_LT(muted.Rms(-1), 1e-4f);
  EXPECT_FALSE(Playing(channel)) << "a muted sound plays on to its end";
  Library().SetGroupMute(parent, false);
  // The sound ran out while muted, so lifting the mute brings nothing back.
  EXPECT_LT(Render(0.1f).Rms(-1), 1e-4f);
}

TEST_F(MixerTest, StoppingAGroupEndsItsChannelsAndThoseOfItsChildren) {
  AudioChannelGroup parent = Group(m_master);
  AudioChannelGroup child = Group(parent);
  AudioChannelGroup other = Group(m_master);
  AudioChannel inParent = Play(m_tone);
  AudioChannel inChild = Play(m_loop);
  AudioChannel elsewhere = Play(m_loop);
  Library().SetChannelGroup(inParent, parent);
  Library().SetChannelGroup(inChild, child);
  Library().SetChannelGroup(elsewhere, other);
  ASSERT_EQ(Library().StopGroup(parent), AudioResult::Ok);
  EXPECT_FALSE(Playing(inParent));
  EXPECT_FALSE(Playing(inChild));
  EXPECT_TRUE(Playing(elsewhere));
  // Silences the one channel meant to survive, so anything still heard would come from the stopped
  // groups.
  Library().SetGroupVolume(other, 0);
  EXPECT_LT(Render(0.1f).Rms(-1), 1e-4f);
}

TEST_F(MixerTest, ALoopingSoundPlaysOnWhileAOneShotEnds) {
  AudioChannel oneShot = Play(m_short);
  AudioChannel looping = Play(m_loop);
  Library().SetChannelVolume(looping, 0.5f);
  Rendered first = Render(1.0f);
  EXPECT_FALSE(Playing(oneShot));
  EXPECT_TRUE(Playing(looping));
  // The second half of the render holds only the loop, the first 0.1 s both sounds: 0.5 against 1
  // + 0.5 of the dry level, three times as much where 1.5 is asked.
  const float loopLevel = first.Rms(-1, kRate / 2);
  const float bothLevel = first.Rms(-1, 1024, kRate / 10);
  EXPECT_GT(loopLevel, 0.05f);
  EXPECT_GT(bothLevel, loopLevel * 1.5f) << "the one-shot was heard at the start";
  EXPECT_NEAR(Render(0.5f).Rms(-1, 512), loopLevel, 0.02f * loopLevel);
}

TEST_F(MixerTest, AStaleHandleControlsNothing) {
  AudioChannel ended = Play(m_short);
  Render(0.5f);
  ASSERT_FALSE(Playing(ended));
  // Starts at 1 so that the 0 checked below must come from the failed call.
  float volume = 1;
  EXPECT_EQ(Library().GetChannelVolume(ended, volume), AudioResult::InvalidHandle);
  EXPECT_EQ(volume, 0.0f);

  // The next sound takes the freed channel; the old handle must not reach it.
  AudioChannel next = Play(m_tone);
  // The index is reused and only the generation tells the two handles apart; with an index alone
  // the old handle would stop or silence the new sound.
  EXPECT_EQ(next.index, ended.index);
  EXPECT_NE(next.generation, ended.generation);
  EXPECT_EQ(Library().SetChannelVolume(ended, 0), AudioResult::InvalidHandle);
  EXPECT_EQ(Library().StopChannel(ended), AudioResult::InvalidHandle);
  EXPECT_EQ(Library().SetChannelPaused(ended, true), AudioResult::InvalidHandle);
  EXPECT_TRUE(Playing(next));
  EXPECT_GT(Render(0.1f).Rms(-1, 1024), 0.2f);

  Library().StopChannel(next);
  EXPECT_FALSE(Playing(next));
  EXPECT_EQ(Library().StopChannel(next), AudioResult::InvalidHandle);
}

TEST_F(MixerTest, WhenEveryChannelIsBusyTheOldestOneShotMakesWay) {
  std::vector<AudioChannel> loops;
  // One short of the limit, so the one-shot fills the last channel and the next sound has to
  // displace something. The loops are older, yet the one-shot goes.
  for (int i = 0; i < SoundSystem::kMaxChannels - 1; ++i) loops.push_back(Play(m_loop));
  AudioChannel oneShot = Play(m_tone);
  AudioChannel newest = Play(m_short);
  EXPECT_FALSE(Playing(oneShot));
  EXPECT_TRUE(Playing(newest));
  for (AudioChannel loop : loops) EXPECT_TRUE(Playing(loop));
  // With only loops left, the oldest of them goes.
  AudioChannel another = Play(m_loop);
  Render(0.3f);
  // another has already taken the place of m_short's channel, the only one-shot, so every channel
  // is now a loop and loops[0] is the oldest.
  AudioChannel last = Play(m_loop);
  EXPECT_FALSE(Playing(loops[0]));
  EXPECT_TRUE(Playing(another));
  EXPECT_TRUE(Playing(last));
}

TEST_F(MixerTest, AChannelStartedPausedWaitsAndAMovedOneTakesItsNewGroupsState) {
  AudioChannel waiting = Play(m_tone, true);
  EXPECT_LT(Render(0.5f).Rms(-1), 1e-4f);
  EXPECT_TRUE(Playing(waiting));
  AudioChannelGroup paused = Group(m_master);
  Library().SetGroupPaused(paused, true);
  AudioChannelGroup quiet = Group(m_master);
  Library().SetGroupVolume(quiet, 0.25f);
  Library().SetChannelGroup(waiting, paused);
  Library().SetChannelPaused(waiting, false);
  EXPECT_LT(Render(0.1f).Rms(-1), 1e-4f) << "its group still holds it";
  // Gains glide to their new values over a few thousand samples.
  Library().SetChannelGroup(waiting, quiet);
  const float quietLevel = Render(0.15f).Rms(-1, 4800);
  Library().SetChannelGroup(waiting, m_master);
  const float fullLevel = Render(0.15f).Rms(-1, 4800);
  // Both levels come from the same tone, so the pan gain cancels out and only the group volume of
  // 0.25 is left.
  EXPECT_NEAR(quietLevel, 0.25f * fullLevel, 0.02f * fullLevel);
}

TEST_F(MixerTest, ReleasingASoundEndsItsChannels) {
  AudioChannel looping = Play(m_loop);
  ASSERT_EQ(Library().ReleaseSound(m_loop), AudioResult::Ok);
  EXPECT_FALSE(Playing(looping));
  AudioChannel none;
  // The handle is still held here but names nothing after the release, so playing it fails and
  // none stays null.
  EXPECT_EQ(Library().PlaySound(m_loop, false, none), AudioResult::InvalidHandle);
  EXPECT_TRUE(none.IsNull());
  EXPECT_LT(Render(0.05f).Rms(-1), 1e-4f);
}

TEST_F(MixerTest, AGroupCannotBecomeItsOwnAncestor) {
  AudioChannelGroup parent = Group(m_master);
  AudioChannelGroup child = Group(parent);
  // The chain from child through parent to the master stands already, so each of these three calls
  // would close a ring, and a walk up the parents would not end.
  EXPECT_EQ(Library().AddGroup(child, parent), AudioResult::InvalidParam);
  EXPECT_EQ(Library().AddGroup(child, child), AudioResult::InvalidParam);
  EXPECT_EQ(Library().AddGroup(child, m_master), AudioResult::InvalidParam);
}

}  // namespace
}  // namespace Tenvik::Testing
