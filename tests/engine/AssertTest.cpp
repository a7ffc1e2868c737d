/*
 * Runs TENVIK_ASSERT in whichever mode the build chose. The death tests expect a broken condition
 * to end the process with file, line, condition and text, and are compiled only with assertions
 * on; the last test passes in both modes by counting how often the condition ran.
 */
#include "engine/Assert.h"

#include <gtest/gtest.h>

#include "graphics/SpriteBatch.h"
#include "tests/support/TestEnvironment.h"

namespace Tenvik {
namespace {

#ifdef TENVIK_ASSERTIONS
TEST(AssertDeathTest, ABrokenInvariantStopsTheProgramNamingWhereAndWhat) {
  // This style runs the test program afresh for the dying child, so threads already started here
  // cannot upset it.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const int count = 3;
  EXPECT_DEATH(TENVIK_ASSERT(count < 2, "counts stay small"),
               "AssertTest.cpp:[0-9]+: assertion failed: count < 2 \\(counts stay small\\)");
}

TEST(AssertDeathTest, AnEngineInvariantIsChecked) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  SpriteBatch batch("basic", "texture", "default", "default", 0);
  EXPECT_DEATH(batch.RestoreCount(1), "assertion failed");
}
#endif

TEST(Assert, AKeptInvariantCarriesOn) {
  int evaluations = 0;
  TENVIK_ASSERT(++evaluations == 1, "evaluated once where assertions are on");
#ifdef TENVIK_ASSERTIONS
  EXPECT_EQ(evaluations, 1);
#else
  EXPECT_EQ(evaluations, 0);
#endif
}

}  // namespace
}  // namespace Tenvik
