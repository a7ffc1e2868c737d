// Scripted keyboard and mouse input (--input FILE).
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/ScriptedInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The explicit size keeps zero bytes inside the input.
  const std::string text(reinterpret_cast<const char*>(data), size);
  Tenvik::Platform::ScriptedInput script;
  std::string error;
  // Rejected text is a normal outcome here, so the error goes unread; no file is written.
  script.Parse(text, "input.txt", error);
  return 0;
}
