/*
 * Checks how a group of key codes answers held, pressed and released from the input's samples. The
 * helpers feed a change into Input and then update it once, so each call stands for one frame.
 * Groups may mix keyboard and mouse codes.
 */
#include "game/KeyGroup.h"

#include <gtest/gtest.h>

#include "input/Input.h"
#include "tests/support/TestEnvironment.h"

namespace Tenvik {
namespace {

constexpr int kA = 30, kLeftArrow = 203, kLeftMouse = 238, kRightMouse = 239;

class KeyGroupTest : public ::testing::Test {
 protected:
  // One frame's sample after the given change.
  void Key(int key, bool down) {
    input.OnKey(key, down);
    input.Update(0.016f);
  }
  void Mouse(int button, bool down) {
    input.OnMouseButton(button, down);
    input.Update(0.016f);
  }
  void Frame() { input.Update(0.016f); }

  Testing::MessageBoxRecorder boxes;
  Input input;
};

TEST_F(KeyGroupTest, AnyKeyOfTheGroupHoldsIt) {
  const KeyGroup left{kA, kLeftArrow};
  EXPECT_FALSE(left.IsHeld(input));
  Key(kLeftArrow, true);
  EXPECT_TRUE(left.IsHeld(input));
  EXPECT_TRUE(left.IsPressed(input));
  Key(kA, true);
  EXPECT_TRUE(left.IsHeld(input));
  // A fresh press of any member counts, even though the arrow key was already holding the group.
  EXPECT_TRUE(left.IsPressed(input));  // A went down this frame
  Frame();
  EXPECT_FALSE(left.IsPressed(input));
  Key(kLeftArrow, false);
  EXPECT_TRUE(left.IsHeld(input));
  // Likewise a release of one member is reported while A still holds the group, so held and
  // released can both be true.
  EXPECT_TRUE(left.IsReleased(input));
  Key(kA, false);
  EXPECT_FALSE(left.IsHeld(input));
}

TEST_F(KeyGroupTest, MouseCodesReadTheMouseButtonsNotTheKeyboard) {
  const KeyGroup gather{kRightMouse}, throwing{kLeftMouse};
  // Input numbers its buttons from 0, while groups use codes: button 0 answers to 238 and button 1
  // to 239.
  Mouse(1, true);  // the right button
  EXPECT_TRUE(gather.IsHeld(input));
  EXPECT_TRUE(gather.IsPressed(input));
  EXPECT_FALSE(throwing.IsHeld(input));
  // A keyboard slot with the same number as a mouse code holds nothing.
  Key(kLeftMouse, true);
  EXPECT_FALSE(throwing.IsHeld(input));
  Mouse(0, true);
  EXPECT_TRUE(throwing.IsHeld(input));
  Mouse(1, false);
  EXPECT_TRUE(gather.IsReleased(input));
  EXPECT_FALSE(gather.IsHeld(input));
}

TEST_F(KeyGroupTest, EmptySlotsAreSkipped) {
  // Code 0 is an empty slot, not the key numbered 0.
  const KeyGroup jump{17, 0, 200};
  Key(0, true);
  EXPECT_FALSE(jump.IsHeld(input));
  EXPECT_FALSE(jump.IsPressed(input));
  Key(200, true);
  EXPECT_TRUE(jump.IsHeld(input));
  // The empty slot keeps its place in the middle; it is skipped when read, not removed.
  EXPECT_EQ(jump.GetCodes()[1], 0);
}

TEST_F(KeyGroupTest, ACodeTheInputCannotReportIsLeftOutWithOneWarning) {
  Testing::WarningRecorder warnings;
  const KeyGroup group{kA, 300, kLeftMouse};
  ASSERT_EQ(warnings.Warnings().size(), 1u);
  EXPECT_TRUE(warnings.SawContaining("300"));
  // Unlike an empty slot, the rejected code is squeezed out: {30, 300, 238} becomes {30, 238, 0}.
  EXPECT_EQ(group.GetCodes()[0], kA);
  EXPECT_EQ(group.GetCodes()[1], kLeftMouse);
  EXPECT_EQ(group.GetCodes()[2], 0);
  Mouse(0, true);
  EXPECT_TRUE(group.IsHeld(input));
}

}  // namespace
}  // namespace Tenvik
