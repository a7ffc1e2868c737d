/*
 * Checks what the input system sends to a gamepad's two motors, using a virtual pad that records
 * their strengths and the number of rumble commands. The pad is created before the input system or
 * the engine in each test that uses one, so it is there for the first command and can still be
 * read after the last.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "input/Input.h"
#include "platform/VirtualGamepad.h"

namespace Tenvik {
namespace {

TEST(Rumble, WithoutAPadNothingHappens) {
  Input input;
  input.SetVibration(40000, 2, 0);
  input.StopVibration();
  EXPECT_FALSE(input.IsPadConnected(0));
}

// strength and motor are passed to SetVibration; low and high are what the pad must then report.
struct MotorCase {
  int strength;
  int motor;
  int low;
  int high;
};

void PrintTo(const MotorCase& c, std::ostream* os) {
  *os << "strength " << c.strength << " motor " << c.motor;
}

class RumbleMotors : public ::testing::TestWithParam<MotorCase> {};

TEST_P(RumbleMotors, DriveTheNamedMotorAndStopTheOther) {
  const MotorCase& c = GetParam();
  Platform::VirtualGamepad pad;
  ASSERT_TRUE(pad.IsAttached());
  Input input;
  input.SetVibration(12345, 2, 0);  // a different state first, so the next one is sent
  input.SetVibration(c.strength, c.motor, 0);
  EXPECT_EQ(pad.LowMotor(), c.low);
  EXPECT_EQ(pad.HighMotor(), c.high);
}

// Motor 0 is the low one and 1 the high one; other values, here 2 and -7, drive both. Strength is
// clamped to 0 to 65535, so 70000 becomes 65535 and -5 becomes 0.
INSTANTIATE_TEST_SUITE_P(Cases, RumbleMotors,
                         ::testing::Values(MotorCase{30000, 0, 30000, 0},
                                           MotorCase{30000, 1, 0, 30000},
                                           MotorCase{30000, 2, 30000, 30000},
                                           MotorCase{30000, -7, 30000, 30000},
                                           MotorCase{70000, 2, 65535, 65535},
                                           MotorCase{-5, 0, 0, 0}));

TEST(Rumble, OnlyPadZeroIsDriven) {
  Platform::VirtualGamepad pad;
  Input input;
  input.SetVibration(20000, 2, 1);
  EXPECT_EQ(pad.RumbleCount(), 0);
  input.SetVibration(20000, 2, 0);
  EXPECT_EQ(pad.RumbleCount(), 1);
}

TEST(Rumble, PausingTheEngineStopsBothMotorsOnce) {
  Platform::VirtualGamepad pad;
  Engine engine;
  auto* input = new Input();
  engine.AddSystem(input);
  input->SetVibration(30000, 2, 0);
  ASSERT_EQ(pad.LowMotor(), 30000);
  // Counted after the first vibration, so the pause must add exactly one command, which stops both
  // motors together.
  const int sent = pad.RumbleCount();
  engine.SetPaused(true);
  EXPECT_EQ(pad.LowMotor(), 0);
  EXPECT_EQ(pad.HighMotor(), 0);
  EXPECT_EQ(pad.RumbleCount(), sent + 1);
  engine.SetPaused(false);
  EXPECT_EQ(pad.RumbleCount(), sent + 1);  // unpausing leaves the motors alone
}

TEST(Rumble, TheSystemStopsTheMotorsWhenItGoes) {
  Platform::VirtualGamepad pad;
  {
    // The inner scope destroys the input system while the pad is still attached, so the stop sent
    // by its destructor can be observed.
    Input input;
    input.SetVibration(25000, 0, 0);
    ASSERT_EQ(pad.LowMotor(), 25000);
  }
  EXPECT_EQ(pad.LowMotor(), 0);
  EXPECT_EQ(pad.HighMotor(), 0);
  EXPECT_EQ(g_input, nullptr);
}

}  // namespace
}  // namespace Tenvik
