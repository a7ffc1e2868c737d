/*
 * Keeps the registered sprites in a doubly linked list whose links sit inside the sprites, ordered
 * by ascending z-layer. Insert takes one of two paths: a cheap ordered insertion while the order
 * is known to hold, or an append and full sort once a layer change has been noted. Remove unlinks
 * in place, and removal cannot disturb the order of the sprites left.
 */
#include "graphics/SpriteList.h"

#include <algorithm>

#include "engine/Assert.h"
#include "graphics/Sprite.h"

namespace Tenvik {

void SpriteList::Insert(Sprite* sprite) {
  if (!sprite || sprite->m_listLinks.listed) return;
  if (m_mayBeUnsorted) {
    Append(sprite);
    SortAll();
  } else {
    InsertSorted(sprite);
  }
}

void SpriteList::Append(Sprite* sprite) {
  SpriteListLinks& links = sprite->m_listLinks;
  links.previous = m_last;
  links.next = nullptr;
  links.listed = true;
  if (m_last) m_last->m_listLinks.next = sprite;
  else m_first = sprite;
  m_last = sprite;
  ++m_count;
}

// On a sorted list, appending and sorting stably is the same as inserting after the last sprite
// whose layer is not above the new one; searching from the end makes equal layers cheap.
void SpriteList::InsertSorted(Sprite* sprite) {
  Sprite* after = m_last;
  while (after && after->m_zLayer > sprite->m_zLayer) after = after->m_listLinks.previous;
  // An empty list also ends here, as both pointers are null. Past this test a successor exists, so
  // before is not null below. With layers 0, 5, 10, a new 5 stops at the old 5 and goes in ahead
  // of 10.
  if (after == m_last) {
    Append(sprite);
    return;
  }
  SpriteListLinks& links = sprite->m_listLinks;
  Sprite* before = after ? after->m_listLinks.next : m_first;
  links.previous = after;
  links.next = before;
  links.listed = true;
  before->m_listLinks.previous = sprite;
  if (after) after->m_listLinks.next = sprite;
  else m_first = sprite;
  ++m_count;
}

void SpriteList::SortAll() {
  m_sortScratch.clear();
  for (Sprite* sprite = m_first; sprite; sprite = sprite->m_listLinks.next)
    m_sortScratch.push_back(sprite);
  std::stable_sort(m_sortScratch.begin(), m_sortScratch.end(),
                   [](const Sprite* a, const Sprite* b) { return a->m_zLayer < b->m_zLayer; });
  Sprite* previous = nullptr;
  for (Sprite* sprite : m_sortScratch) {
    sprite->m_listLinks.previous = previous;
    if (previous) previous->m_listLinks.next = sprite;
    previous = sprite;
  }
  m_first = m_sortScratch.empty() ? nullptr : m_sortScratch.front();
  m_last = previous;
  // The last sprite may have had a successor in the old order; without this reset a walk could run
  // in a circle.
  if (m_last) m_last->m_listLinks.next = nullptr;
  m_mayBeUnsorted = false;
}

void SpriteList::Remove(Sprite* sprite) {
  if (!sprite || !sprite->m_listLinks.listed) return;
  SpriteListLinks& links = sprite->m_listLinks;
  if (links.previous) links.previous->m_listLinks.next = links.next;
  else m_first = links.next;
  if (links.next) links.next->m_listLinks.previous = links.previous;
  else m_last = links.previous;
  // Cleared links make Next return null for a removed sprite, so a walk that removes must fetch
  // the successor first.
  links.previous = nullptr;
  links.next = nullptr;
  links.listed = false;
  TENVIK_ASSERT(m_count > 0, "a listed sprite is counted");
  if (m_count > 0) --m_count;
}

bool SpriteList::Contains(const Sprite* sprite) const {
  return sprite && sprite->m_listLinks.listed;
}

Sprite* SpriteList::Next(const Sprite* sprite) { return sprite->m_listLinks.next; }

}  // namespace Tenvik
