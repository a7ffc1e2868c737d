// Particle-system files: an object file whose ParticleSystem sprays clones of its Sprite. The
// object is made as the game makes it and runs for a few fixed steps, so that the counts, rates
// and texture choices the file gives are used.
#include <cstddef>
#include <cstdint>

#include "fuzz/support/FuzzEngine.h"
#include "fuzz/support/InputFile.h"

namespace {
constexpr int kSteps = 8;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Tenvik::Fuzz::FuzzEngine& engine = Tenvik::Fuzz::FuzzEngine::Get();
  const std::string path = Tenvik::Fuzz::WriteInputFile("particles.xml", data, size);
  engine.GetFactory().CreateAndInitialize(path);
  for (int step = 0; step < kSteps; ++step) engine.GetFactory().Update(0.016f);
  engine.DestroyAllObjects();
  return 0;
}
