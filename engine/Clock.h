#pragma once
#include <cstdint>

namespace Tenvik {

// The high-resolution clock the engine measures frames with; tests replace it.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual bool QueryFrequency(std::int64_t& ticksPerSecond) = 0;
  virtual bool QueryCounter(std::int64_t& ticks) = 0;
};

// A monotonic clock in nanoseconds.
class SteadyClock : public Clock {
 public:
  bool QueryFrequency(std::int64_t& ticksPerSecond) override;
  bool QueryCounter(std::int64_t& ticks) override;
};

}  // namespace Tenvik
