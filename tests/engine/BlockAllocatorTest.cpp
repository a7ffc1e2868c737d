/*
 * Checks an allocator that serves small requests from size classes, each cut from chunks of
 * kBlocksPerChunk blocks, and passes requests above 640 bytes to the heap. The tests follow blocks
 * through Allocate, Free and a second Allocate, handing Free the size that was requested, and read
 * ChunkCount to see whether a request opened a chunk. Two tests look at memory poisoning and do
 * their work only in an AddressSanitizer build; the last shares one allocator between two threads.
 */
#include "engine/BlockAllocator.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <thread>
#include <vector>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
// Clang announces the sanitizer through __has_feature, GCC through the macro tested below. The
// check is nested because a compiler without __has_feature could not parse the call on the same
// line as the defined test.
#define TEST_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define TEST_ADDRESS_SANITIZER 1
#endif
#ifdef TEST_ADDRESS_SANITIZER
#include <sanitizer/asan_interface.h>
#endif

namespace Tenvik {
namespace {

struct SizeCase {
  std::size_t request;
  int sizeClass;  // -1: straight from the heap (or nothing, for 0 bytes)
};

void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.request << " bytes"; }

class BlockAllocatorClass : public ::testing::TestWithParam<SizeCase> {};

TEST_P(BlockAllocatorClass, ServesEachRequestFromTheSmallestClassThatHoldsIt) {
  EXPECT_EQ(BlockAllocator::ClassOf(GetParam().request), GetParam().sizeClass);
}

// The values sit on both sides of class limits: 4 bytes still fit class 0 and 5 need class 1, 224
// fit class 9 and 225 need class 10, and 640 is the last size with a class.
INSTANTIATE_TEST_SUITE_P(Sizes, BlockAllocatorClass,
                         ::testing::Values(SizeCase{0, -1}, SizeCase{1, 0}, SizeCase{4, 0},
                                           SizeCase{5, 1}, SizeCase{8, 1}, SizeCase{9, 2},
                                           SizeCase{200, 9}, SizeCase{224, 9}, SizeCase{225, 10},
                                           SizeCase{640, 15}, SizeCase{641, -1}));

TEST(BlockAllocator, TheSmallestClassStillHoldsAFreeListLink) {
  EXPECT_EQ(BlockAllocator::ClassSize(0), 4u);
  // A free block keeps the pointer to the next one in its own bytes, so the 4-byte class needs a
  // stride of at least a pointer, 8 bytes on a 64-bit build. The larger classes have room already
  // and add no padding.
  EXPECT_GE(BlockAllocator::BlockStride(0), sizeof(void*));
  for (int c = 1; c < BlockAllocator::kClassCount; ++c)
    EXPECT_EQ(BlockAllocator::BlockStride(c), BlockAllocator::ClassSize(c));
}

TEST(BlockAllocator, ZeroBytesGiveNullAndFreeingThemDoesNothing) {
  BlockAllocator allocator;
  EXPECT_EQ(allocator.Allocate(0), nullptr);
  allocator.Free(nullptr, 0);
  EXPECT_EQ(allocator.ChunkCount(), 0);
}

TEST(BlockAllocator, BlocksOfAChunkAreDistinctWritableAndAligned) {
  BlockAllocator allocator;
  for (std::size_t size : {1u, 200u, 640u}) {
    std::vector<unsigned char*> blocks;
    // Taking exactly one chunk's worth for each size is what makes the final count 3. The blocks
    // are all held until the checks are done, since one freed early could be handed out again and
    // spoil the test for distinct addresses.
    for (int i = 0; i < BlockAllocator::kBlocksPerChunk; ++i) {
      auto* block = static_cast<unsigned char*>(allocator.Allocate(size));
      ASSERT_NE(block, nullptr);
      std::memset(block, 0xAB, size);  // ASan catches a block that overruns its neighbour
      blocks.push_back(block);
    }
    std::set<unsigned char*> distinct(blocks.begin(), blocks.end());
    EXPECT_EQ(distinct.size(), blocks.size());
    // Requests of 200 and 640 bytes must lie on 16-byte boundaries; the 1-byte request comes from
    // the 4-byte class and is held only to 4.
    std::size_t alignment = size >= 16 ? 16 : 4;
    for (unsigned char* block : blocks)
      EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % alignment, 0u) << "size " << size;
    for (unsigned char* block : blocks) allocator.Free(block, size);
  }
  EXPECT_EQ(allocator.ChunkCount(), 3);  // one chunk per class, nothing more
}

TEST(BlockAllocator, AFreedBlockIsReusedWithoutANewChunk) {
  BlockAllocator allocator;
  void* first = allocator.Allocate(100);
  allocator.Free(first, 100);
  // The freed block comes back before the chunk's blocks that were never used.
  EXPECT_EQ(allocator.Allocate(100), first);
  EXPECT_EQ(allocator.ChunkCount(), 1);
}

TEST(BlockAllocator, The257thBlockOfAClassOpensASecondChunk) {
  BlockAllocator allocator;
  for (int i = 0; i < BlockAllocator::kBlocksPerChunk; ++i) allocator.Allocate(32);
  EXPECT_EQ(allocator.ChunkCount(), 1);
  allocator.Allocate(32);
  EXPECT_EQ(allocator.ChunkCount(), 2);
}

TEST(BlockAllocator, LargeRequestsGoToTheHeapAndClearReturnsEveryChunk) {
  BlockAllocator allocator;
  void* large = allocator.Allocate(641);
  // 641 is one byte past the largest class, so the request succeeds while the chunk count stays at
  // 0.
  ASSERT_NE(large, nullptr);
  std::memset(large, 1, 641);
  EXPECT_EQ(allocator.ChunkCount(), 0);
  allocator.Free(large, 641);
  allocator.Allocate(8);
  allocator.Allocate(300);
  // The blocks of 8 and 300 bytes belong to different classes and are still out here. Clear takes
  // their chunks away regardless, so pointers into them must not be used afterwards.
  allocator.Clear();
  EXPECT_EQ(allocator.ChunkCount(), 0);
  EXPECT_NE(allocator.Allocate(8), nullptr);  // usable again after Clear
}

TEST(BlockAllocator, UnderAddressSanitizerAFreedBlockIsOutOfBoundsButForItsLink) {
#ifdef TEST_ADDRESS_SANITIZER
  BlockAllocator allocator;
  auto* block = static_cast<unsigned char*>(allocator.Allocate(200));
  auto* next = static_cast<unsigned char*>(allocator.Allocate(200));
  EXPECT_FALSE(__asan_region_is_poisoned(block, 200));
  // 200 bytes fall in class 9, so one stride past the second block is the third, which no call has
  // returned. Its first bytes may hold the free-list link, so the check starts a pointer's width
  // in.
  unsigned char* neverHandedOut = next + BlockAllocator::BlockStride(9);
  EXPECT_TRUE(__asan_address_is_poisoned(neverHandedOut + sizeof(void*)));
  allocator.Free(block, 200);
  EXPECT_FALSE(__asan_address_is_poisoned(block));  // the free-list link
  EXPECT_TRUE(__asan_address_is_poisoned(block + sizeof(void*)));
  EXPECT_TRUE(__asan_address_is_poisoned(block + 199));
  // Handing the block out again must lift the poison from all 200 bytes, not only from the link.
  EXPECT_EQ(allocator.Allocate(200), block);
  EXPECT_FALSE(__asan_region_is_poisoned(block, 200));
  allocator.Free(next, 200);
#else
  GTEST_SKIP() << "only meaningful in an AddressSanitizer build";
#endif
}

TEST(BlockAllocator, UnderAddressSanitizerTheBytesPastARequestAreOutOfBounds) {
#ifdef TEST_ADDRESS_SANITIZER
  BlockAllocator allocator;
  for (std::size_t size : {200u, 4u, 17u, 640u}) {
    SCOPED_TRACE(size);
    auto* block = static_cast<unsigned char*>(allocator.Allocate(size));
    const std::size_t stride = BlockAllocator::BlockStride(BlockAllocator::ClassOf(size));
    EXPECT_FALSE(__asan_region_is_poisoned(block, size));
    // The call returns the first poisoned address, or null when there is none. Equality with block
    // + size therefore proves two things: the whole request is usable, and the poison starts on
    // the very next byte. For 200 bytes in a 224-byte block that is offset 200; 640 fills its
    // block and has no tail to check.
    if (stride > size) EXPECT_EQ(__asan_region_is_poisoned(block, stride), block + size);
    allocator.Free(block, size);
    auto* again = static_cast<unsigned char*>(allocator.Allocate(size));
    EXPECT_EQ(again, block);
    EXPECT_FALSE(__asan_region_is_poisoned(again, size));
    if (stride > size) EXPECT_TRUE(__asan_address_is_poisoned(again + size));
    allocator.Free(again, size);
  }
#else
  GTEST_SKIP() << "only meaningful in an AddressSanitizer build";
#endif
}

TEST(BlockAllocator, InjectedFailureGivesNull) {
  BlockAllocator allocator;
  // The argument is how many more allocations succeed: with 2 the third gives null. A value of -1
  // turns the failures off again.
  allocator.FailAllocationsAfter(2);
  EXPECT_NE(allocator.Allocate(16), nullptr);
  EXPECT_NE(allocator.Allocate(16), nullptr);
  EXPECT_EQ(allocator.Allocate(16), nullptr);
  allocator.FailAllocationsAfter(-1);
  EXPECT_NE(allocator.Allocate(16), nullptr);
}

TEST(BlockAllocator, TwoThreadsNeverReceiveTheSameBlock) {
  BlockAllocator allocator;
  constexpr int kPerThread = 20000;
  std::vector<void*> a, b;
  auto run = [&](std::vector<void*>& out, std::size_t size) {
    for (int i = 0; i < kPerThread; ++i) {
      void* block = allocator.Allocate(size);
      out.push_back(block);
      // Every third block goes back at once, so freed blocks circulate between the threads while
      // both allocate. Of 20000 rounds, 6667 free their block and 13333 keep it.
      if (i % 3 == 0) {
        allocator.Free(out.back(), size);
        out.pop_back();
      }
    }
  };
  // std::thread copies its arguments, so std::ref is needed for the results to land in a. Each
  // thread fills its own vector, which leaves the allocator as the only thing they share.
  std::thread loader(run, std::ref(a), 64);
  run(b, 64);
  loader.join();
  std::set<void*> all(a.begin(), a.end());
  all.insert(b.begin(), b.end());
  // A block held by both threads would appear once in the set but twice in the sum of 26666.
  EXPECT_EQ(all.size(), a.size() + b.size());
}

}  // namespace
}  // namespace Tenvik
