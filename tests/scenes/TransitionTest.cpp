/*
 * Checks scene transitions to the exact frame: fade-out, switch request, switch, fade-in, and the
 * return of the plain effect. The fixture loads three small scenes and sets the frame count to
 * zero, so the numbers given to RunTo are absolute frames since the request. Further tests ask for
 * a second switch at different stages, and a parameterised one repeats the timeline with clocks of
 * very different speeds to show that fades advance by a fixed amount per frame.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tests/scenes/SceneFixture.h"

namespace Tenvik::Testing {
namespace {

class TransitionTest : public SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    // Each scene gets one object carrying the scene's name, so a test can tell whose objects are
    // alive.
    for (const char* name : {"01_Above", "02_Falling", "03_TurtleIntro"})
      WriteScene(name, SceneXml("", {ObjectXml(std::string("thing_in_") + name)}));
    AddScenes({"01_Above", "02_Falling", "03_TurtleIntro"});
    ASSERT_TRUE(FramesUntilLoaded());
    ASSERT_EQ(CurrentScene(), "01_Above");
    frame = 0;  // frames of the transition count from the request
  }

  // Runs frames up to and including `last`, counted from the switch request.
  void RunTo(long long last) {
    while (frame < last) Frame();
  }
};

// A fade lasts 1.5 s at 0.016 s a frame: 93 frames reach 1.488 s and 94 reach 1.504 s. The
// fade-in's first step falls in frame 96, so its 94th is frame 189.
TEST_F(TransitionTest, FadeOutTakes94FramesThenTheSwitchAndA94FrameFadeIn) {
  manager->SwitchToScene("02_Falling");
  EXPECT_TRUE(manager->IsTransitioning());
  EXPECT_EQ(manager->GetPostEffect(), "ripple");

  RunTo(93);
  EXPECT_GT(manager->GetSceneOpacity(), 0.0f);
  RunTo(94);
  EXPECT_EQ(manager->GetSceneOpacity(), 0.0f);
  EXPECT_FLOAT_EQ(manager->GetRippleAmplitude(), 0.03f);
  EXPECT_FLOAT_EQ(manager->GetRippleFrequency(), 8.0f);
  EXPECT_FLOAT_EQ(manager->GetRippleSpeed(), 30.0f);
  EXPECT_TRUE(manager->IsTransitioning());
  EXPECT_EQ(CurrentScene(), "01_Above");

  RunTo(95);  // the switch is requested
  EXPECT_FALSE(manager->IsTransitioning());
  EXPECT_EQ(CurrentScene(), "01_Above");

  RunTo(96);  // and happens at the start of the next frame; the fade-in starts with it
  EXPECT_EQ(CurrentScene(), "02_Falling");
  // One step of the fade-in has run: 0.016 / 1.5 is about 0.0107.
  EXPECT_NEAR(manager->GetSceneOpacity(), 0.016f / 1.5f, 1e-5f);

  RunTo(97);  // the new scene's load is taken over
  EXPECT_NE(Find("thing_in_02_Falling"), nullptr);
  EXPECT_EQ(Find("thing_in_01_Above"), nullptr);

  RunTo(188);
  EXPECT_LT(manager->GetSceneOpacity(), 1.0f);
  RunTo(189);
  EXPECT_EQ(manager->GetSceneOpacity(), 1.0f);
  EXPECT_EQ(manager->GetPostEffect(), "ripple");

  RunTo(190);  // the rest values and the plain effect come back after the fade-in
  EXPECT_EQ(manager->GetPostEffect(), "texture");
  EXPECT_FLOAT_EQ(manager->GetRippleAmplitude(), 0.005f);
  EXPECT_FLOAT_EQ(manager->GetRippleFrequency(), 5.0f);
  EXPECT_FLOAT_EQ(manager->GetRippleSpeed(), 30.0f);
  EXPECT_EQ(SavedLevel(), "02_Falling");
}

// The saved level and the scene shown part ways here: the save names the third scene while the
// second is the one that appears.
TEST_F(TransitionTest, ASwitchDuringTheFadeOutIsIgnoredButItsLevelIsSaved) {
  manager->SwitchToScene("02_Falling");
  RunTo(50);
  manager->SwitchToScene("03_TurtleIntro");
  EXPECT_EQ(SavedLevel(), "03_TurtleIntro");

  // Late enough to expose a queued second transition, which would have finished around frame 378.
  RunTo(400);
  EXPECT_EQ(CurrentScene(), "02_Falling");
  EXPECT_FALSE(manager->IsTransitioning());
  EXPECT_EQ(manager->GetSceneOpacity(), 1.0f);
  EXPECT_EQ(manager->GetPostEffect(), "texture");
}

TEST_F(TransitionTest, ASwitchDuringTheFadeInQueuesAWholeSecondTransition) {
  manager->SwitchToScene("02_Falling");
  // Frame 100 lies inside the fade-in, when IsTransitioning is already false again, so the manager
  // accepts a new request.
  RunTo(100);
  ASSERT_FALSE(manager->IsTransitioning());
  manager->SwitchToScene("03_TurtleIntro");
  EXPECT_TRUE(manager->IsTransitioning());

  RunTo(189);  // the first fade-in still runs to its end
  EXPECT_EQ(manager->GetSceneOpacity(), 1.0f);
  RunTo(190);  // then the second fade-out begins
  EXPECT_NEAR(manager->GetSceneOpacity(), 1.0f - 0.016f / 1.5f, 1e-5f);
  // The second fade-out starts in frame 190, so its 94th step is 283. The request follows in 284
  // and the switch in 285, the same spacing as 94, 95 and 96 in the first transition.
  RunTo(283);
  EXPECT_EQ(manager->GetSceneOpacity(), 0.0f);
  RunTo(284);
  EXPECT_EQ(CurrentScene(), "02_Falling");
  RunTo(285);
  EXPECT_EQ(CurrentScene(), "03_TurtleIntro");
  RunTo(500);
  EXPECT_EQ(manager->GetSceneOpacity(), 1.0f);
  EXPECT_FALSE(manager->IsTransitioning());
}

TEST_F(TransitionTest, AnUnregisteredNameFadesOutAndBackInOverTheSameScene) {
  manager->SwitchToScene("99_Nowhere");
  RunTo(300);
  EXPECT_EQ(CurrentScene(), "01_Above");
  EXPECT_NE(Find("thing_in_01_Above"), nullptr);
  EXPECT_EQ(manager->GetSceneOpacity(), 1.0f);
  EXPECT_FALSE(manager->IsTransitioning());
}

// With no fade-out before it, the tween takes its first step in frame 1 and is complete in frame
// 94.
TEST_F(TransitionTest, FadeInTweensTheOpacityFromZeroOver94Frames) {
  manager->FadeIn();
  Frame();
  EXPECT_NEAR(manager->GetSceneOpacity(), 0.016f / 1.5f, 1e-5f);
  RunTo(93);
  EXPECT_LT(manager->GetSceneOpacity(), 1.0f);
  RunTo(94);
  EXPECT_EQ(manager->GetSceneOpacity(), 1.0f);
}

// A clock that moves by a fixed amount each time the engine reads it.
class SteppingClock : public Clock {
 public:
  // Turns seconds into microsecond ticks to match the reported frequency: 0.1 becomes 100000.
  explicit SteppingClock(double step) : m_step(static_cast<std::int64_t>(step * 1e6)) {}
  bool QueryFrequency(std::int64_t& ticksPerSecond) override {
    ticksPerSecond = 1000000;
    return true;
  }
  bool QueryCounter(std::int64_t& ticks) override {
    // Time moves only when it is read, so the run doesn't depend on how fast the machine is.
    m_ticks += m_step;
    ticks = m_ticks;
    return true;
  }

 private:
  std::int64_t m_step;
  std::int64_t m_ticks = 0;
};

class TransitionFrameTimeTest : public TransitionTest,
                                public ::testing::WithParamInterface<double> {
 protected:
  std::unique_ptr<Clock> MakeClock() override {
    return std::make_unique<SteppingClock>(GetParam());
  }
};

TEST_P(TransitionFrameTimeTest, FadesCountFramesNotSeconds) {
  // With a fixed step the clock would have no bearing on the frames, and the test would prove
  // nothing.
  ASSERT_FALSE(engine->IsFixedStep());
  manager->SwitchToScene("02_Falling");
  RunTo(93);
  EXPECT_GT(manager->GetSceneOpacity(), 0.0f);
  RunTo(95);
  EXPECT_EQ(CurrentScene(), "01_Above");
  RunTo(96);
  EXPECT_EQ(CurrentScene(), "02_Falling");
  RunTo(188);
  EXPECT_LT(manager->GetSceneOpacity(), 1.0f);
  RunTo(189);
  EXPECT_EQ(manager->GetSceneOpacity(), 1.0f);
}

// Fades measured in clock time would break at both ends: 94 frames of 0.001 s are only 0.094 s,
// and a single frame of 2 s exceeds the whole 1.5 s.
INSTANTIATE_TEST_SUITE_P(FrameTimes, TransitionFrameTimeTest, ::testing::Values(0.001, 0.1, 2.0));

}  // namespace
}  // namespace Tenvik::Testing
