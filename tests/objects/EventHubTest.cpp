/*
 * Checks the global event hub, which calls handlers by sender and event type, and its signals,
 * which use a name in place of the type. Probe components record the name each call arrives under
 * and can run a callback in the middle of a dispatch. Several tests use that callback to change
 * the connections or to dispatch again while the hub is still going through its handlers.
 */
#include "objects/EventHub.h"

#include <gtest/gtest.h>

#include "tests/objects/ProbeComponent.h"

namespace Tenvik {
namespace {

using Testing::ProbeComponent;

class EventHubTest : public ::testing::Test {
 protected:
  // The hub is global and outlives the test, while the probes are members of the fixture. Clearing
  // it here, before they are destroyed, leaves no pointer to a dead handler.
  void TearDown() override { ClearEventHub(); }
  ProbeComponent a, b, c;
};

TEST_F(EventHubTest, EventsReachOnlyHandlersOfThatSenderAndType) {
  ConnectEvent(1, EventType::Detections, &a, "HandleDetections");
  ConnectEvent(2, EventType::Detections, &b, "HandleDetections");
  ConnectEvent(1, EventType::Manifolds, &c, "HandleManifolds");
  DispatchEvent(1, EventType::Detections, nullptr);
  DispatchEvent(3, EventType::Detections, nullptr);  // nobody listens to 3
  EXPECT_EQ(a.events.size(), 1u);
  EXPECT_TRUE(b.events.empty());
  EXPECT_TRUE(c.events.empty());
}

// Sender, type and handler identify a connection; the name does not, so the second call neither
// adds an entry nor renames the first.
TEST_F(EventHubTest, ConnectingTwiceKeepsOneEntryWithTheFirstName) {
  ConnectEvent(1, 9, &a, "first");
  ConnectEvent(1, 9, &a, "second");
  DispatchEvent(1, 9, nullptr);
  EXPECT_EQ(a.events, std::vector<std::string>{"first"});
  EXPECT_EQ(EventConnectionCount(), 1u);
}

TEST_F(EventHubTest, DisconnectRemovesOneAndDisconnectAllEveryEntryOfAHandler) {
  ConnectEvent(1, 9, &a, "x");
  ConnectEvent(2, 9, &a, "x");
  ConnectEvent(2, 9, &b, "x");
  DisconnectEvent(1, 9, &a);
  DispatchEvent(1, 9, nullptr);
  EXPECT_TRUE(a.events.empty());
  // Works on one type and one handler across all senders: a's entry for sender 2 goes, while b's
  // entry for the same sender stays.
  DisconnectAllEvents(9, &a);
  DispatchEvent(2, 9, nullptr);
  EXPECT_TRUE(a.events.empty());
  EXPECT_EQ(b.events.size(), 1u);
}

TEST_F(EventHubTest, AHandlerMayDisconnectItselfWhileBeingCalled) {
  ConnectEvent(1, 9, &a, "x");
  ConnectEvent(1, 9, &b, "x");
  a.onEvent = [](ProbeComponent& self, const std::string&) { DisconnectEvent(1, 9, &self); };
  DispatchEvent(1, 9, nullptr);
  // The second round shows that a is gone, and b's total of 2 that removing a in the first round
  // did not make the hub skip the next handler.
  DispatchEvent(1, 9, nullptr);
  EXPECT_EQ(a.events.size(), 1u);
  EXPECT_EQ(b.events.size(), 2u);
}

TEST_F(EventHubTest, EntriesRemovedOrAddedDuringADispatchAreNotCalledInIt) {
  ConnectEvent(5, 10, &a, "picked");
  ConnectEvent(5, 10, &b, "picked");
  // a tears down b's entries and subscribes c, as a basin does with its particles
  a.onEvent = [&](ProbeComponent&, const std::string&) {
    DisconnectEvent(5, 10, &b);
    DisconnectAllEvents(9, &b);
    ConnectEvent(5, 10, &c, "picked");
  };
  // An entry of another type, which a also removes during the dispatch of type 10. It is never
  // dispatched itself; it is there so that DisconnectAllEvents has something to take out.
  ConnectEvent(5, 9, &b, "destroyed");
  DispatchEvent(5, 10, nullptr);
  EXPECT_EQ(a.events.size(), 1u);
  EXPECT_TRUE(b.events.empty());
  EXPECT_TRUE(c.events.empty());
  // The callback runs again and connects c once more. That is a duplicate, so c still receives
  // just one event.
  DispatchEvent(5, 10, nullptr);
  EXPECT_EQ(c.events.size(), 1u);
}

TEST_F(EventHubTest, AHandlerMayDispatchWhileBeingCalled) {
  ConnectEvent(1, 9, &a, "outer");
  ConnectEvent(1, 9, &c, "outer");
  ConnectEvent(2, 9, &b, "inner");
  a.onEvent = [](ProbeComponent&, const std::string&) { DispatchEvent(2, 9, nullptr); };
  DispatchEvent(1, 9, nullptr);
  EXPECT_EQ(a.events, std::vector<std::string>{"outer"});
  EXPECT_EQ(b.events, std::vector<std::string>{"inner"});
  EXPECT_EQ(c.events, std::vector<std::string>{"outer"});  // the outer dispatch carries on
}

TEST_F(EventHubTest, SignalsAreNamedAndCarryNoData) {
  ConnectSignal(0, "basin_full", &a, "doorSignal");
  ConnectSignal(7, "checkpoint", &b, "checkpoint");
  EmitSignal(0, "basin_full");
  // Sender 7 is connected only for "checkpoint", so this reaches nobody: the sender and the signal
  // name must both match.
  EmitSignal(7, "basin_full");
  // The handler is given the name it was connected with, not the name of the signal.
  EXPECT_EQ(a.events, std::vector<std::string>{"doorSignal"});
  DisconnectSignal(0, "basin_full", &a);
  EmitSignal(0, "basin_full");
  EXPECT_EQ(a.events.size(), 1u);
  DisconnectAllSignals("checkpoint", &b);
  EXPECT_EQ(SignalConnectionCount(), 0u);
}

}  // namespace
}  // namespace Tenvik
