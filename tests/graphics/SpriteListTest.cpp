/*
 * Tests the sorted sprite list and the vertex batch on their own, without engine or window.
 * Sprites are inserted, removed or given new layers, and Order then walks the list to compare its
 * sequence. Each test takes its sprites out again before they go out of scope.
 */
#include <gtest/gtest.h>

#include <vector>

#include "graphics/Sprite.h"
#include "graphics/SpriteBatch.h"
#include "graphics/SpriteList.h"

namespace Tenvik {
namespace {

// Next is given a sprite and no list, so a sprite has to lead to its successor by itself.
std::vector<Sprite*> Order(const SpriteList& list) {
  std::vector<Sprite*> order;
  for (Sprite* sprite = list.First(); sprite; sprite = SpriteList::Next(sprite))
    order.push_back(sprite);
  return order;
}

TEST(SpriteList, SortedByLayerWithRegistrationOrderAmongEqualLayers) {
  Sprite s[6];
  const int layers[6] = {2, 0, 2, 1, 0, -3};
  SpriteList list;
  for (int i = 0; i < 6; ++i) {
    s[i].SetZLayer(layers[i]);
    list.Insert(&s[i]);
  }
  // Layers -3, 0, 0, 1, 2, 2 belong to indices 5, 1, 4, 3, 0, 2; equal layers keep their insertion
  // order.
  EXPECT_EQ(Order(list), (std::vector<Sprite*>{&s[5], &s[1], &s[4], &s[3], &s[0], &s[2]}));
  EXPECT_EQ(list.Size(), 6u);
  for (Sprite& sprite : s) list.Remove(&sprite);
}

TEST(SpriteList, LayerChangeResortsAtTheNextInsertOnly) {
  Sprite a, b, c;
  SpriteList list;
  list.Insert(&a);
  list.Insert(&b);
  a.SetZLayer(5);
  // Only marks the order as stale; the next Insert does the sorting.
  list.NoteLayerChanged();
  EXPECT_EQ(Order(list), (std::vector<Sprite*>{&a, &b}));
  list.Insert(&c);
  EXPECT_EQ(Order(list), (std::vector<Sprite*>{&b, &c, &a}));
  for (Sprite* sprite : {&a, &b, &c}) list.Remove(sprite);
}

TEST(SpriteList, RemovingAnUnlistedSpriteOrRemovingTwiceChangesNothing) {
  Sprite a, b, c, stranger;
  SpriteList list;
  list.Insert(&a);
  list.Insert(&b);
  list.Insert(&c);
  list.Remove(&stranger);
  list.Remove(&b);
  list.Remove(&b);
  EXPECT_EQ(Order(list), (std::vector<Sprite*>{&a, &c}));
  EXPECT_EQ(list.Size(), 2u);
  list.Insert(&a);  // already listed: stays where it is
  EXPECT_EQ(list.Size(), 2u);
  list.Remove(&a);
  list.Remove(&c);
  EXPECT_EQ(list.First(), nullptr);
  EXPECT_EQ(list.Size(), 0u);
}

TEST(SpriteList, CopiesOfAListedSpriteAreNotListed) {
  Sprite a;
  SpriteList list;
  list.Insert(&a);
  Sprite copy(a);
  EXPECT_TRUE(list.Contains(&a));
  EXPECT_FALSE(list.Contains(&copy));
  list.Remove(&copy);
  EXPECT_EQ(list.Size(), 1u);
  list.Remove(&a);
}

TEST(SpriteBatch, HoldsAtMost8191VerticesAndTakesBackExactly) {
  Sprite sprite;
  SpriteBatch batch("basic", "texture", "default", "default", 0);
  EXPECT_TRUE(batch.Matches(sprite));
  SpriteVertex vertex{};
  // The first 8191 are kept and the other 809 dropped without an error.
  for (int i = 0; i < 9000; ++i) batch.Append(vertex);
  EXPECT_EQ(batch.Count(), 8191u);
  // a sprite taken back after the limit: its count before, never a subtraction
  const unsigned int before = batch.Count();
  for (int i = 0; i < 6; ++i) batch.Append(vertex);
  // The six appends were dropped, so subtracting six would wrongly give 8185.
  batch.RestoreCount(before);
  EXPECT_EQ(batch.Count(), 8191u);
  batch.Clear();
  EXPECT_EQ(batch.Count(), 0u);
}

}  // namespace
}  // namespace Tenvik
