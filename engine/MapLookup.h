#pragma once
#include <stdexcept>

namespace Tenvik {

// The one lookup for names that must be registered: an unknown key is a programming or data
// error reported with the engine's usual text.
template <typename Map, typename Key>
auto& LookUp(Map& map, const Key& key) {
  auto it = map.find(key);
  if (it == map.end()) throw std::out_of_range("invalid hash_map<K, T> key");
  return it->second;
}

}  // namespace Tenvik
