// Scene files: loaded in place (no loader thread), taken over by the Factory as after a real
// load, updated for one frame and left again. Tile maps the scene names are looked for among
// the inputs, so only the scene file itself varies.
#include <cstddef>
#include <cstdint>

#include "flow/Scene.h"
#include "fuzz/support/FuzzEngine.h"
#include "fuzz/support/InputFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Tenvik::Fuzz::FuzzEngine& engine = Tenvik::Fuzz::FuzzEngine::Get();
  Tenvik::Factory& factory = engine.GetFactory();
  Tenvik::Fuzz::WriteInputFile("scene.xml", data, size);
  Tenvik::Scene scene("scene");
  Tenvik::Factory::HandOverHooks hooks;
  hooks.finishLoading = [&scene] { scene.FinishLoading(); };
  factory.SetHandOverHooks(hooks);
  scene.Enter();
  factory.Update(0.016f);  // the hand-over
  scene.Update(0.016f);
  factory.Update(0.016f);
  scene.Exit();
  factory.SetHandOverHooks({});
  engine.DestroyAllObjects();
  return 0;
}
