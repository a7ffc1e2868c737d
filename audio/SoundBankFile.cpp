/*
 * Turns the text of a sound bank into entries, one line at a time. ParseSoundBank splits the text
 * and keeps the lines that ParseSoundBankLine accepts.
 */
#include "audio/SoundBankFile.h"

#include <sstream>

namespace Tenvik {

namespace {

bool ReadFlag(std::istream& in, bool& flag) {
  int value = 0;
  if (!(in >> value)) return false;
  flag = value != 0;
  return true;
}

}  // namespace

bool ParseSoundBankLine(std::string line, SoundBankEntry& entry) {
  // ParseSoundBank reuses one entry for all lines, so without this reset a short line would
  // inherit fields from the line before.
  entry = SoundBankEntry{};
  // Files written on Windows end their lines with "\r\n".
  if (!line.empty() && line.back() == '\r') line.pop_back();
  if (line.empty() || line[0] == '#') return false;
  std::istringstream in(line);
  in >> entry.name >> entry.file;
  // Reading stops at the first bad field. "door door.ogg 1 0 0.5" gives is3D true, loop false and
  // volume 0.5, and dynamic stays false.
  if (in && ReadFlag(in, entry.is3D) && ReadFlag(in, entry.loop)) {
    float volume = 0;
    if (in >> volume) {
      entry.volume = volume;
      ReadFlag(in, entry.dynamic);
    }
  }
  return true;
}

std::vector<SoundBankEntry> ParseSoundBank(const std::string& text) {
  std::vector<SoundBankEntry> entries;
  std::istringstream lines(text);
  std::string line;
  SoundBankEntry entry;
  while (std::getline(lines, line))
    if (ParseSoundBankLine(line, entry)) entries.push_back(entry);
  return entries;
}

}  // namespace Tenvik
