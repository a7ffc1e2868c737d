/*
 * Checks the parser for input scripts, where each line holds a frame number, an event name and its
 * arguments. Good text becomes a list of events sorted by frame, each with the line it came from.
 * Bad text must be refused as a whole with a message that leads to the fault. Load reads a file
 * and Parse takes text directly; both return false and fill in error on failure. No event is
 * queued here, so no window is needed.
 */
#include "platform/ScriptedInput.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/TestEnvironment.h"

namespace Tenvik {
namespace {

using Kind = Platform::ScriptedInput::Kind;

TEST(ScriptedInput, ReadsEventsInFrameOrderKeepingTheFileOrderWithinAFrame) {
  Testing::TempDir dir;
  // Mixes what the parser must accept: Windows and Unix line ends, a blank line, comments on their
  // own and after an event, extra spaces, a key name with a space in it, and frames out of order.
  const std::string path = dir.Write("walk.input",
                                     "# walk right, then jump\r\n"
                                     "\n"
                                     "3 key_down D   # hold D\r\n"
                                     "  1   mouse_move 10 -20\n"
                                     "3 mouse_down right\n"
                                     "3 key_down Left Shift\n"
                                     "9 key_up d\n"
                                     "12 mouse_up middle\n");
  Platform::ScriptedInput script;
  std::string error;
  ASSERT_TRUE(script.Load(path, error)) << error;
  const auto& events = script.Events();
  ASSERT_EQ(events.size(), 6u);
  EXPECT_EQ(events[0].frame, 1);
  EXPECT_EQ(events[0].kind, Kind::MouseMove);
  EXPECT_EQ(events[0].x, 10);
  EXPECT_EQ(events[0].y, -20);
  EXPECT_EQ(events[0].line, 4);
  // The next three events all belong to frame 3 and must stay in file order: D, the right button,
  // Left Shift. A sort that is not stable could swap them.
  EXPECT_EQ(events[1].kind, Kind::KeyDown);
  EXPECT_EQ(events[2].kind, Kind::MouseDown);
  EXPECT_EQ(events[2].button, 1);
  EXPECT_EQ(events[3].kind, Kind::KeyDown);
  EXPECT_EQ(events[4].kind, Kind::KeyUp);
  EXPECT_EQ(events[4].scancode, events[1].scancode);  // key names ignore case
  EXPECT_EQ(events[5].button, 2);
  // Loading queues nothing, so all six events are still to come.
  EXPECT_FALSE(script.IsFinished());
}

struct BadLine {
  const char* text;
  int line;
  const char* reason;  // a fragment of the message
};

void PrintTo(const BadLine& c, std::ostream* os) { *os << "line " << c.line << ": " << c.reason; }

class ScriptedInputBadLine : public ::testing::TestWithParam<BadLine> {};

TEST_P(ScriptedInputBadLine, IsReportedWithTheFileAndTheLine) {
  const BadLine& c = GetParam();
  Testing::TempDir dir;
  const std::string path = dir.Write("bad.input", c.text);
  Platform::ScriptedInput script;
  std::string error;
  // Gives the script one event beforehand. A failed Load must leave that event and add none, even
  // when good lines come before the bad one, as in the last case with two of them.
  ASSERT_TRUE(script.Parse("1 key_down D\n", "earlier", error));
  EXPECT_FALSE(script.Load(path, error));
  EXPECT_NE(error.find(path), std::string::npos) << error;
  EXPECT_NE(error.find("line " + std::to_string(c.line) + ":"), std::string::npos) << error;
  EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  EXPECT_EQ(script.Events().size(), 1u);  // nothing taken from the bad file
}

// The two extreme mouse_move values fit in a 32-bit int, so they pass as whole numbers and must be
// stopped by the range check instead.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptedInputBadLine,
    ::testing::Values(BadLine{"1 key_down D\n0 key_down D\n", 2, "frames count from 1"},
                      BadLine{"x key_down D\n", 1, "\"x\" is not a frame number"},
                      BadLine{"# fine\n\n-3 key_up D\n", 3, "not a frame number"},
                      BadLine{"5\n", 1, "missing"},
                      BadLine{"5 key_down\n", 1, "needs a key name"},
                      BadLine{"5 key_down Nokey\n", 1, "\"Nokey\" is not a key name"},
                      BadLine{"5 jump\n", 1, "\"jump\" is not an event"},
                      BadLine{"5 mouse_down side\n", 1, "left, right or middle"},
                      BadLine{"5 mouse_up left right\n", 1, "left, right or middle"},
                      BadLine{"5 mouse_move 10\n", 1, "two whole numbers"},
                      BadLine{"5 mouse_move 10 2.5\n", 1, "two whole numbers"},
                      BadLine{"5 mouse_move 2147483647 0\n", 1, "-1000000 to 1000000"},
                      BadLine{"5 mouse_move 0 -2147483648\n", 1, "-1000000 to 1000000"},
                      BadLine{"2 key_down D\n3 key_up D\n4 mouse_move a b\n", 3, "two whole numbers"}));

TEST(ScriptedInput, AFileThatCannotBeReadIsNamed) {
  Testing::TempDir dir;
  Platform::ScriptedInput script;
  std::string error;
  // The directory is new and nothing is written to it, so the path cannot exist.
  const std::string path = dir.Path() + "/missing.input";
  EXPECT_FALSE(script.Load(path, error));
  EXPECT_NE(error.find(path), std::string::npos) << error;
}

}  // namespace
}  // namespace Tenvik
