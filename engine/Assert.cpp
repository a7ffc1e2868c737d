/*
 * Prints the failed condition with its place and message, flushes stderr, and aborts without
 * returning.
 */
#include "engine/Assert.h"

#include <cstdio>
#include <cstdlib>

namespace Tenvik {

void AssertionFailed(const char* condition, const char* message, const char* file, int line) {
  std::fprintf(stderr, "%s:%d: assertion failed: %s (%s)\n", file, line, condition, message);
  std::fflush(stderr);
  std::abort();
}

}  // namespace Tenvik
