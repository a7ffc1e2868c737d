/*
 * Checks the two-way table between SDL scancodes and the engine's key codes. The named cases
 * obtain a scancode by parsing a script line and convert it in both directions; the last test
 * walks all 256 codes to show that the table is one to one. In both directions 0 means that there
 * is no counterpart.
 */
#include "platform/KeyCodes.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/ScriptedInput.h"

namespace Tenvik {
namespace {

struct NamedKey {
  const char* sdlName;
  int key;
};

void PrintTo(const NamedKey& k, std::ostream* os) { *os << k.sdlName << " = " << k.key; }

// The keys the game reads, by the name SDL gives the physical key.
class GameKeys : public ::testing::TestWithParam<NamedKey> {};

TEST_P(GameKeys, MapToTheirEngineCodeAndBack) {
  const NamedKey& k = GetParam();
  Platform::ScriptedInput script;
  std::string error;
  ASSERT_TRUE(script.Parse(std::string("1 key_down ") + k.sdlName, "keys", error)) << error;
  // The script is only parsed, never queued: it serves to turn SDL's key name into a scancode.
  const int scancode = script.Events().at(0).scancode;
  EXPECT_EQ(Platform::KeyCodeFromScancode(scancode), k.key) << k.sdlName;
  EXPECT_EQ(Platform::ScancodeFromKeyCode(k.key), scancode) << k.sdlName;
}

INSTANTIATE_TEST_SUITE_P(
    UsedByTheGame, GameKeys,
    ::testing::Values(NamedKey{"Escape", 1}, NamedKey{"Backspace", 14}, NamedKey{"W", 17},
                      NamedKey{"P", 25}, NamedKey{"Return", 28}, NamedKey{"A", 30},
                      NamedKey{"D", 32}, NamedKey{"Space", 57}, NamedKey{"Right Ctrl", 157},
                      NamedKey{"Up", 200}, NamedKey{"Left", 203}, NamedKey{"Right", 205},
                      NamedKey{"Down", 208}, NamedKey{"Left Shift", 42},
                      NamedKey{"Keypad Enter", 156}, NamedKey{"F12", 88}));

TEST(KeyCodes, EveryMappedCodeRoundTripsThroughOneScancode) {
  std::set<int> scancodes;
  int mapped = 0;
  for (int key = 0; key < 256; ++key) {
    const int scancode = Platform::ScancodeFromKeyCode(key);
    // Codes without a scancode are left out here; the count after the loop keeps a lost entry from
    // passing unnoticed.
    if (scancode == 0) continue;
    ++mapped;
    EXPECT_EQ(Platform::KeyCodeFromScancode(scancode), key) << key;
    // insert returns false in second when the scancode is already in the set, that is, when two
    // engine codes share it.
    EXPECT_TRUE(scancodes.insert(scancode).second) << "scancode used twice: " << scancode;
    // The input system's mouse codes begin at 238, so a key code above 237 could be taken for a
    // button.
    EXPECT_LE(key, 237);
  }
  EXPECT_EQ(mapped, 136);  // the whole table of keys that have an SDL scancode
  // Keys with no engine code, and numbers that are no scancode, give 0.
  for (int scancode : {-1, 0, 100000}) EXPECT_EQ(Platform::KeyCodeFromScancode(scancode), 0);
  for (int key : {0, 84, 145, 238, -3}) EXPECT_EQ(Platform::ScancodeFromKeyCode(key), 0);
}

}  // namespace
}  // namespace Tenvik
