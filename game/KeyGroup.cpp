/*
 * Keeps a fixed set of input codes and asks the input system about them as one control. The
 * constructor filters the codes into m_codes, and the three queries each pass a keyboard test and
 * a mouse test to AnyCode, which picks one by the code's range. Nothing is remembered between
 * calls, so each answer is only as fresh as the Input passed in.
 */
#include "game/KeyGroup.h"

#include <string>

#include "engine/Log.h"
#include "input/Input.h"

namespace Tenvik {

KeyGroup::KeyGroup(std::initializer_list<int> codes) {
  m_codes.fill(kEmpty);
  size_t slot = 0;
  for (int code : codes) {
    // Fullness is tested before validity, so a seventh code gives this warning even when it is
    // itself invalid.
    if (slot == m_codes.size()) {
      LogWarning("A key group holds at most " + std::to_string(kSlots) + " codes; " + std::to_string(code) +
                 " and any after it are left out.");
      break;
    }
    if (code != kEmpty && !IsValidCode(code)) {
      LogWarning("The input code " + std::to_string(code) + " names no key or mouse button; it is left out of its key group.");
      continue;
    }
    // An explicit kEmpty takes a slot too: {0, 5} leaves slot 0 empty and puts 5 in slot 1.
    m_codes[slot++] = code;
  }
}

bool KeyGroup::IsMouseCode(int code) {
  return code >= Input::kMouseCodeBase && code < Input::kMouseCodeBase + Input::kMouseButtonCount;
}

bool KeyGroup::IsValidCode(int code) { return (code > kEmpty && code < Input::kMouseCodeBase) || IsMouseCode(code); }

template <typename KeyQuery, typename MouseQuery>
bool KeyGroup::AnyCode(KeyQuery key, MouseQuery mouse) const {
  for (int code : m_codes) {
    if (code == kEmpty) continue;
    // The first match ends the search.
    if (IsMouseCode(code) ? mouse(code) : key(code)) return true;
  }
  return false;
}

bool KeyGroup::IsHeld(const Input& input) const {
  return AnyCode([&](int c) { return input.IsKeyDown(c); }, [&](int c) { return input.IsMouseDown(c); });
}

bool KeyGroup::IsPressed(const Input& input) const {
  return AnyCode([&](int c) { return input.IsKeyTriggered(c); }, [&](int c) { return input.IsMouseTriggered(c); });
}

bool KeyGroup::IsReleased(const Input& input) const {
  return AnyCode([&](int c) { return input.IsKeyReleased(c); }, [&](int c) { return input.IsMouseReleased(c); });
}

}  // namespace Tenvik
