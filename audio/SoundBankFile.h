#pragma once
#include <string>
#include <vector>

namespace Tenvik {

// One line of "sound_bank.txt": name, file (relative to the Sounds directory), is3D, loop,
// volume and dynamic, separated by white space.
struct SoundBankEntry {
  std::string name;
  std::string file;
  bool is3D = false;
  bool loop = false;
  float volume = 0;
  bool dynamic = false;
};

// Reads one line (a trailing carriage return is dropped). False for the lines the bank skips:
// empty ones and those starting with '#'. Fields that cannot be read, and every field after
// them, keep the value zero or empty.
bool ParseSoundBankLine(std::string line, SoundBankEntry& entry);

// Every entry of a whole bank, in file order. Lines end with a line feed.
std::vector<SoundBankEntry> ParseSoundBank(const std::string& text);

}  // namespace Tenvik
