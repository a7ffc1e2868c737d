#include "engine/BlockAllocator.h"

#include <cstdlib>
#include <cstring>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TENVIK_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define TENVIK_ADDRESS_SANITIZER 1
#endif
#ifdef TENVIK_ADDRESS_SANITIZER
#include <sanitizer/asan_interface.h>
#endif

namespace Tenvik {

BlockAllocator* g_blockAllocator = nullptr;

namespace {

constexpr std::size_t kClassSizes[BlockAllocator::kClassCount] = {
    4, 8, 16, 32, 64, 96, 128, 160, 192, 224, 256, 320, 384, 448, 512, 640};

struct SizeClassTable {
  unsigned char classOf[BlockAllocator::kMaxBlockSize + 1];
  SizeClassTable() {
    int sizeClass = 0;
    for (std::size_t size = 1; size <= BlockAllocator::kMaxBlockSize; ++size) {
      if (size > kClassSizes[sizeClass]) ++sizeClass;
      classOf[size] = static_cast<unsigned char>(sizeClass);
    }
    classOf[0] = 0;
  }
};

const SizeClassTable& Table() {
  static const SizeClassTable table;
  return table;
}

constexpr std::size_t RoundUp(std::size_t value, std::size_t alignment) {
  return (value + alignment - 1) / alignment * alignment;
}

// Under AddressSanitizer a free block is out of bounds but for its link, so that a pointer kept
// to a freed object or component is caught when it is used.
void MarkFree(void* block, std::size_t stride) {
#ifdef TENVIK_ADDRESS_SANITIZER
  if (stride > sizeof(void*))
    ASAN_POISON_MEMORY_REGION(static_cast<unsigned char*>(block) + sizeof(void*),
                              stride - sizeof(void*));
#else
  (void)block;
  (void)stride;
#endif
}

void MarkUsable(void* memory, std::size_t bytes) {
#ifdef TENVIK_ADDRESS_SANITIZER
  ASAN_UNPOISON_MEMORY_REGION(memory, bytes);
#else
  (void)memory;
  (void)bytes;
#endif
}

// A block handed out for `size` bytes: the rest of its stride stays out of bounds, so that an
// object overrunning its own size is caught as on the heap.
void MarkInUse(void* block, std::size_t size, std::size_t stride) {
  MarkUsable(block, size);
#ifdef TENVIK_ADDRESS_SANITIZER
  if (stride > size) ASAN_POISON_MEMORY_REGION(static_cast<unsigned char*>(block) + size, stride - size);
#else
  (void)stride;
#endif
}

}  // namespace

// The header is padded so that the first block keeps the heap's 16-byte alignment.
struct alignas(alignof(std::max_align_t)) BlockAllocator::Chunk {
  std::size_t blockSize;
  Chunk* next;
  Block* firstBlock;
};

BlockAllocator::BlockAllocator() { Table(); }

BlockAllocator::~BlockAllocator() { Clear(); }

int BlockAllocator::ClassOf(std::size_t size) {
  if (size == 0 || size > kMaxBlockSize) return -1;
  return Table().classOf[size];
}

std::size_t BlockAllocator::ClassSize(int sizeClass) { return kClassSizes[sizeClass]; }

std::size_t BlockAllocator::BlockStride(int sizeClass) {
  // A free block links to the next through its first word, so every block holds a pointer.
  std::size_t size = kClassSizes[sizeClass];
  return size < sizeof(Block) ? sizeof(Block) : size;
}

int BlockAllocator::ChunkCount() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_chunkCount;
}

void BlockAllocator::FailAllocationsAfter(int count) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_allocationsBeforeFailure = count;
}

bool BlockAllocator::ShouldFail() {
  if (m_allocationsBeforeFailure < 0) return false;
  if (m_allocationsBeforeFailure == 0) return true;
  --m_allocationsBeforeFailure;
  return false;
}

void* BlockAllocator::Allocate(std::size_t size) {
  if (size == 0) return nullptr;
  std::lock_guard<std::mutex> lock(m_mutex);
  if (ShouldFail()) return nullptr;
  if (size > kMaxBlockSize) return std::malloc(size);
  return AllocateFromClass(Table().classOf[size], size);
}

void* BlockAllocator::AllocateFromClass(int sizeClass, std::size_t size) {
  if (Block* head = m_freeLists[sizeClass]) {
    m_freeLists[sizeClass] = head->next;
    MarkInUse(head, size, BlockStride(sizeClass));
    return head;
  }
  const std::size_t stride = BlockStride(sizeClass);
  const std::size_t headerSize = RoundUp(sizeof(Chunk), alignof(std::max_align_t));
  void* memory = std::malloc(headerSize + kBlocksPerChunk * stride);
  if (!memory) return nullptr;

  Chunk* chunk = static_cast<Chunk*>(memory);
  unsigned char* blocks = static_cast<unsigned char*>(memory) + headerSize;
  chunk->blockSize = stride;
  chunk->firstBlock = reinterpret_cast<Block*>(blocks);
  chunk->next = m_chunks;
  m_chunks = chunk;
  ++m_chunkCount;

  for (int i = 0; i < kBlocksPerChunk; ++i) {
    Block* block = reinterpret_cast<Block*>(blocks + i * stride);
    block->next = i + 1 < kBlocksPerChunk
                      ? reinterpret_cast<Block*>(blocks + (i + 1) * stride)
                      : nullptr;
    if (i > 0) MarkFree(block, stride);
  }
  m_freeLists[sizeClass] = chunk->firstBlock->next;
  MarkInUse(chunk->firstBlock, size, stride);
  return chunk->firstBlock;
}

void BlockAllocator::Free(void* block, std::size_t size) {
  if (size == 0 || !block) return;
  if (size > kMaxBlockSize) {
    std::free(block);
    return;
  }
  std::lock_guard<std::mutex> lock(m_mutex);
  int sizeClass = Table().classOf[size];
  Block* freed = static_cast<Block*>(block);
  MarkUsable(freed, sizeof(Block));  // a request smaller than the link left part of it out
  freed->next = m_freeLists[sizeClass];
  m_freeLists[sizeClass] = freed;
  MarkFree(freed, BlockStride(sizeClass));
}

void BlockAllocator::Clear() {
  std::lock_guard<std::mutex> lock(m_mutex);
  while (m_chunks) {
    Chunk* next = m_chunks->next;
    MarkUsable(m_chunks->firstBlock, kBlocksPerChunk * m_chunks->blockSize);
    std::free(m_chunks);
    m_chunks = next;
  }
  m_chunkCount = 0;
  m_freeLists.fill(nullptr);
}

}  // namespace Tenvik
