/*
 * Reads the standard steady clock in nanoseconds; at the fixed 1000000000 ticks per second,
 * 16000000 ticks are 0.016 s.
 */
#include "engine/Clock.h"

#include <chrono>

namespace Tenvik {

bool SteadyClock::QueryFrequency(std::int64_t& ticksPerSecond) {
  ticksPerSecond = 1000000000;
  return true;
}

bool SteadyClock::QueryCounter(std::int64_t& ticks) {
  auto now = std::chrono::steady_clock::now().time_since_epoch();
  ticks = std::chrono::duration_cast<std::chrono::nanoseconds>(now).count();
  return true;
}

}  // namespace Tenvik
