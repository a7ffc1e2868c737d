#include <gtest/gtest.h>

#include <cmath>

#include "audio/Sound.h"
#include "objects/ComponentOwner.h"
#include "objects/Transform.h"
#include "physics/PhysicsBody.h"
#include "tests/audio/AudioFixture.h"

namespace Tenvik::Testing {
namespace {

// 3-D sounds heard by the listener, which stays at the world origin looking into the screen.
class SpatialTest : public AudioFixture {
 protected:
  void SetUp() override {
    AudioFixture::SetUp();
    m_soundSystem->Update(0);  // places the listener
    m_sound = m_soundSystem->GetSound(SoundsPath(WriteTone("hum.wav", 2.0f)), true, true);
    m_group = m_soundSystem->CreateChannelGroup("");
    Library().AddGroup(m_soundSystem->GetMaster(), m_group);
  }

  // Left and right levels of the sound at a world position.
  std::pair<float, float> LevelsAt(const Vec2& world) {
    AudioChannel channel;
    Library().PlaySound(m_sound, false, channel);
    Library().SetChannelGroup(channel, m_group);
    Library().OverrideGroup3DAttributes(m_group, m_soundSystem->ToAudioPosition(world), {});
    Rendered out = Render(0.1f);
    Library().StopChannel(channel);
    return {out.Rms(0, 1024), out.Rms(1, 1024)};
  }

  static float Both(const std::pair<float, float>& levels) {
    return std::sqrt(levels.first * levels.first + levels.second * levels.second);
  }

  AudioSound m_sound;
  AudioChannelGroup m_group;
};

struct DistanceCase {
  const char* what;
  Vec2 direction;
  float distance;  // world units
  float gain;      // relative to a quarter of a metre away, inside the minimum distance
};

class DistanceTest : public SpatialTest, public ::testing::WithParamInterface<DistanceCase> {};

// Inverse distance from half a metre on: 64 world units are a metre.
TEST_P(DistanceTest, GainFallsWithTheDistanceFromTheOrigin) {
  const DistanceCase& c = GetParam();
  const float near = Both(LevelsAt(c.direction * 16));
  ASSERT_GT(near, 0.1f);
  EXPECT_NEAR(Both(LevelsAt(c.direction * c.distance)) / near, c.gain, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Distances, DistanceTest,
                         ::testing::Values(DistanceCase{"half a metre", {1, 0}, 32, 1.0f},
                                           DistanceCase{"one metre", {1, 0}, 64, 0.5f},
                                           DistanceCase{"ten metres", {1, 0}, 640, 0.05f},
                                           DistanceCase{"one metre left", {-1, 0}, 64, 0.5f},
                                           DistanceCase{"ten metres up", {0, 1}, 640, 0.05f},
                                           DistanceCase{
                                               "beyond the maximum", {1, 0}, 64 * 8000, 0.0001f}),
                         CaseName<DistanceCase>);

TEST_F(SpatialTest, ASoundToTheRightIsHeardOnTheRight) {
  auto [left, right] = LevelsAt({64, 0});
  EXPECT_GT(right, 4 * left);
  auto [leftOfLeft, rightOfLeft] = LevelsAt({-64, 0});
  EXPECT_GT(leftOfLeft, 4 * rightOfLeft);
}

TEST_F(SpatialTest, TwoDimensionalSoundsIgnoreDistanceAndSide) {
  AudioSound flat = m_soundSystem->GetSound(SoundsPath(WriteTone("flat.wav", 1.0f)), false, false);
  AudioChannel channel;
  Library().PlaySound(flat, false, channel);
  Library().SetChannelGroup(channel, m_group);
  const float centred = Render(0.05f).Rms(-1, 1024);
  Library().OverrideGroup3DAttributes(m_group, m_soundSystem->ToAudioPosition({640, 0}), {});
  Rendered moved = Render(0.05f);
  EXPECT_NEAR(moved.Rms(-1, 1024), centred, 0.01f * centred);
  EXPECT_NEAR(moved.Rms(0, 1024), moved.Rms(1, 1024), 0.01f * centred);
}

// The first request of a file decides its flags: asked again as 2-D one-shot, it stays 3-D
// and looping.
TEST_F(SpatialTest, AFileRequestedTwiceIsOneSoundWithTheFirstFlags) {
  AudioSound again = m_soundSystem->GetSound(SoundsPath("hum.wav"), false, false);
  EXPECT_EQ(again, m_sound);
  auto [left, right] = LevelsAt({640, 0});
  EXPECT_GT(right, 4 * left) << "still positional";
  AudioChannel channel;
  Library().PlaySound(again, false, channel);
  Render(2.5f);
  bool playing = false;
  Library().IsChannelPlaying(channel, playing);
  EXPECT_TRUE(playing) << "still looping";
}

// A Sound component's group follows its owner's body every update.
TEST_F(SpatialTest, TheSoundComponentFollowsItsOwnersBody) {
  ComponentOwner owner;
  Transform transform;
  PhysicsBody body;
  Sound sound;
  owner.AddComponent(&transform);
  owner.AddComponent(&body);
  owner.AddComponent(&sound);
  ASSERT_TRUE(body.Initialize());
  ASSERT_TRUE(sound.Initialize());
  const float near = Both(LevelsAt({16, 0}));
  transform.pos = {640, 0};  // ten metres to the right of the listener
  sound.Play(m_sound);
  sound.Update(0.016f);
  Rendered out = Render(0.1f);
  EXPECT_NEAR(std::hypot(out.Rms(0, 1024), out.Rms(1, 1024)) / near, 0.05f, 0.01f);
  EXPECT_GT(out.Rms(1, 1024), 4 * out.Rms(0, 1024));
  // Sounds started later are moved too, at the next update.
  transform.pos = {-64, 0};
  sound.Update(0.016f);
  Rendered moved = Render(0.1f);
  EXPECT_GT(moved.Rms(0, 2048), 4 * moved.Rms(1, 2048)) << "now on the left";
  owner.m_components.clear();
}

}  // namespace
}  // namespace Tenvik::Testing
