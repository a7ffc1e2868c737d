// Object files (archetypes, menu elements, tile sheets): made and initialised by the Factory as
// the game makes them, then updated for one frame.
#include <cstddef>
#include <cstdint>

#include "fuzz/support/FuzzEngine.h"
#include "fuzz/support/InputFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Tenvik::Fuzz::FuzzEngine& engine = Tenvik::Fuzz::FuzzEngine::Get();
  const std::string path = Tenvik::Fuzz::WriteInputFile("object.xml", data, size);
  engine.GetFactory().CreateAndInitialize(path);
  engine.GetFactory().Update(0.016f);
  engine.DestroyAllObjects();
  return 0;
}
