// ".ani" animation files, as a sprite's animation list reads them.
#include <cstddef>
#include <cstdint>

#include "fuzz/support/InputFile.h"
#include "graphics/AnimationSet.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = Tenvik::Fuzz::WriteInputFile("input.ani", data, size);
  Tenvik::AnimationSet set;
  Tenvik::ReadAnimationFile(path, set);
  return 0;
}
