// The sound bank ("sound_bank.txt" of the Sounds directory), as the sound manager reads it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "audio/SoundBankFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  Tenvik::ParseSoundBank(text);
  return 0;
}
