#pragma once

namespace Tenvik::Platform {

// What the window tells the rest of the program while it pumps its events. Listeners add
// themselves when they start and remove themselves before they go away, so the window never
// calls into a system that no longer exists.
class WindowListener {
 public:
  virtual ~WindowListener() = default;
  virtual void OnFocusGained() {}
  virtual void OnFocusLost() {}
  virtual void OnResized(unsigned int /*clientWidth*/, unsigned int /*clientHeight*/) {}
  // key is an engine key code (0..237); unmapped keys are not reported
  virtual void OnKey(int /*key*/, bool /*down*/) {}
  // button: 0 left, 1 right, 2 middle, 3 and 4 the extra buttons
  virtual void OnMouseButton(int /*button*/, bool /*down*/) {}
  // position in client pixels, y down
  virtual void OnMouseMoved(int /*x*/, int /*y*/, int /*dx*/, int /*dy*/) {}
  virtual void OnMouseWheel(int /*steps*/) {}
};

}  // namespace Tenvik::Platform
