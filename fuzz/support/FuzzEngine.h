#pragma once
#include <memory>

#include "engine/BlockAllocator.h"
#include "engine/Engine.h"
#include "objects/Factory.h"

namespace Tenvik::Fuzz {

// The engine a fuzz program feeds its inputs to: the block allocator, every reflected type of
// the engine and the game, the Factory with the game's object groups and the physics system
// (in fixed steps, so it never waits on the clock), warnings and message
// boxes silenced. Resource directories are the source tree's, except "Scenes" and "Maps",
// which are InputFolder(). Made on first use, kept for the run.
class FuzzEngine {
 public:
  static FuzzEngine& Get();

  Engine& GetEngine() { return *m_engine; }
  Factory& GetFactory() { return *m_factory; }
  // Frees everything the input left: objects of every group, then the deferred deletions.
  void DestroyAllObjects();

 private:
  FuzzEngine();

  BlockAllocator m_allocator;
  std::unique_ptr<Engine> m_engine;
  Factory* m_factory = nullptr;  // owned by the engine
};

}  // namespace Tenvik::Fuzz
