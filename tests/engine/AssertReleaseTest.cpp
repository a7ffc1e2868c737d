// Built as a Release build builds the engine: with assertions off.
#undef TENVIK_ASSERTIONS
#include "engine/Assert.h"

#include <gtest/gtest.h>

#include "tests/support/TestEnvironment.h"

namespace Tenvik {
namespace {

TEST(AssertInRelease, NeitherEvaluatesNorStops) {
  int evaluations = 0;
  TENVIK_ASSERT(++evaluations < 0, "never holds");
  EXPECT_EQ(evaluations, 0);
}

}  // namespace
}  // namespace Tenvik
