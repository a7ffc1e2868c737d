/*
 * Runs the command-line parser on lists of words and checks the filled options, the success flag
 * and the message. All tests go through one helper, which puts a program name in front of the
 * words and builds an argument array from them. Accepted lines are checked field by field, while
 * rejected ones must return false and leave a message that contains the usage text. A
 * parameterised suite also pins the exact first line of the message for mistakes that call for a
 * specific explanation.
 */
#include "engine/LaunchOptions.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/TestEnvironment.h"

namespace Tenvik {
namespace {

// Takes the words by value, since it inserts into the list and hands out writable pointers to the
// strings. The help flag is received but dropped, so a caller sees just the success flag, the
// options and the message.
bool Parse(std::vector<std::string> words, LaunchOptions& options, std::string& message) {
  words.insert(words.begin(), "morvane");
  std::vector<char*> argv;
  // The pointers are gathered after the insert, because growing the vector may move the strings
  // and leave older pointers dangling. The loop variable is a reference so that the pointers reach
  // the vector's own strings and not a copy.
  for (std::string& word : words) argv.push_back(word.data());
  // The array ends in a null pointer, as it does for main, but the count leaves it out: "--frames
  // 120" gives a count of 3 and four pointers.
  argv.push_back(nullptr);
  bool help = false;
  return ParseLaunchOptions(static_cast<int>(words.size()), argv.data(), options, message, help);
}

TEST(LaunchOptions, NoOptionsLeaveThePlayersDefaults) {
  LaunchOptions options;
  std::string message;
  ASSERT_TRUE(Parse({}, options, message));
  EXPECT_EQ(options.frames, -1);
  EXPECT_FALSE(options.fixedStep);
  EXPECT_FALSE(options.headless);
  EXPECT_TRUE(options.screenshots.empty());
  EXPECT_TRUE(options.trace.names.empty());
  EXPECT_EQ(options.muteAtFrame, -1);
  EXPECT_FALSE(options.drawOnlyScreenshots);
}

// One command line carries all these options together, which also shows that none swallows its
// neighbour. --screenshot appears twice, once with its value as the next word and once after an
// equals sign, and both are kept in the order given.
TEST(LaunchOptions, ReadsEveryDeveloperOption) {
  LaunchOptions options;
  std::string message;
  ASSERT_TRUE(Parse({"--frames", "120", "--fixed-step", "--headless", "--screenshot",
                     "10:/tmp/a.png", "--screenshot=20:b.png", "--input", "moves.txt",
                     "--scene", "07_Crabs", "--mute-at", "300", "--trace", "player,shark:/tmp/run:2.txt",
                     "--draw-only-screenshots"},
                    options, message));
  EXPECT_EQ(options.frames, 120);
  EXPECT_TRUE(options.fixedStep);
  EXPECT_TRUE(options.headless);
  // Must stop the test on a mismatch, as the next lines index into the vector.
  ASSERT_EQ(options.screenshots.size(), 2u);
  EXPECT_EQ(options.screenshots[0].frame, 10);
  EXPECT_EQ(options.screenshots[0].path, "/tmp/a.png");
  EXPECT_EQ(options.screenshots[1].path, "b.png");
  EXPECT_EQ(options.inputFile, "moves.txt");
  EXPECT_EQ(options.startScene, "07_Crabs");
  EXPECT_EQ(options.muteAtFrame, 300);
  EXPECT_EQ(options.trace.names, (std::vector<std::string>{"player", "shark"}));
  // The trace value is split at its first colon, so "player,shark:/tmp/run:2.txt" gives two names
  // and a path that keeps its own colon.
  EXPECT_EQ(options.trace.path, "/tmp/run:2.txt");
  EXPECT_TRUE(options.drawOnlyScreenshots);
}

TEST(LaunchOptions, RejectsBadValuesWithAMessage) {
  // The first list spells out its type because the element type of the outer braces is deduced
  // from it; the bare lists after it then convert.
  for (std::vector<std::string> words :
       {std::vector<std::string>{"--frames", "ten"}, {"--frames", "-3"}, {"--screenshot", "5"},
        {"--screenshot", "x:y.png"}, {"--mute-at", "soon"}, {"--trace", "player"},
        {"--trace", ":trace.txt"}, {"--trace", "player,:trace.txt"}, {"--trace", "player:"}, {"--bogus"},
        {"stray"}}) {
    LaunchOptions options;
    std::string message;
    EXPECT_FALSE(Parse(words, options, message)) << words[0];
    EXPECT_NE(message.find("usage: morvane"), std::string::npos);
  }
}

// A command line that must be refused, paired with the exact text it must be answered with.
struct ExplainedError {
  const char* what;
  std::vector<std::string> words;
  std::string explanation;  // the first line of the message
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// struct. Without it a failing case would be printed as raw bytes.
void PrintTo(const ExplainedError& c, std::ostream* out) { *out << c.what; }


class LaunchOptionErrors : public ::testing::TestWithParam<ExplainedError> {};

TEST_P(LaunchOptionErrors, NameTheOptionAndWhatItNeeds) {
  LaunchOptions options;
  std::string message;
  EXPECT_FALSE(Parse(GetParam().words, options, message));
  // Compares up to the first line break, or the whole message if there is none. No explanation
  // contains the usage text, so the next check proves that it follows on a later line.
  EXPECT_EQ(message.substr(0, message.find('\n')), GetParam().explanation);
  EXPECT_NE(message.find("usage: morvane"), std::string::npos);
}

// "--frames --headless" must be reported as a missing value, not as a bad number. The screenshot
// and frame limit cases come in both orders: with "--screenshot 50:late.png --frames 5" the limit
// is known only after the screenshot was read, so the comparison has to wait until the end of the
// line.
INSTANTIATE_TEST_SUITE_P(
    Cases, LaunchOptionErrors,
    ::testing::Values(
        ExplainedError{"frames last", {"--headless", "--frames"},
                       "--frames needs a value: a number of frames, such as --frames 120"},
        ExplainedError{"frames before another option", {"--frames", "--headless"},
                       "--frames needs a value: a number of frames, such as --frames 120"},
        ExplainedError{"screenshot last", {"--screenshot"},
                       "--screenshot needs a value: FRAME:PATH, the frame to capture and the "
                       "PNG file to write, such as --screenshot 60:shot.png"},
        ExplainedError{"input last", {"--input"},
                       "--input needs a value: the file of scripted events to replay, such as "
                       "--input moves.txt"},
        ExplainedError{"scene last", {"--scene"},
                       "--scene needs a value: the name of the scene to start at, such as "
                       "--scene 01_Above"},
        ExplainedError{"screenshot past the last frame",
                       {"--frames", "30", "--screenshot", "31:late.png"},
                       "--screenshot 31:late.png: frame 31 comes after the last frame the run "
                       "draws (--frames 30)"},
        ExplainedError{"screenshot past the last frame given later",
                       {"--screenshot", "50:late.png", "--frames", "5"},
                       "--screenshot 50:late.png: frame 50 comes after the last frame the run "
                       "draws (--frames 5)"},
        ExplainedError{"screenshot of frame zero", {"--screenshot", "0:none.png"},
                       "--screenshot 0:none.png: frames are numbered from 1, so frame 0 is "
                       "never drawn"}),
    Testing::CaseName<ExplainedError>);

// The edge of the check above: frame 30 of 30 is still drawn because counting starts at 1. Without
// --frames the field holds -1, which must not be taken for a limit, or frame 500 would be refused.
TEST(LaunchOptions, AScreenshotOfTheLastFrameOrOfARunWithoutAnEndIsFine) {
  for (std::vector<std::string> words :
       {std::vector<std::string>{"--frames", "30", "--screenshot", "30:last.png"},
        {"--screenshot", "500:any.png"}}) {
    LaunchOptions options;
    std::string message;
    EXPECT_TRUE(Parse(words, options, message)) << message;
  }
}

}  // namespace
}  // namespace Tenvik
