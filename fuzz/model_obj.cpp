// Model files (the OBJ subset the graphics start-up reads).
#include <cstddef>
#include <cstdint>
#include <string>

#include "graphics/ModelFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<std::size_t> unusedLines;
  Tenvik::ParseModel(text, &unusedLines);
  return 0;
}
