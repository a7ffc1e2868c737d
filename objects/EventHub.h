#pragma once
#include <string>

#include "objects/EventHandler.h"

namespace Tenvik {

namespace EventType {
constexpr int Detections = 7;
constexpr int Manifolds = 8;
constexpr int ObjectDestroyed = 9;
constexpr int FluidParticlePickedUp = 10;
}  // namespace EventType

// Typed events, keyed by event type and the sending object's id. A handler connected twice
// for the same sender and type is stored once.
void ConnectEvent(int senderId, int eventType, EventHandler* handler, const std::string& name);
// Calls each handler that was connected when the dispatch began and is still connected when
// its turn comes; handlers may connect and disconnect entries while being called.
void DispatchEvent(int senderId, int eventType, void* data);
void DisconnectEvent(int senderId, int eventType, EventHandler* handler);
void DisconnectAllEvents(int eventType, EventHandler* handler);

// Named signals, keyed by signal name and sender id; handlers receive null data.
void ConnectSignal(int senderId, const std::string& signal, EventHandler* handler,
                   const std::string& name);
void EmitSignal(int senderId, const std::string& signal);
void DisconnectSignal(int senderId, const std::string& signal, EventHandler* handler);
void DisconnectAllSignals(const std::string& signal, EventHandler* handler);

// Empties both registries (a scene's exit leaves none behind).
void ClearEventHub();
size_t EventConnectionCount();
size_t SignalConnectionCount();

}  // namespace Tenvik
