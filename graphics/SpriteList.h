#pragma once
#include <cstddef>
#include <vector>

namespace Tenvik {

class Sprite;

// A sprite's place in the sprite list. Copies of a sprite start outside the list.
struct SpriteListLinks {
  SpriteListLinks() = default;
  SpriteListLinks(const SpriteListLinks&) {}
  SpriteListLinks& operator=(const SpriteListLinks&) { return *this; }

  Sprite* previous = nullptr;
  Sprite* next = nullptr;
  bool listed = false;
};

// The registered sprites, in ascending z-layer with registration order among equal layers.
// The links live in the sprites, so removal is constant time and never allocates.
class SpriteList {
 public:
  SpriteList() = default;
  SpriteList(const SpriteList&) = delete;
  SpriteList& operator=(const SpriteList&) = delete;

  // Appends the sprite and re-sorts the whole list stably by z-layer. A listed sprite is left
  // where it is.
  void Insert(Sprite* sprite);
  // Unlinks a listed sprite; any other sprite is ignored.
  void Remove(Sprite* sprite);
  bool Contains(const Sprite* sprite) const;
  // A listed sprite's z-layer changed: the next Insert sorts the whole list again.
  void NoteLayerChanged() { m_mayBeUnsorted = true; }

  Sprite* First() const { return m_first; }
  static Sprite* Next(const Sprite* sprite);
  std::size_t Size() const { return m_count; }

 private:
  void Append(Sprite* sprite);
  void InsertSorted(Sprite* sprite);
  void SortAll();

  Sprite* m_first = nullptr;
  Sprite* m_last = nullptr;
  std::size_t m_count = 0;
  bool m_mayBeUnsorted = false;
  std::vector<Sprite*> m_sortScratch;
};

}  // namespace Tenvik
