/*
 * Checks how the input system turns window events into per-frame answers for keys, mouse buttons,
 * the cursor and pads. Most tests load a script, run frames through the fixture and compare the
 * samples; focus changes are pushed straight into the event queue, and the range test calls the
 * input handlers directly. Events change nothing a test can read until Update samples them, so
 * each frame must queue, pump and update in that order. The fixture's frame counter decides which
 * script lines are due.
 */
#include "input/Input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/EventQueue.h"
#include "platform/ScriptedInput.h"
#include "platform/SystemCursor.h"
#include "platform/Window.h"
#include "tests/support/TestEnvironment.h"

namespace Tenvik {
namespace {

// Engine key codes, not SDL scancodes. Scripts name the keys as SDL does, and KeyCodesTest checks
// the same pairs, such as Return and 28.
constexpr int kKeyD = 32;
constexpr int kKeySpace = 57;
constexpr int kKeyEscape = 1;
constexpr int kKeyEnter = 28;

// A hidden window and the input system listening to it. Events go through SDL's real queue:
// scripted lines are queued, the window pumps them, the input system samples them.
struct KeySample {
  // The three answers for one key after one update: triggered marks the sample where down turns
  // true, released the one where it turns false.
  bool down, triggered, released;
};

// The member pointer chooses the flag to count, so a test can require exactly one triggered sample
// wherever it falls.
int Count(const std::vector<KeySample>& samples, bool KeySample::*field) {
  int n = 0;
  for (const auto& s : samples) n += s.*field ? 1 : 0;
  return n;
}

class InputTest : public ::testing::Test {
 protected:
  // The constructor body runs once all members exist, so events queued by opening the window are
  // pumped before a test's first frame.
  InputTest() : window("Morvane", 320, 180, false) { window.PumpMessages(); }

  void Script(const std::string& text) {
    std::string error;
    ASSERT_TRUE(script.Parse(text, "test.input", error)) << error;
  }

  // One frame as the main loop runs it: queue, pump, then the input system's update.
  void RunFrame() {
    // Counts before queueing, so the first call is frame 1, the lowest frame a script line may
    // name.
    ++frame;
    script.QueueEventsUpTo(frame);
    window.PumpMessages();
    input.Update(0.016f);
  }

  // Carries on from the current frame: samples[0] is the next frame run, which is frame 1 only if
  // none has run before.
  std::vector<KeySample> SampleKey(int key, int frames) {
    std::vector<KeySample> samples;
    for (int i = 0; i < frames; ++i) {
      RunFrame();
      samples.push_back({input.IsKeyDown(key), input.IsKeyTriggered(key), input.IsKeyReleased(key)});
    }
    return samples;
  }

  // Declared before input, so the window exists when the input system is built and is destroyed
  // after it. InputStartUp covers the opposite order, with a call to Initialize.
  Platform::Window window;
  Input input;
  Platform::ScriptedInput script;
  // The last frame run. Tests that load a second script set it back to 0 when that script's frame
  // numbers should count afresh.
  long long frame = 0;
};

// The fixture never calls Initialize, so it is the constructor that sets g_input.
TEST_F(InputTest, IsPublishedAndNamedInput) {
  EXPECT_EQ(g_input, &input);
  EXPECT_EQ(input.GetName(), "Input");
}

TEST(InputType, IsReflectedUnderItsShortNameWithItsSize) {
  MetaType* meta = FindType("Input");
  ASSERT_NE(meta, nullptr);
  EXPECT_EQ(meta, MetaTypeOf<Input>());
  EXPECT_EQ(meta->GetSize(), sizeof(Input));
  EXPECT_EQ(meta->GetCreator(), nullptr);  // a system, never made from a file
}

TEST_F(InputTest, AHeldKeyIsPressedOnceAndReleasedOnce) {
  Script("2 key_down D\n5 key_up D\n");
  auto samples = SampleKey(kKeyD, 7);
  // frame:                 1      2     3     4     5      6      7
  const bool down[] = {false, true, true, true, false, false, false};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(samples[i].down, down[i]) << "frame " << i + 1;
  EXPECT_TRUE(samples[1].triggered);
  EXPECT_EQ(Count(samples, &KeySample::triggered), 1);
  EXPECT_TRUE(samples[4].released);
  EXPECT_EQ(Count(samples, &KeySample::released), 1);
}

// Both events arrive before the single Update of frame 2. Only the state at the sample counts, and
// by then the key is up again.
TEST_F(InputTest, AKeyPressedAndReleasedBetweenTwoSamplesIsNeverSeen) {
  Script("2 key_down Space\n2 key_up Space\n");
  auto samples = SampleKey(kKeySpace, 4);
  EXPECT_EQ(Count(samples, &KeySample::down), 0);
  EXPECT_EQ(Count(samples, &KeySample::triggered), 0);
  EXPECT_EQ(Count(samples, &KeySample::released), 0);
}

TEST_F(InputTest, WithoutFocusTheLastKeysStayDownUntilSamplingResumes) {
  Script("1 key_down Escape\n");
  RunFrame();
  RunFrame();
  ASSERT_TRUE(input.IsKeyDown(kKeyEscape));

  // This event enters the queue now, while the key_up line is queued by the next RunFrame, so the
  // focus loss is handled before the release. The line names frame 1, already past, and is
  // therefore due at once.
  Platform::PushFocusEvent(false);
  Script("1 key_up Escape\n");  // the desktop releases the keys when focus goes
  auto whileAway = SampleKey(kKeyEscape, 3);
  EXPECT_TRUE(input.IsSuspended());
  // The key_up has been pumped, yet the key still reads as down, because no new sample is taken
  // while suspended.
  EXPECT_EQ(Count(whileAway, &KeySample::down), 3);
  EXPECT_EQ(Count(whileAway, &KeySample::triggered), 0);
  EXPECT_EQ(Count(whileAway, &KeySample::released), 0);

  Platform::PushFocusEvent(true);
  auto back = SampleKey(kKeyEscape, 2);
  EXPECT_FALSE(input.IsSuspended());
  // The first sample after focus returns finds the key up and reports the release then, once,
  // however long the window was away.
  EXPECT_TRUE(back[0].released);
  EXPECT_FALSE(back[0].down);
  EXPECT_FALSE(back[1].released);
}

TEST_F(InputTest, WhatWentDownInTheLastSampleBeforeFocusWentGoesDownOnlyOnce) {
  Script("1 key_down Return\n1 mouse_down left\n1 mouse_move 100 80\n");
  RunFrame();
  ASSERT_TRUE(input.IsKeyTriggered(kKeyEnter));
  ASSERT_TRUE(input.IsMouseTriggered(Input::kMouseCodeBase));
  ASSERT_EQ(input.GetMouseState().x, 100);

  Platform::PushFocusEvent(false);
  // Frame 1 ended with triggered set and a movement of 100, 80. If suspension merely kept that
  // sample, both would repeat every frame; the held state must stay while triggered and the
  // movement are cleared.
  auto whileAway = SampleKey(kKeyEnter, 3);
  EXPECT_TRUE(input.IsSuspended());
  EXPECT_EQ(Count(whileAway, &KeySample::down), 3);
  EXPECT_EQ(Count(whileAway, &KeySample::triggered), 0);
  EXPECT_EQ(Count(whileAway, &KeySample::released), 0);
  EXPECT_TRUE(input.IsMouseDown(Input::kMouseCodeBase));
  EXPECT_FALSE(input.IsMouseTriggered(Input::kMouseCodeBase));
  EXPECT_EQ(input.GetMouseState().x, 0);  // no movement while away
  EXPECT_EQ(input.GetMouseState().y, 0);
}

TEST_F(InputTest, MouseCodesAre238PlusTheButton) {
  struct Case {
    const char* name;
    int button;
  };
  const Case cases[] = {{"left", 0}, {"right", 1}, {"middle", 2}};
  for (const Case& c : cases) {
    script = Platform::ScriptedInput();
    frame = 0;
    Script(std::string("1 mouse_down ") + c.name + "\n2 mouse_up " + c.name + "\n");
    RunFrame();
    EXPECT_TRUE(input.IsMouseTriggered(Input::kMouseCodeBase + c.button)) << c.name;
    // A button may be given with the base or without it: 238 + 1 = 239 and plain 1 both mean the
    // right button.
    EXPECT_TRUE(input.IsMouseTriggered(c.button)) << c.name;
    EXPECT_TRUE(input.IsMouseDown(Input::kMouseCodeBase + c.button)) << c.name;
    for (int other = 0; other < 3; ++other) {
      if (other == c.button) continue;
      EXPECT_FALSE(input.IsMouseDown(other)) << c.name;
    }
    RunFrame();
    EXPECT_TRUE(input.IsMouseReleased(Input::kMouseCodeBase + c.button)) << c.name;
    EXPECT_FALSE(input.IsMouseDown(c.button)) << c.name;
  }
}

TEST_F(InputTest, CodesOutsideTheStateAnswerFalse) {
  // Sets everything in range down first, so a bad code that was wrapped into the tables would
  // answer true: 300 masked to eight bits, for instance, is key 44.
  for (int key = 0; key < Input::kKeyCount; ++key) input.OnKey(key, true);
  input.OnKey(300, true);
  input.OnKey(-4, true);
  for (int button = 0; button < Input::kMouseButtonCount; ++button) input.OnMouseButton(button, true);
  input.OnMouseButton(12, true);
  input.Update(0);
  EXPECT_TRUE(input.IsKeyDown(255));
  EXPECT_TRUE(input.IsMouseDown(Input::kMouseCodeBase + 7));
  // 256 is the first code past the key table. For the mouse, the matching limit is base + 8 = 246,
  // as button 7 is the last one.
  for (int key : {256, 300, -1, -238, 1 << 30}) {
    EXPECT_FALSE(input.IsKeyDown(key)) << key;
    EXPECT_FALSE(input.IsKeyTriggered(key)) << key;
    EXPECT_FALSE(input.IsKeyReleased(key)) << key;
  }
  // 250 is button 12; negative codes give negative buttons.
  for (int code : {250, Input::kMouseCodeBase + 8, 237, -1, -5}) {
    EXPECT_FALSE(input.IsMouseDown(code)) << code;
    EXPECT_FALSE(input.IsMouseTriggered(code)) << code;
    EXPECT_FALSE(input.IsMouseReleased(code)) << code;
  }
}

TEST_F(InputTest, TheCursorFollowsMouseMotionInClientPixels) {
  // Two moves fall in frame 1 and the last one sets the cursor. The movement covers both, from (0,
  // 0) to (120, 90), and drops to 0 in frame 2, where nothing moves.
  Script("1 mouse_move 100 80\n1 mouse_move 120 90\n3 mouse_move 5 6\n");
  RunFrame();
  EXPECT_EQ(input.GetCursor().x, 120);
  EXPECT_EQ(input.GetCursor().y, 90);
  EXPECT_EQ(input.GetMouseState().x, 120);  // movement since the previous sample
  EXPECT_EQ(input.GetMouseState().y, 90);
  RunFrame();
  EXPECT_EQ(input.GetCursor().x, 120);
  EXPECT_EQ(input.GetMouseState().x, 0);
  RunFrame();
  EXPECT_EQ(input.GetCursor().x, 5);
  EXPECT_EQ(input.GetCursor().y, 6);
}

TEST_F(InputTest, TheSystemCursorIsHiddenOnlyInsideTheClientArea) {
  input.SetHideCursorInWindow(true);
  // The client area is 320 x 180, so (319, 179) is the last pixel inside and x = 320 the first
  // outside. Each frame crosses the edge, so the cursor has to be switched every time.
  Script("1 mouse_move 160 90\n2 mouse_move -5 90\n3 mouse_move 319 179\n4 mouse_move 320 20\n");
  const bool shown[] = {false, true, false, true};
  for (bool expected : shown) {
    RunFrame();
    EXPECT_EQ(Platform::IsSystemCursorShown(), expected) << "frame " << frame;
  }
  input.SetHideCursorInWindow(false);
  // The same point hid the cursor in frame 1 above; with the option off it must stay visible.
  Script("1 mouse_move 160 90\n");
  frame = 0;
  RunFrame();
  EXPECT_TRUE(Platform::IsSystemCursorShown());
}

// At start-up the systems exist before the window does.
TEST(InputStartUp, ListensToAWindowMadeAfterItOnceInitialised) {
  Input input;
  Platform::Window window("Morvane", 320, 180, false);
  window.PumpMessages();
  ASSERT_TRUE(input.Initialize());
  Platform::ScriptedInput script;
  std::string error;
  ASSERT_TRUE(script.Parse("1 key_down P\n1 mouse_move 50 60\n", "start", error));
  script.QueueEventsUpTo(1);
  window.PumpMessages();
  input.Update(0);
  EXPECT_TRUE(input.IsKeyTriggered(25));
  EXPECT_FALSE(Platform::IsSystemCursorShown());  // hidden over the game window from now on
}

TEST_F(InputTest, PadsAreNeverReadAndReportNothing) {
  EXPECT_FALSE(input.IsPadConnected(0));
  EXPECT_FALSE(input.IsPadConnected(7));
  EXPECT_FALSE(input.IsPadButtonDown(0x1000, 0));
  EXPECT_FALSE(input.IsPadButtonTriggered(0xFFFF, 0));
  EXPECT_EQ(input.GetPadTrigger(Input::kLeftTrigger, 0), 0);
  PadStick stick = input.GetPadStick(0, 0);
  EXPECT_FALSE(stick.active);
  EXPECT_EQ(stick.value, Vec2(0, 0));
  EXPECT_FALSE(input.GetPadStick(5, 0).active);
}

}  // namespace
}  // namespace Tenvik
