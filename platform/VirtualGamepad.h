#pragma once
#include <cstdint>

namespace Tenvik::Platform {

// A game controller that exists only in software, for checking rumble on machines without a
// pad. It records every rumble state the program sends to it while it is attached.
class VirtualGamepad {
 public:
  VirtualGamepad();
  ~VirtualGamepad();
  VirtualGamepad(const VirtualGamepad&) = delete;
  VirtualGamepad& operator=(const VirtualGamepad&) = delete;

  bool IsAttached() const { return m_deviceIndex >= 0; }
  std::uint16_t LowMotor() const { return m_low; }
  std::uint16_t HighMotor() const { return m_high; }
  // How many rumble states reached the pad. A state equal to the last one is not resent.
  int RumbleCount() const { return m_rumbleCount; }

 private:
  static int OnRumble(void* self, std::uint16_t low, std::uint16_t high);

  int m_deviceIndex = -1;
  bool m_subsystemStarted = false;
  std::uint16_t m_low = 0;
  std::uint16_t m_high = 0;
  int m_rumbleCount = 0;
};

}  // namespace Tenvik::Platform
