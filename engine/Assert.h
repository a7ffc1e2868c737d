#pragma once

// TENVIK_ASSERT(condition, message) states an invariant of the engine's own code: a state no
// player, file or device can bring about. Where assertions are on (Debug and RelWithDebInfo
// builds, the tests' build), a broken invariant stops the program at once, naming the file,
// line, condition and message. Release builds compile the check away without evaluating the
// condition, so the code after it must still cope safely (skip, clamp, return). What content or
// players can cause goes through FatalError or a returned false instead.
#ifdef TENVIK_ASSERTIONS
#define TENVIK_ASSERT(condition, message) \
  ((condition) ? static_cast<void>(0)     \
               : ::Tenvik::AssertionFailed(#condition, message, __FILE__, __LINE__))
#else
#define TENVIK_ASSERT(condition, message) static_cast<void>(sizeof(!(condition)))
#endif

namespace Tenvik {

[[noreturn]] void AssertionFailed(const char* condition, const char* message, const char* file,
                                  int line);

}  // namespace Tenvik
