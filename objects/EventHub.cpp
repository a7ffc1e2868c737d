#include "objects/EventHub.h"

#include <array>
#include <cstddef>
#include <functional>
#include <limits>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace Tenvik {

namespace {

// Handler names are few and long-lived: each is kept once, for good, so that a dispatch can
// hand a name to a handler that disconnects itself while it runs.
const std::string* KeepName(const std::string& name) {
  static std::set<std::string> names;
  return &*names.insert(name).first;
}

struct Connection {
  EventHandler* handler;
  const std::string* name;
};

// The connections of every dispatch in progress, innermost last; it grows to the deepest
// nesting seen and is then reused, so that a dispatch allocates nothing.
std::vector<Connection>& DispatchStack() {
  static std::vector<Connection> stack;
  return stack;
}

std::size_t KeyHash(int key) { return static_cast<std::size_t>(key); }
std::size_t KeyHash(const std::string& key) { return std::hash<std::string>()(key); }

// Entries keyed by (key, sender), each key's entries in the order they were connected. A
// table counts the entries by a hash of their address, so that a dispatch to a sender nobody
// listens to (most senders of collision events) ends without a search.
template <typename Key>
class Registry {
 public:
  void Connect(const Key& key, int senderId, EventHandler* handler, const std::string& name) {
    if (Find(key, senderId, handler) != m_entries.end()) return;
    m_entries.emplace(Address{key, senderId}, Connection{handler, KeepName(name)});
    ++m_counts[Bucket(key, senderId)];
  }

  void Dispatch(const Key& key, int senderId, void* data) {
    if (m_counts[Bucket(key, senderId)] == 0) return;
    // Work from a copy: handlers may change the registry while they run.
    std::vector<Connection>& stack = DispatchStack();
    const size_t first = stack.size();
    auto [from, to] = m_entries.equal_range(Address{key, senderId});
    for (auto it = from; it != to; ++it) stack.push_back(it->second);
    const size_t last = stack.size();
    for (size_t k = first; k < last; ++k) {
      const Connection connection = stack[k];  // a nested dispatch may move the stack
      if (Find(key, senderId, connection.handler) == m_entries.end()) continue;
      connection.handler->HandleEvent(*connection.name, data);
    }
    stack.resize(first);
  }

  void Disconnect(const Key& key, int senderId, EventHandler* handler) {
    auto it = Find(key, senderId, handler);
    if (it != m_entries.end()) Erase(it);
  }

  void DisconnectAll(const Key& key, EventHandler* handler) {
    auto it = m_entries.lower_bound(Address{key, std::numeric_limits<int>::min()});
    while (it != m_entries.end() && it->first.first == key) {
      if (it->second.handler == handler) it = Erase(it);
      else ++it;
    }
  }

  void Clear() {
    m_entries.clear();
    m_counts.fill(0);
  }
  size_t Size() const { return m_entries.size(); }

 private:
  using Address = std::pair<Key, int>;
  using Entries = std::multimap<Address, Connection>;
  static constexpr std::size_t kBuckets = 4096;

  static std::size_t Bucket(const Key& key, int senderId) {
    const std::size_t h = KeyHash(key) * 0x9E3779B97F4A7C15ull ^
                          static_cast<std::size_t>(static_cast<unsigned int>(senderId)) * 0xC2B2AE3D27D4EB4Full;
    return (h ^ (h >> 31)) % kBuckets;
  }

  typename Entries::iterator Erase(typename Entries::iterator it) {
    --m_counts[Bucket(it->first.first, it->first.second)];
    return m_entries.erase(it);
  }

  typename Entries::iterator Find(const Key& key, int senderId, EventHandler* handler) {
    auto [from, to] = m_entries.equal_range(Address{key, senderId});
    for (auto it = from; it != to; ++it)
      if (it->second.handler == handler) return it;
    return m_entries.end();
  }

  Entries m_entries;
  std::array<unsigned int, kBuckets> m_counts{};
};

Registry<int>& Events() {
  static Registry<int> registry;
  return registry;
}

Registry<std::string>& Signals() {
  static Registry<std::string> registry;
  return registry;
}

}  // namespace

void ConnectEvent(int senderId, int eventType, EventHandler* handler, const std::string& name) {
  Events().Connect(eventType, senderId, handler, name);
}

void DispatchEvent(int senderId, int eventType, void* data) {
  Events().Dispatch(eventType, senderId, data);
}

void DisconnectEvent(int senderId, int eventType, EventHandler* handler) {
  Events().Disconnect(eventType, senderId, handler);
}

void DisconnectAllEvents(int eventType, EventHandler* handler) {
  Events().DisconnectAll(eventType, handler);
}

void ConnectSignal(int senderId, const std::string& signal, EventHandler* handler,
                   const std::string& name) {
  Signals().Connect(signal, senderId, handler, name);
}

void EmitSignal(int senderId, const std::string& signal) {
  Signals().Dispatch(signal, senderId, nullptr);
}

void DisconnectSignal(int senderId, const std::string& signal, EventHandler* handler) {
  Signals().Disconnect(signal, senderId, handler);
}

void DisconnectAllSignals(const std::string& signal, EventHandler* handler) {
  Signals().DisconnectAll(signal, handler);
}

void ClearEventHub() {
  Events().Clear();
  Signals().Clear();
}

size_t EventConnectionCount() { return Events().Size(); }
size_t SignalConnectionCount() { return Signals().Size(); }

}  // namespace Tenvik
