// Physics bodies from object files: the object is made twice, so that its body meets a copy of
// itself, and the game runs a few frames (the Factory's pass and the world's fixed steps).
#include <cstddef>
#include <cstdint>

#include "fuzz/support/FuzzEngine.h"
#include "fuzz/support/InputFile.h"

namespace {
constexpr int kFrames = 4;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Tenvik::Fuzz::FuzzEngine& engine = Tenvik::Fuzz::FuzzEngine::Get();
  const std::string path = Tenvik::Fuzz::WriteInputFile("body.xml", data, size);
  engine.GetFactory().CreateAndInitialize(path);
  engine.GetFactory().CreateAndInitialize(path);
  for (int frame = 0; frame < kFrames; ++frame) engine.GetEngine().Update();
  engine.DestroyAllObjects();
  return 0;
}
