// Block allocator against malloc/free for the object sizes the game allocates.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#include "engine/BlockAllocator.h"

namespace {

constexpr int kLive = 1000;  // blocks alive at once, as in a busy scene

void BM_BlockAllocator(benchmark::State& state) {
  // Made outside the timed loop, so its construction is not measured and later iterations start
  // from the state the earlier frees left.
  Tenvik::BlockAllocator allocator;
  const std::size_t size = static_cast<std::size_t>(state.range(0));
  std::vector<void*> blocks(kLive);
  for (auto _ : state) {
    for (void*& block : blocks) block = allocator.Allocate(size);
    // Keeps the compiler from dropping the allocations as unused.
    benchmark::DoNotOptimize(blocks.data());
    // Free takes the size again, and it must match the one given to Allocate.
    for (void* block : blocks) allocator.Free(block, size);
  }
  // One item is an allocation together with its free.
  state.SetItemsProcessed(state.iterations() * kLive);
}

// Has the same loop as BM_BlockAllocator, so the two differ only in the allocator.
void BM_Malloc(benchmark::State& state) {
  const std::size_t size = static_cast<std::size_t>(state.range(0));
  std::vector<void*> blocks(kLive);
  for (auto _ : state) {
    for (void*& block : blocks) block = std::malloc(size);
    benchmark::DoNotOptimize(blocks.data());
    for (void* block : blocks) std::free(block);
  }
  state.SetItemsProcessed(state.iterations() * kLive);
}

// Both benchmarks take the same sizes so that their results can be compared line by line.
BENCHMARK(BM_BlockAllocator)->Arg(16)->Arg(64)->Arg(200)->Arg(640);
BENCHMARK(BM_Malloc)->Arg(16)->Arg(64)->Arg(200)->Arg(640);

}  // namespace

BENCHMARK_MAIN();
