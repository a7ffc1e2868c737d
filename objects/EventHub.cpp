#include "objects/EventHub.h"

#include <map>
#include <vector>

namespace Tenvik {

namespace {

struct Connection {
  int senderId;
  EventHandler* handler;
  std::string name;
};

template <typename Key>
class Registry {
 public:
  void Connect(const Key& key, int senderId, EventHandler* handler, const std::string& name) {
    if (Find(key, senderId, handler) != m_entries.end()) return;
    m_entries.emplace(key, Connection{senderId, handler, name});
  }

  void Dispatch(const Key& key, int senderId, void* data) {
    // Work from a copy: handlers may change the registry while they run.
    std::vector<Connection> matching;
    auto [first, last] = m_entries.equal_range(key);
    for (auto it = first; it != last; ++it)
      if (it->second.senderId == senderId) matching.push_back(it->second);
    for (const Connection& connection : matching) {
      if (Find(key, senderId, connection.handler) == m_entries.end()) continue;
      connection.handler->HandleEvent(connection.name, data);
    }
  }

  void Disconnect(const Key& key, int senderId, EventHandler* handler) {
    auto it = Find(key, senderId, handler);
    if (it != m_entries.end()) m_entries.erase(it);
  }

  void DisconnectAll(const Key& key, EventHandler* handler) {
    auto [first, last] = m_entries.equal_range(key);
    for (auto it = first; it != last;) {
      if (it->second.handler == handler) it = m_entries.erase(it);
      else ++it;
    }
  }

  void Clear() { m_entries.clear(); }
  size_t Size() const { return m_entries.size(); }

 private:
  using Entries = std::multimap<Key, Connection>;

  typename Entries::iterator Find(const Key& key, int senderId, EventHandler* handler) {
    auto [first, last] = m_entries.equal_range(key);
    for (auto it = first; it != last; ++it)
      if (it->second.senderId == senderId && it->second.handler == handler) return it;
    return m_entries.end();
  }

  Entries m_entries;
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
