#pragma once
#include <array>
#include <initializer_list>

namespace Tenvik {

class Input;

// Up to six input codes that act as one control: keyboard codes, the mouse buttons from 238 on,
// and 0 for an empty slot. The group is held while any of its codes is held, pressed when any
// was pressed this frame, released when any was released this frame.
class KeyGroup {
 public:
  static constexpr int kSlots = 6;
  static constexpr int kEmpty = 0;

  KeyGroup() { m_codes.fill(kEmpty); }
  // Codes the input cannot report are left out, with a warning naming them.
  KeyGroup(std::initializer_list<int> codes);

  bool IsHeld(const Input& input) const;
  bool IsPressed(const Input& input) const;
  bool IsReleased(const Input& input) const;

  const std::array<int, kSlots>& GetCodes() const { return m_codes; }
  static bool IsMouseCode(int code);
  static bool IsValidCode(int code);

 private:
  template <typename KeyQuery, typename MouseQuery>
  bool AnyCode(KeyQuery key, MouseQuery mouse) const;

  std::array<int, kSlots> m_codes;
};

}  // namespace Tenvik
