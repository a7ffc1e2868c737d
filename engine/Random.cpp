/*
 * Steps one shared atomic state, so concurrent callers each advance it without a lock.
 */
#include "engine/Random.h"

#include <atomic>

namespace Tenvik {

namespace {
std::atomic<unsigned int> g_state{1};
}

void SRand(unsigned int seed) { g_state.store(seed, std::memory_order_relaxed); }

int Rand() {
  unsigned int state = g_state.load(std::memory_order_relaxed);
  unsigned int next;
  do {
    // Unsigned overflow wraps. State 1 gives 2745024, whose upper half is 41.
    next = state * 214013u + 2531011u;
  } while (!g_state.compare_exchange_weak(state, next, std::memory_order_relaxed));
  return static_cast<int>((next >> 16) & 0x7FFF);
}

}  // namespace Tenvik
