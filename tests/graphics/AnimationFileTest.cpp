/*
 * Writes small animation files to a temporary folder, reads them back with ReadAnimationFile and
 * compares the resulting set and the warnings. A file is a first word, a name, a rate, a count and
 * that many indices, separated by any whitespace. The return value tells whether there is a usable
 * set, while a warning can come with success as well as failure.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <limits>
#include <string>
#include <vector>

#include "graphics/AnimationSet.h"
#include "tests/support/TestEnvironment.h"

namespace Tenvik {
namespace {

struct AniCase {
  const char* what;
  std::string text;
  bool read;
  std::string name;
  float secondsPerFrame;
  std::vector<int> frames;
  // Independent of read: a count that is too high or a zero rate still yields a set, with a
  // warning.
  bool reported = false;  // a warning names the file
};

class AnimationFile : public ::testing::TestWithParam<AniCase> {};

TEST_P(AnimationFile, ReadsWhatTheFileHolds) {
  const AniCase& c = GetParam();
  Testing::TempDir dir;
  const std::string path = dir.Write("set.ani", c.text);
  AnimationSet set;
  Testing::WarningRecorder warnings;
  ASSERT_EQ(ReadAnimationFile(path, set), c.read) << c.what;
  EXPECT_EQ(warnings.SawContaining(path), c.reported) << c.what;
  // What a failed read leaves in the set is not checked, so the last fields of such cases are only
  // fillers.
  if (!c.read) return;
  EXPECT_EQ(set.name, c.name) << c.what;
  EXPECT_FLOAT_EQ(set.secondsPerFrame, c.secondsPerFrame) << c.what;
  EXPECT_EQ(set.frames, c.frames) << c.what;
}

// The count is an upper bound: 4000000000, too large for a signed 32-bit int, followed by 7 8 9
// gives three frames, while 2 followed by 1 2 3 4 gives {1, 2} without a warning.
INSTANTIATE_TEST_SUITE_P(
    Files, AnimationFile,
    ::testing::Values(
        AniCase{"ordinary", "animation player_walk\n0.06\n10\n0 1 2 3 4 5 6 7 8 9\n", true,
                "player_walk", 0.06f, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        AniCase{"a 10 000-character first word", std::string(10000, 'a') + " walk 0.1 2 4 5",
                true, "walk", 0.1f, {4, 5}},
        AniCase{"a count far above the indices given", "animation big 0.1 4000000000 7 8 9",
                true, "big", 0.1f, {7, 8, 9}, true},
        AniCase{"nothing after the n-th index is read", "animation a 0.2 2 1 2 3 4", true, "a",
                0.2f, {1, 2}},
        AniCase{"no frames", "animation empty 0.1 0", false, "", 0, {}, true},
        AniCase{"frames announced but missing", "animation short 0.1 5", false, "", 0, {}, true},
        AniCase{"no rate", "animation broken fast 3 1 2 3", false, "", 0, {}, true},
        AniCase{"empty file", "", false, "", 0, {}, true},
        AniCase{"a zero rate is read as it is", "animation still 0 3 0 1 2", true, "still", 0.0f,
                {0, 1, 2}, true}),
    Testing::CaseName<AniCase>);

// Shares the suite name with the parameterized tests above; their "Files/" prefix keeps the two
// suites apart.
TEST(AnimationFile, MissingFileGivesNoSet) {
  AnimationSet set;
  Testing::WarningRecorder warnings;
  EXPECT_FALSE(ReadAnimationFile("/nonexistent/folder/none.ani", set));
  EXPECT_TRUE(set.frames.empty());
  EXPECT_TRUE(warnings.Warnings().empty()) << "a missing file is no message";
}

TEST(AnimationFile, ABadFileIsReportedOnceHoweverOftenItIsRead) {
  Testing::TempDir dir;
  const std::string path = dir.Write("bad.ani", "animation broken fast 3 1 2 3");
  Testing::WarningRecorder warnings;
  AnimationSet set;
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(ReadAnimationFile(path, set));
  EXPECT_EQ(warnings.Warnings().size(), 1u);
}

// Reading accepts a zero rate, so Advances has to refuse it. NaN needs its own case because every
// ordered comparison with it is false, and a test such as rate <= 0 would let it through.
TEST(AnimationFile, OnlyPositiveFiniteRatesAdvance) {
  AnimationSet set;
  for (float rate : {0.0f, -1.0f, std::numeric_limits<float>::infinity(),
                     std::numeric_limits<float>::quiet_NaN()}) {
    set.secondsPerFrame = rate;
    EXPECT_FALSE(set.Advances()) << rate;
  }
  set.secondsPerFrame = 0.1f;
  EXPECT_TRUE(set.Advances());
}

}  // namespace
}  // namespace Tenvik
