/*
 * Checks the window's life cycle, its event handling and the boxes shown for errors and warnings.
 * A test pushes events onto a queue, and they take effect when PumpMessages runs: focus and size
 * events go to the listeners, and a quit event closes the window. The event tests pump once before
 * pushing, so that anything queued earlier does not mix with their own events.
 */
#include "platform/Window.h"

#include <gtest/gtest.h>

#include "engine/FatalError.h"
#include "platform/EventQueue.h"
#include "tests/support/TestEnvironment.h"

namespace Tenvik {
namespace {

// Counts the focus calls, so that a doubled delivery shows, but keeps just the latest size.
class RecordingListener : public Platform::WindowListener {
 public:
  void OnFocusGained() override { ++focusGained; }
  void OnFocusLost() override { ++focusLost; }
  void OnResized(unsigned int w, unsigned int h) override {
    width = w;
    height = h;
  }
  int focusGained = 0, focusLost = 0;
  unsigned int width = 0, height = 0;
};

TEST(Window, IsCreatedHiddenWithTheGivenSize) {
  Platform::Window window("Morvane", 320, 180, false);
  ASSERT_TRUE(window.IsCreated());
  EXPECT_FALSE(window.IsShown());
  EXPECT_EQ(window.GetWidth(), 320u);
  // Creating the window also publishes it through this global pointer.
  EXPECT_EQ(Platform::g_window, &window);
  window.Show();
  EXPECT_TRUE(window.IsShown());
  window.Hide();
  EXPECT_FALSE(window.IsShown());
}

TEST(Window, AQuitEventClosesItAfterTheRemainingEventsAreTaken) {
  Platform::Window window("Morvane", 64, 64, false);
  RecordingListener listener;
  window.AddListener(&listener);
  window.PumpMessages();
  Platform::PushQuitEvent();
  Platform::PushFocusEvent(false);
  EXPECT_TRUE(window.IsOpen());
  window.PumpMessages();
  EXPECT_FALSE(window.IsOpen());
  EXPECT_EQ(listener.focusLost, 1);  // taken even though it came after the quit
  // The listener was declared after the window and is therefore destroyed first; leaving it
  // registered would leave the window with a dangling pointer.
  window.RemoveListener(&listener);
}

TEST(Window, FocusAndSizeEventsReachListenersUntilTheyLeave) {
  Platform::Window window("Morvane", 64, 64, false);
  RecordingListener listener;
  window.AddListener(&listener);
  // If the second registration counted, each focus event would be delivered twice and the counts
  // below would be 2.
  window.AddListener(&listener);  // once only
  window.PumpMessages();
  Platform::PushFocusEvent(true);
  Platform::PushFocusEvent(false);
  Platform::PushResizeEvent(800, 450);
  window.PumpMessages();
  EXPECT_EQ(listener.focusGained, 1);
  EXPECT_EQ(listener.focusLost, 1);
  EXPECT_EQ(listener.width, 800u);
  EXPECT_EQ(listener.height, 450u);

  // A listener that has gone is never called again: events after shutdown are harmless.
  window.RemoveListener(&listener);
  Platform::PushFocusEvent(false);
  Platform::PushResizeEvent(1, 1);
  window.PumpMessages();
  EXPECT_EQ(listener.focusLost, 1);
  window.Destroy();
  EXPECT_FALSE(window.IsCreated());
}

TEST(MessageBoxes, FatalErrorShowsACaptionedBoxOverTheWindow) {
  Testing::MessageBoxRecorder boxes;
  // FatalError has to return here for the test to go on. No window exists yet, so this box has no
  // owner, while the one raised after the window is created does.
  FatalError("before the window");
  Platform::Window window("Morvane", 64, 64, false);
  FatalError("after the window");
  Alert("a warning");
  // Must stop the test on a mismatch, because the boxes are indexed below.
  ASSERT_EQ(boxes.Boxes().size(), 3u);
  EXPECT_EQ(boxes.Boxes()[0].caption, "Fatal Error");
  EXPECT_FALSE(boxes.Boxes()[0].hasOwner);
  EXPECT_TRUE(boxes.Boxes()[1].hasOwner);
  EXPECT_EQ(boxes.Boxes()[2].caption, "Alert");
  EXPECT_EQ(boxes.Boxes()[2].icon, Platform::MessageBoxIcon::Warning);
}

}  // namespace
}  // namespace Tenvik
