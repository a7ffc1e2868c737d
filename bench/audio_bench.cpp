// The sound side of a frame: Sound components following their bodies, the mixer's update and
// 0.016 s of mixing on the loopback device; and loading the game's sound bank, which happens
// once, when the main menu is first entered (run from the repository root).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "audio/OpenALAudioLibrary.h"
#include "audio/Sound.h"
#include "audio/SoundManager.h"
#include "audio/SoundSystem.h"
#include "engine/BlockAllocator.h"
#include "engine/Engine.h"
#include "engine/Startup.h"
#include "objects/ComponentOwner.h"
#include "objects/Transform.h"
#include "physics/PhysicsBody.h"
#include "platform/MessageBox.h"

namespace {

using namespace Tenvik;

constexpr int kFrameSamples = 768;  // 0.016 s at 48 kHz

struct Emitter {
  ComponentOwner owner;
  Transform transform;
  PhysicsBody body;
  Sound sound;
  // The components are members here and not allocated for the owner. They are destroyed before it,
  // so its list is emptied first to keep it from touching them.
  ~Emitter() { owner.m_components.clear(); }
};

void SoundFrame(benchmark::State& state) {
  BlockAllocator allocator;
  g_blockAllocator = &allocator;
  Platform::SetMessageBoxesShown(false);
  {
    auto library = std::make_unique<OpenALAudioLibrary>(OpenALAudioLibrary::Rendering::Manual);
    // The system takes over the library, so this plain pointer is kept for rendering and is valid
    // only while the system lives.
    OpenALAudioLibrary* mixer = library.get();
    SoundSystem system(0.015625f, std::move(library));
    AudioSound torch = system.GetSound("Resources/Sounds/fx/torch_loop.ogg", true, true);
    std::vector<std::unique_ptr<Emitter>> emitters;
    for (int i = 0; i < state.range(0); ++i) {
      auto emitter = std::make_unique<Emitter>();
      // Emitters stand 64 world units apart, which the factor 0.015625 turns into 1 audio unit
      // each.
      emitter->transform.pos = {64.0f * i, 32.0f};
      emitter->owner.AddComponent(&emitter->transform);
      emitter->owner.AddComponent(&emitter->body);
      emitter->owner.AddComponent(&emitter->sound);
      emitter->body.Initialize();
      emitter->sound.Initialize();
      emitter->sound.Play(torch);
      emitters.push_back(std::move(emitter));
    }
    // Two floats per sample, one for each stereo side: 768 * 2 = 1536.
    std::vector<float> mixed(kFrameSamples * 2);
    for (auto _ : state) {
      // The groups are moved first, then the system updates, then the samples are drawn, so each
      // pass mixes the current positions. Set-up above is not timed.
      for (auto& emitter : emitters) emitter->sound.Update(0.016f);
      system.Update(0.016f);
      mixer->RenderSamples(mixed.data(), kFrameSamples);
      benchmark::DoNotOptimize(mixed.data());
    }
    // With 300 emitters this reports 100, the limit on channels.
    state.counters["channels"] =
        static_cast<double>(std::min<int>(state.range(0), SoundSystem::kMaxChannels));
  }
  // Cleared only after the inner block has destroyed the emitters and the sound system.
  g_blockAllocator = nullptr;
}
BENCHMARK(SoundFrame)->Arg(1)->Arg(20)->Arg(100)->Arg(300)->Unit(benchmark::kMicrosecond);

void LoadGameSoundBank(benchmark::State& state) {
  BlockAllocator allocator;
  g_blockAllocator = &allocator;
  Platform::SetMessageBoxesShown(false);
  for (auto _ : state) {
    // A new engine each time gives an empty sound cache; with a kept one, later passes would find
    // the files already loaded. Its construction and destruction are therefore timed too.
    Engine engine;
    // Needed before loading, which looks up the "Sounds" directory.
    RegisterResourceDirectories(engine);
    // The sound system has to be there before LoadSoundBank, which returns at once without a
    // started one.
    engine.AddSystem(new SoundSystem(
        0.015625f, std::make_unique<OpenALAudioLibrary>(OpenALAudioLibrary::Rendering::Manual)));
    auto* manager = new SoundManager();
    engine.AddSystem(manager);
    // Called directly, in place of the main menu hook that does it in the game.
    manager->LoadSoundBank();
    benchmark::DoNotOptimize(manager->GetBankSize());
  }
  g_blockAllocator = nullptr;
}
BENCHMARK(LoadGameSoundBank)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
