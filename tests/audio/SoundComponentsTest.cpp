/*
 * Runs sound components on factory-made objects and checks both the volumes they set and the level
 * that is really rendered. The base fixture starts the engine, writes short tones and a bank, and
 * measures the level of a tone played straight through the library, which later levels are
 * compared with. Tests then place a player and an emitter, call Frame() to let the components
 * update, and read group, channel or music volumes. Message boxes count as results too, so the
 * fixture insists that there are none once set-up is done.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "audio/BackgroundMusic.h"
#include "audio/DynamicSound.h"
#include "audio/PlaySoundWhenVisible.h"
#include "audio/Sound.h"
#include "audio/SoundManager.h"
#include "engine/BlockNew.h"
#include "graphics/Graphics.h"
#include "objects/Factory.h"
#include "objects/GameObject.h"
#include "objects/Transform.h"
#include "tests/audio/AudioFixture.h"

namespace Tenvik::Testing {
namespace {

// The sound components on objects of a real Factory, next to an object named "player".
class SoundComponentsTest : public AudioFixture {
 protected:
  void SetUp() override {
    AudioFixture::SetUp();
    // The factory and the sound manager have to be in the engine before Start(), and the object
    // group before a test adds objects.
    m_factory = new Factory();
    m_engine->AddSystem(m_factory);
    AddSoundManager();
    m_factory->CreateObjectGroup("default");
    Start();
    // The number is the tone's length in seconds, not its loudness. The tones are equally loud, so
    // the level of this one second file also serves as reference for the 0.3 second ones.
    WriteTone("dry.wav", 1.0f);
    m_dry = DryLevel();
    WriteTone("wind.wav", 0.3f);
    WriteTone("surf.wav", 0.3f);
    WriteTone("hum.wav", 0.3f);
    WriteTone("chime.wav", 0.5f);
    // Only wind and surf are dynamic. The hum and music lines share a file, which does no harm
    // because both ask for volume 1.0 and looping.
    WriteBank(
        "wind wind.wav 0 1 1.0 1\nsurf surf.wav 0 1 1.0 1\nhum hum.wav 0 1 1.0 0\n"
        "chime chime.wav 0 0 1.0 0\nmusic hum.wav 0 1 1.0 0\n");
    m_soundManager->LoadSoundBank();
    ASSERT_TRUE(m_boxes.Boxes().empty());
  }

  float DryLevel() {
    AudioChannel channel;
    Library().PlaySound(Sound2D("dry.wav"), false, channel);
    const float level = Render(0.1f).Rms(-1, 2048);
    Library().StopChannel(channel);
    return level;
  }

  GameObject* MakeObject(const std::string& name, const Vec2& position) {
    GameObject* object = m_factory->NewObject();
    object->m_name = name;
    auto* transform = BlockNew<Transform>();
    transform->pos = position;
    object->AddComponent(transform);
    m_factory->AddObject(object, false);
    return object;
  }

  GameObject* MakePlayer(const Vec2& position) {
    GameObject* player = MakeObject("player", position);
    player->AddComponent(BlockNew<Sound>());
    player->Initialize();
    return player;
  }

  // The name is set before Initialize(), but radius, angle and end volumes keep their defaults.
  // Tests may change those on the returned zone before the next Frame().
  DynamicSound* MakeEmitter(const std::string& soundName, const Vec2& position = {0, 0}) {
    GameObject* emitter = MakeObject("emitter", position);
    auto* zone = BlockNew<DynamicSound>();
    zone->m_soundName = soundName;
    emitter->AddComponent(zone);
    emitter->Initialize();
    return zone;
  }

  float GroupVolume(const std::string& name) {
    // Starts outside the range of real volumes, so a value that was never filled in cannot pass
    // for silence.
    float volume = -1;
    Library().GetGroupVolume(m_soundManager->GetDynamicGroup(name), volume);
    return volume;
  }

  Factory* m_factory = nullptr;
  float m_dry = 0;
};

struct ZoneCase {
  const char* what;
  // Volumes at the two ends of the zone, before squaring, and the turn of the line between them in
  // degrees.
  float left, right, angle;
  Vec2 player;  // relative to the emitter
  float volume;
};

class DynamicSoundZoneTest : public SoundComponentsTest,
                             public ::testing::WithParamInterface<ZoneCase> {};

TEST_P(DynamicSoundZoneTest, TheVolumeIsTheSquareOfTheLineAcrossTheZone) {
  const ZoneCase& c = GetParam();
  const Vec2 emitterAt(1000, 300);
  MakePlayer(emitterAt + c.player);
  DynamicSound* zone = MakeEmitter("wind", emitterAt);
  zone->m_Lvolume = c.left;
  zone->m_Rvolume = c.right;
  zone->m_angle = c.angle;
  Frame();
  EXPECT_NEAR(GroupVolume("wind"), c.volume, 1e-4f);
  // Measures the sound as well as the group's number, which shows that the playing sound really
  // goes through that group.
  EXPECT_NEAR(Render(0.1f).Rms(-1, 2048), c.volume * m_dry, 0.01f * m_dry);
  EXPECT_TRUE(m_boxes.Boxes().empty());
}

// The default radius is 512, so a player 256 to the right is at (256 + 512) / 1024 = 0.75 of the
// line, and 0.75 squared is 0.5625. Beyond the ends the end value holds. With an angle of 90 the
// left end points down, so 0.5 there gives 0.25. A left volume of 1.5 squares to 2.25 and is held
// at 1.
INSTANTIATE_TEST_SUITE_P(
    Zones, DynamicSoundZoneTest,
    // The line runs from L at radius to the left to R at radius to the right: half way to
    // the right is at three quarters of it.
    ::testing::Values(ZoneCase{"half way right", 0, 1, 0, {256, 0}, 0.5625f},
                      ZoneCase{"beyond the right", 0, 1, 0, {600, 0}, 1.0f},
                      ZoneCase{"beyond the left", 0, 1, 0, {-512, 40}, 0.0f},
                      ZoneCase{"at the emitter", 0, 1, 0, {0, 0}, 0.25f},
                      ZoneCase{"height does not matter", 0, 1, 0, {256, -900}, 0.5625f},
                      ZoneCase{"turned up, below", 0.5f, 1, 90, {0, -512}, 0.25f},
                      ZoneCase{"turned up, above", 0.5f, 1, 90, {0, 700}, 1.0f},
                      ZoneCase{"loud left is full", 1.5f, 0, 0, {-600, 0}, 1.0f}),
    CaseName<ZoneCase>);

TEST_F(SoundComponentsTest, ChangingTheSoundNameSilencesTheOldOneAtOnce) {
  // At 600 the player is past the right end of the default zone, so the group in use is expected
  // at exactly 1.
  MakePlayer({600, 0});
  DynamicSound* zone = MakeEmitter("wind");
  Frame();
  ASSERT_FLOAT_EQ(GroupVolume("wind"), 1.0f);
  zone->m_soundName = "surf";
  Frame();
  EXPECT_FLOAT_EQ(GroupVolume("wind"), 0.0f);
  EXPECT_FLOAT_EQ(GroupVolume("surf"), 1.0f);
  EXPECT_TRUE(m_boxes.Boxes().empty());
}

TEST_F(SoundComponentsTest, ADynamicSoundWaitsForThePlayer) {
  MakeEmitter("wind");
  // Frames without a player must neither raise the group nor make the emitter give up, since the
  // player made afterwards has to be picked up within one frame.
  for (int i = 0; i < 3; ++i) Frame();
  EXPECT_FLOAT_EQ(GroupVolume("wind"), 0.0f);
  MakePlayer({600, 0});
  Frame();
  EXPECT_FLOAT_EQ(GroupVolume("wind"), 1.0f);
}

TEST_F(SoundComponentsTest, ASoundThatIsNotDynamicIsReportedOnceAndLeftAlone) {
  MakePlayer({600, 0});
  MakeEmitter("hum");
  // The component meets the same problem on each of these frames, yet only one box may appear.
  for (int i = 0; i < 10; ++i) Frame();
  ASSERT_EQ(m_boxes.Boxes().size(), 1u);
  EXPECT_EQ(m_boxes.Boxes()[0].text,
            "Sound isn't assigned to a dynamic channel. Try calling some SoundManagerFunctions");
}

TEST_F(SoundComponentsTest, AZoneOfNoWidthIsReported) {
  MakePlayer({600, 0});
  DynamicSound* zone = MakeEmitter("wind");
  // With radius 0 both ends of the line have the same x, so there is no slope to interpolate
  // along.
  zone->SetRadius(0);
  Frame();
  EXPECT_TRUE(m_boxes.Saw("lerping a vertical line"));
}

TEST_F(SoundComponentsTest, ACloneDrivesTheSameGroup) {
  MakePlayer({256, 0});
  DynamicSound* zone = MakeEmitter("wind");
  Frame();
  // Cloned after a frame, so the copy comes from a component already at work, and before m_Rvolume
  // changes, so it keeps a right volume of 1. Its player is at (512 - 256) / 1024 = 0.25 of the
  // line, which squares to 0.0625. The original would have given 0.
  auto* copy = static_cast<DynamicSound*>(zone->Clone());
  GameObject* other = MakeObject("other emitter", {512, 0});
  other->AddComponent(copy);
  other->Initialize();
  zone->m_Rvolume = 0;  // the original now wants silence...
  m_factory->DestroyObject(m_factory->FindObject("emitter"));
  Frame();
  Frame();
  // ...but only the copy drives the group now: the player is 256 left of it.
  EXPECT_NEAR(GroupVolume("wind"), 0.0625f, 1e-4f);
}

TEST_F(SoundComponentsTest, BackgroundMusicAsksForItsTrack) {
  GameObject* silent = MakeObject("silent", {});
  silent->AddComponent(BlockNew<BackgroundMusic>());
  silent->Initialize();
  Frame();
  EXPECT_FLOAT_EQ(m_soundManager->GetMusicVolume(), 1.0f) << "an empty name asks for nothing";

  GameObject* playing = MakeObject("playing", {});
  auto* music = BlockNew<BackgroundMusic>();
  music->m_musicName = "music";
  playing->AddComponent(music);
  playing->Initialize();
  // The fade out takes 2 seconds, about 125 steps of 0.016, so 130 frames end just inside the fade
  // in, where the volume is still close to 0. The 200 frames after that reach 5.28 seconds, past
  // the whole 5 second cross-fade.
  for (int i = 0; i < 130; ++i) Frame();
  EXPECT_LT(m_soundManager->GetMusicVolume(), 0.01f);
  for (int i = 0; i < 200; ++i) Frame();
  EXPECT_NEAR(m_soundManager->GetMusicVolume(), BackgroundMusic::kMusicVolume, 0.001f);
  EXPECT_NEAR(Render(0.1f).Rms(-1, 2048), BackgroundMusic::kMusicVolume * m_dry, 0.01f * m_dry);
}

class PlaySoundWhenVisibleTest : public SoundComponentsTest {
 protected:
  void SetUp() override {
    SoundComponentsTest::SetUp();
    m_graphics = std::make_unique<Graphics>();
    MakePlayer({0, 0});
  }
  void TearDown() override {
    // The engine goes first, so that its objects and components are destroyed while the Graphics
    // object still exists. The base TearDown() then runs with an empty m_engine.
    m_engine.reset();
    m_graphics.reset();
    SoundComponentsTest::TearDown();
  }

  PlaySoundWhenVisible* MakeVisible(const std::string& name, const Vec2& position) {
    // m_object holds only the latest object, so a second call makes DestroyObject(m_object) act on
    // the second one.
    m_object = MakeObject("altar", position);
    auto* visible = BlockNew<PlaySoundWhenVisible>();
    visible->m_name = name;
    m_object->AddComponent(visible);
    m_object->Initialize();
    return visible;
  }

  std::unique_ptr<Graphics> m_graphics;
  GameObject* m_object = nullptr;
};

// The graphics system here has no screen: the view is the camera's position give or take
// the margin alone.
TEST_F(PlaySoundWhenVisibleTest, FadesInWhileInViewAndOutWhileNot) {
  PlaySoundWhenVisible* visible = MakeVisible("hum", {100, 0});
  Frame();
  ASSERT_FALSE(visible->GetChannel().IsNull());
  // The volume grows by 0.01 a frame, so a full fade takes 100 frames. The 110 frames run in all
  // show that it then stays at 1.
  for (int frame = 2; frame <= 30; ++frame) {
    Frame();
    EXPECT_NEAR(visible->GetChannel().GetVolume(), 0.01f * frame, 1e-4f) << frame;
  }
  for (int frame = 31; frame <= 110; ++frame) Frame();
  EXPECT_FLOAT_EQ(visible->GetChannel().GetVolume(), 1.0f) << "no further than its start";
  EXPECT_NEAR(Render(0.1f).Rms(-1, 2048), m_dry, 0.01f * m_dry);

  // A distance of exactly the margin already counts as out of view: ten frames take the volume
  // from 1 to 0.9.
  m_graphics->m_camera.MoveTo(100 - PlaySoundWhenVisible::kViewMargin, 0);  // on the edge
  for (int frame = 1; frame <= 10; ++frame) Frame();
  EXPECT_NEAR(visible->GetChannel().GetVolume(), 0.9f, 1e-4f);
  m_graphics->m_camera.MoveTo(100, 0);
  // The object is back in view here, so only the disabling can cause the fade. From 0.9 it needs
  // 90 frames, and the last five show that it stops at 0. The channel goes on playing silently.
  visible->SetEnabled(false);
  for (int frame = 1; frame <= 95; ++frame) Frame();
  EXPECT_FLOAT_EQ(visible->GetChannel().GetVolume(), 0.0f);
  EXPECT_LT(Render(0.1f).Rms(-1, 2048), 1e-4f);
  EXPECT_TRUE(visible->GetChannel().IsPlaying());
}

TEST_F(PlaySoundWhenVisibleTest, PlaysOnceAndStopsWhenDestroyed) {
  PlaySoundWhenVisible* once = MakeVisible("chime", {0, 0});
  // The chime lasts 0.5 seconds and 60 steps of 0.016 come to 0.96, so it has ended while its
  // object was in view throughout.
  for (int frame = 0; frame < 60; ++frame) Frame();
  EXPECT_FALSE(once->GetChannel().IsPlaying()) << "a one-shot ends and is not restarted";

  PlaySoundWhenVisible* looping = MakeVisible("hum", {0, 0});
  Frame();
  // A copy of the handle, because the component it came from is gone by the time the channel is
  // asked again.
  SoundChannel channel = looping->GetChannel();
  ASSERT_TRUE(channel.IsPlaying());
  m_factory->DestroyObject(m_object);
  Frame();
  EXPECT_FALSE(channel.IsPlaying());
}

}  // namespace
}  // namespace Tenvik::Testing
