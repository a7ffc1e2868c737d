#pragma once
#include <array>
#include <cstddef>
#include <mutex>

namespace Tenvik {

// Small-block allocator for game objects and components. Requests up to 640 bytes come from
// per-size free lists carved out of 256-block chunks; larger ones go to the heap. Blocks are
// never handed back to the heap before Clear. Safe to use from the main and loader threads.
class BlockAllocator {
 public:
  static constexpr int kClassCount = 16;
  static constexpr std::size_t kMaxBlockSize = 640;
  static constexpr int kBlocksPerChunk = 256;

  BlockAllocator();
  ~BlockAllocator();
  BlockAllocator(const BlockAllocator&) = delete;
  BlockAllocator& operator=(const BlockAllocator&) = delete;

  void* Allocate(std::size_t size);
  // size must be the size the block was allocated with
  void Free(void* block, std::size_t size);
  void Clear();

  // The size class serving a request, or -1 when it goes to the heap (or is 0 bytes).
  static int ClassOf(std::size_t size);
  // The nominal size of a class (4, 8, ..., 640).
  static std::size_t ClassSize(int sizeClass);
  // The bytes each block of a class really takes: never less than a free-list link.
  static std::size_t BlockStride(int sizeClass);
  int ChunkCount() const;

  // Test hook: the next `count` allocations succeed, then every one fails. -1 turns it off.
  void FailAllocationsAfter(int count);

 private:
  struct Block {
    Block* next;
  };
  struct Chunk;

  bool ShouldFail();
  void* AllocateFromClass(int sizeClass, std::size_t size);

  std::array<Block*, kClassCount> m_freeLists{};
  Chunk* m_chunks = nullptr;
  int m_chunkCount = 0;
  int m_allocationsBeforeFailure = -1;
  mutable std::mutex m_mutex;
};

extern BlockAllocator* g_blockAllocator;

}  // namespace Tenvik
