#pragma once
#include <new>
#include <utility>

#include "engine/BlockAllocator.h"

namespace Tenvik {

// Constructs a T in a block of the global allocator; null when the block cannot be had.
template <typename T, typename... Args>
T* BlockNew(Args&&... args) {
  void* memory = g_blockAllocator ? g_blockAllocator->Allocate(sizeof(T)) : nullptr;
  if (!memory) return nullptr;
  return new (memory) T(std::forward<Args>(args)...);
}

// Runs the destructor and returns `size` bytes (the size the object was allocated with).
template <typename T>
void BlockDelete(T* object, std::size_t size) {
  if (!object) return;
  object->~T();
  if (g_blockAllocator) g_blockAllocator->Free(object, size);
}

}  // namespace Tenvik
