/*
 * Tests the sound manager from the bank file to the rendered output: loading and reporting, group
 * volumes, dynamic sounds and the music cross-fade. Most tests write tones and a bank, load it,
 * then play by name through a Sound component or send a PlaySoundMsg and step frames. Levels are
 * compared with a tone played straight through the library, so they do not depend on how loud the
 * test tone is. The fade tests build the expected volume of each frame in advance and compare step
 * by step. The last test leaves loading to the factory's main menu hook.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/PlaySoundMsg.h"
#include "audio/Sound.h"
#include "audio/SoundManager.h"
#include "flow/Easing.h"
#include "objects/Factory.h"
#include "tests/audio/AudioFixture.h"

namespace Tenvik::Testing {
namespace {

class SoundManagerTest : public AudioFixture {
 protected:
  void SetUp() override {
    AudioFixture::SetUp();
    AddSoundManager();
    Start();
    // Initialised only after Start(), when the systems it plays through are running, and stopped
    // in TearDown() before the fixture takes them down.
    m_player.Initialize();
  }
  void TearDown() override {
    m_player.Stop();
    AudioFixture::TearDown();
  }

  void Load(const std::string& bank) {
    WriteBank(bank);
    m_soundManager->LoadSoundBank();
  }

  // The level of a bank sound played through a Sound component, after the start.
  float LevelOf(const std::string& name) {
    SoundChannel channel = m_player.Play(name);
    const float level = Render(0.1f).Rms(-1, 1024);
    channel.Stop();
    return level;
  }

  // Plays outside the bank, so no bank volume applies. SetUpDry() has to be called first, because
  // it writes the file.
  float DryLevel() {
    AudioChannel channel;
    Library().PlaySound(Sound2D("dry.wav"), false, channel);
    const float level = Render(0.1f).Rms(-1, 1024);
    Library().StopChannel(channel);
    return level;
  }

  void SetUpDry() { WriteTone("dry.wav", 1.0f); }

  Sound m_player;
};

TEST_F(SoundManagerTest, TheBankVolumeIsTheSoundsGroupVolume) {
  SetUpDry();
  WriteTone("splash.wav", 1.0f);
  Load("splash splash.wav 0 0 0.8 0\n");
  const float dry = DryLevel();
  // Tones are equally loud whatever their length, so the ratio to the dry level is the bank
  // volume, here 0.8, within one per cent of the dry level.
  EXPECT_NEAR(LevelOf("splash"), 0.8f * dry, 0.01f * dry);
  EXPECT_TRUE(m_boxes.Boxes().empty());
}

TEST_F(SoundManagerTest, CommentsEmptyLinesAndWindowsLineEndsAddNothing) {
  WriteTone("a.wav", 0.5f);
  WriteTone("b.wav", 0.5f);
  Load(
      "# name file is3D loop volume dynamic\r\n\r\na a.wav 0 0 1 0\r\n\r\n\nb b.wav 0 1 0.5 0\r\n");
  EXPECT_EQ(m_soundManager->GetBankSize(), 2u);
  EXPECT_TRUE(m_soundManager->IsInBank("a"));
  EXPECT_TRUE(m_soundManager->IsInBank("b"));
  // An empty line that was taken for an entry would have an empty name, so this catches what a
  // wrong count alone would not explain.
  EXPECT_FALSE(m_soundManager->IsInBank(""));
  EXPECT_TRUE(m_boxes.Boxes().empty());
}

// One file, one sound: the first line's flags; a sound is in one sound group, the later one's.
TEST_F(SoundManagerTest, TwoNamesOnOneFileShareTheSoundAndItsFirstFlags) {
  SetUpDry();
  WriteTone("shared.wav", 0.2f);
  Load("first shared.wav 0 1 0.8 0\nsecond shared.wav 0 0 0.4 0\n");
  EXPECT_EQ(m_soundManager->GetBankSound("first"), m_soundManager->GetBankSound("second"));
  SoundChannel channel = m_player.Play("second");
  // The file lasts 0.2 seconds, so after 0.5 it can only be playing if it loops. The second line,
  // whose name was played, asks for no loop.
  Render(0.5f);
  EXPECT_TRUE(channel.IsPlaying()) << "loops as the first line said";
  channel.Stop();
  const float dry = DryLevel();
  // The first line asks for 0.8, but the sound has moved to the second line's group, so 0.4 is
  // heard under either name.
  EXPECT_NEAR(LevelOf("first"), 0.4f * dry, 0.01f * dry);
}

TEST_F(SoundManagerTest, ADynamicSoundPlaysSilentlyUntilItsGroupIsRaised) {
  SetUpDry();
  WriteTone("wind.wav", 0.3f);
  const float dry = DryLevel();
  Load("wind wind.wav 0 1 1.0 1\n");
  // The test never plays wind itself: loading starts a dynamic sound, and its group begins at
  // volume 0. Raising the group below is enough to hear it.
  EXPECT_LT(Render(0.5f).Rms(-1), 1e-4f);
  AudioChannelGroup group = m_soundManager->GetDynamicGroup("wind");
  ASSERT_FALSE(group.IsNull());
  Library().SetGroupVolume(group, 0.25f);
  const float raised = Render(0.1f).Rms(-1, 2048);
  EXPECT_NEAR(raised, 0.25f * dry, 0.01f * dry);
  EXPECT_TRUE(m_boxes.Boxes().empty());
}

TEST_F(SoundManagerTest, AMissingBankLoadsNothingAndSaysNothing) {
  m_soundManager->LoadSoundBank();
  EXPECT_EQ(m_soundManager->GetBankSize(), 0u);
  EXPECT_TRUE(m_boxes.Boxes().empty());
}

struct BadFileCase {
  const char* what;
  std::string contents;  // written as the sound's file; empty: no file at all
  const char* description;
};

class BadSoundFileTest : public SoundManagerTest,
                         public ::testing::WithParamInterface<BadFileCase> {};

TEST_P(BadSoundFileTest, IsReportedOnceWithItsNameAndPlaysNothing) {
  const BadFileCase& c = GetParam();
  if (!c.contents.empty()) m_folder.Write("Sounds/broken.ogg", c.contents);
  // Two lines name the same bad file, one plain and one looping and dynamic, so both ways of
  // loading meet the failure.
  Load("broken broken.ogg 0 0 1 0\nbroken_ambience broken.ogg 0 1 1 1\n");
  ASSERT_FALSE(m_boxes.Boxes().empty());
  const std::string& text = m_boxes.Boxes()[0].text;
  EXPECT_NE(text.find(std::string("FmodError: ") + c.description), std::string::npos) << text;
  EXPECT_NE(text.find("broken.ogg"), std::string::npos) << text;
  // Clearing separates loading from playing. The name is still in the bank, so Play() has to
  // return a null channel without another box, unlike for a name the bank lacks.
  m_boxes.Clear();
  EXPECT_TRUE(m_player.Play("broken").IsNull());
  EXPECT_LT(Render(0.1f).Rms(-1), 1e-4f);
  EXPECT_TRUE(m_boxes.Boxes().empty()) << "reported once, when it was loaded";
}

INSTANTIATE_TEST_SUITE_P(
    Files, BadSoundFileTest,
    ::testing::Values(BadFileCase{"missing", "", "File not found."},
                      BadFileCase{"not audio", "this is not audio at all", "Error loading file."},
                      BadFileCase{"a cut header", "RIFF\x10\0\0\0WAVEfmt ", "Error loading file."}),
    CaseName<BadFileCase>);

// The file field of a line of white space is empty, so the Sounds directory itself is opened.
TEST_F(SoundManagerTest, ALineOfWhiteSpaceIsAnEntryWithoutAFile) {
  Load("   \n");
  // Three spaces make an entry with an empty name, whereas a truly empty line makes none.
  EXPECT_TRUE(m_soundManager->IsInBank(""));
  ASSERT_EQ(m_boxes.Boxes().size(), 1u);
  EXPECT_NE(m_boxes.Boxes()[0].text.find("File not found."), std::string::npos);
}

TEST_F(SoundManagerTest, AnAbsurdlyLongNameStillPlays) {
  WriteTone("tone.wav", 0.5f);
  const std::string name(1 << 20, 'x');
  Load(name + " tone.wav 0 0 1 0\n");
  EXPECT_FALSE(m_player.Play(name).IsNull());
  EXPECT_TRUE(m_boxes.Boxes().empty());
}

TEST_F(SoundManagerTest, AHugeBankIsRefusedNamingTheFile) {
  // 5 << 20 is 5,242,880 bytes. Read as text this would be one comment line that adds nothing and
  // reports nothing, so the box comes from the size.
  Load(std::string(5u << 20, '#'));
  ASSERT_EQ(m_boxes.Boxes().size(), 1u);
  EXPECT_NE(m_boxes.Boxes()[0].text.find("sound_bank.txt"), std::string::npos);
}

TEST_F(SoundManagerTest, NamesMissingFromTheBankAreReportedAndPlayNothing) {
  WriteTone("tone.wav", 0.5f);
  Load("tone tone.wav 0 1 1 0\n");
  // Three requests fail in three ways, each with its own text: an unknown name played, a known but
  // not dynamic name asked for its group, and an unknown name sent as music. The count of three
  // shows that none is reported twice.
  EXPECT_TRUE(m_player.Play("nope").IsNull());
  EXPECT_TRUE(m_boxes.Saw("The sound you're trying to play isn't in the soundbank"));
  EXPECT_TRUE(m_soundManager->GetDynamicGroup("tone").IsNull());
  EXPECT_TRUE(m_boxes.Saw(
      "Sound isn't assigned to a dynamic channel. Try calling some SoundManagerFunctions"));
  PlaySoundMsg request("nope", 0.4f);
  m_engine->SendSystemMessage(request);
  EXPECT_TRUE(m_boxes.Saw("Unable to find sound \"nope\""));
  EXPECT_EQ(m_boxes.Boxes().size(), 3u);
  // If a cross-fade had been queued, ten frames would already have moved the volume away from its
  // initial 1.
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_FLOAT_EQ(m_soundManager->GetMusicVolume(), 1.0f) << "nothing was queued";
}

// The volumes a fade out from `from` and a fade in to `to` give, frame by frame, as the
// fixed-step action list advances them.
void AppendFade(std::vector<float>& volumes, float from, float change, float duration) {
  float elapsed = 0;
  // The time is summed in steps, not computed as a product, so that its float rounding matches the
  // values compared with ASSERT_FLOAT_EQ. The step that reaches or passes the duration is still
  // added: 3 / 0.016 is 187.5, so a three second fade has 188 steps and ends at 3.008. The third
  // argument is the change, not the target, so a fade from 1 to 0 passes -1.
  do {
    elapsed += 0.016f;
    volumes.push_back(EaseExponentialInOut(elapsed, from, change, duration));
  } while (duration > elapsed);
}

TEST_F(SoundManagerTest, MusicCrossFadesOutOverTwoSecondsAndInOverThree) {
  SetUpDry();
  WriteTone("theme_a.wav", 1.0f);
  WriteTone("theme_b.wav", 1.0f);
  Load("theme_a theme_a.wav 0 1 1.0 0\ntheme_b theme_b.wav 0 1 1.0 0\n");
  const float dry = DryLevel();

  PlaySoundMsg first("theme_a", 0.4f);
  m_engine->SendSystemMessage(first);
  std::vector<float> expected;
  AppendFade(expected, 1.0f, -1.0f, 2.0f);  // nothing is playing yet
  // The track starts when the fade out is over. Until this frame the output must be silent,
  // although the music volume is already moving.
  const std::size_t startA = expected.size();
  AppendFade(expected, 0.0f, 0.4f, 3.0f);
  for (std::size_t frame = 0; frame < expected.size(); ++frame) {
    Rendered out = Frame();
    ASSERT_FLOAT_EQ(m_soundManager->GetMusicVolume(), expected[frame]) << "frame " << frame;
    const float heard = frame < startA ? 0.0f : expected[frame] * dry;
    // The tolerance has a fixed part, one per cent of the dry level, and a part that grows with
    // the level, so that nearly silent frames have some room too.
    ASSERT_NEAR(out.Rms(-1, kFrameSamples / 2), heard, 0.01f * dry + 0.03f * heard)
        << "frame " << frame;
  }

  // The next track: the first fades out from where it is, then the second fades in.
  PlaySoundMsg second("theme_b", 0.4f);
  m_engine->SendSystemMessage(second);
  // Sending the message only queues the fades, so before the next frame this still reads the end
  // of the first fade in. Passing -now as the change brings it down to 0.
  const float now = m_soundManager->GetMusicVolume();
  expected.clear();
  AppendFade(expected, now, -now, 2.0f);
  AppendFade(expected, 0.0f, 0.4f, 3.0f);
  for (std::size_t frame = 0; frame < expected.size(); ++frame) {
    Rendered out = Frame();
    ASSERT_FLOAT_EQ(m_soundManager->GetMusicVolume(), expected[frame]) << "frame " << frame;
    ASSERT_NEAR(out.Rms(-1, kFrameSamples / 2), expected[frame] * dry,
                0.01f * dry + 0.03f * expected[frame] * dry)
        << "frame " << frame;
  }
  EXPECT_TRUE(m_boxes.Boxes().empty());
}

// A request during a fade waits for the whole first cross-fade, then fades out from there.
TEST_F(SoundManagerTest, ASecondRequestDuringAFadeQueuesAWholeCrossFade) {
  WriteTone("theme.wav", 1.0f);
  Load("theme theme.wav 0 1 1.0 0\n");
  PlaySoundMsg request("theme", 0.4f);
  m_engine->SendSystemMessage(request);
  // Fifty frames are 0.8 seconds, well inside the first 2 second fade out.
  for (int i = 0; i < 50; ++i) Frame();
  m_engine->SendSystemMessage(request);
  std::vector<float> expected;
  AppendFade(expected, 1.0f, -1.0f, 2.0f);
  AppendFade(expected, 0.0f, 0.4f, 3.0f);
  // The second fade out starts from the last value the first fade in really reached, so it is
  // taken from the list and not written as 0.4.
  const float top = expected.back();
  AppendFade(expected, top, -top, 2.0f);
  AppendFade(expected, 0.0f, 0.4f, 3.0f);
  // The first 50 frames have already run, so the comparison joins the list there.
  for (std::size_t frame = 50; frame < expected.size(); ++frame) {
    Frame();
    ASSERT_FLOAT_EQ(m_soundManager->GetMusicVolume(), expected[frame]) << "frame " << frame;
  }
}

}  // namespace
}  // namespace Tenvik::Testing

namespace Tenvik::Testing {
namespace {

// The Factory's hand-over of the main menu loads the bank once, after what it already loaded.
class MainMenuLoadTest : public AudioFixture {};

TEST_F(MainMenuLoadTest, TheBankLoadsWithTheMainMenusResources) {
  WriteTone("tone.wav", 0.5f);
  WriteBank("tone tone.wav 0 0 1 0\n");
  auto* factory = new Factory();
  m_engine->AddSystem(factory);
  std::vector<std::string> order;
  Factory::HandOverHooks hooks;
  // Set before the sound manager is added and started, because the manager has to keep this hook
  // and add its own loading to it.
  hooks.loadMainMenuResources = [&] { order.push_back("textures"); };
  factory->SetHandOverHooks(hooks);
  AddSoundManager();
  Start();
  ASSERT_TRUE(factory->GetHandOverHooks().loadMainMenuResources);
  // Nothing here calls LoadSoundBank(), so the bank can only come from this hook. The expected
  // list also shows that the earlier hook ran exactly once.
  factory->GetHandOverHooks().loadMainMenuResources();
  order.push_back(m_soundManager->IsInBank("tone") ? "bank" : "no bank");
  EXPECT_EQ(order, (std::vector<std::string>{"textures", "bank"}));
}

}  // namespace
}  // namespace Tenvik::Testing
