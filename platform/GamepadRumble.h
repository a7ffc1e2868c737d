#pragma once
#include <cstdint>

namespace Tenvik::Platform {

// Drives the two rumble motors of the first game controller. Nothing else of the pad is read.
// The pad is found when rumble is first sent and again after it has been unplugged, so a pad
// plugged in later is used too. Without a pad every call does nothing.
class GamepadRumble {
 public:
  GamepadRumble();
  ~GamepadRumble();
  GamepadRumble(const GamepadRumble&) = delete;
  GamepadRumble& operator=(const GamepadRumble&) = delete;

  // low drives the left (low-frequency) motor, high the right one. The state lasts until
  // the next call. False when no pad took it.
  bool Send(std::uint16_t low, std::uint16_t high);
  bool HasPad();

 private:
  bool OpenFirstPad();

  void* m_pad = nullptr;  // the open game controller
  bool m_subsystemStarted = false;
};

}  // namespace Tenvik::Platform
