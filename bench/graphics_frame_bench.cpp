// The graphics system's frame on the software renderer: whole frames at 1366 x 768 with
// 0, 1 000 and 5 000 sprites over ten batches, next to the floor of as many full-screen passes
// through a trivial shader; the processor's sprite vertex generation; and the heap allocations
// of a steady-state frame, counted by replacing operator new.
//
// Run from the repository root (it reads Resources/Shaders, Models, Animations and Archetypes),
// with SDL_VIDEODRIVER=offscreen LIBGL_ALWAYS_SOFTWARE=1 when there is no display.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <vector>

#include "engine/BlockAllocator.h"
#include "engine/BlockNew.h"
#include "engine/Engine.h"
#include "engine/MathFunctions.h"
#include "engine/Random.h"
#include "game/EngineTypes.h"
#include "graphics/Graphics.h"
#include "graphics/ImageFile.h"
#include "graphics/ModelFile.h"
#include "graphics/OpenGLContext.h"
#include "graphics/Sprite.h"
#include "objects/Factory.h"
#include "objects/GameObject.h"
#include "objects/Transform.h"
#include "platform/MessageBox.h"
#include "platform/Window.h"

namespace {
// Measures whole graphics frames against a floor of equally many full-screen passes, and sprite
// vertex building on its own. The replaced operator new counts into one shared counter, which
// BM_Frame reads before and after its timed loop. World is built once, on first use: it writes its
// own textures, opens a window and starts the engine. It must exist before a PassFloor, whose
// constructor uses g_graphics. BM_Frame adds its sprites to that shared world and releases them at
// the end, so runs don't pile up.
std::atomic<long long> g_heapAllocations{0};
}

// The replacements pair malloc with free; GCC cannot see that through inlining.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
  // Relaxed order is enough, since the counter is only a total and no other data is published
  // through it.
  g_heapAllocations.fetch_add(1, std::memory_order_relaxed);
  // malloc(0) may return null, which would be taken for a failure here, so a request for zero
  // bytes becomes one byte.
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
// Forwards to the single-object form, so an array allocation is counted once.
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
// The compiler may call the sized forms instead, so they too must hand the memory back to free.
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

using namespace Tenvik;
namespace fs = std::filesystem;

constexpr unsigned int kWidth = 1366;
constexpr unsigned int kHeight = 768;
constexpr int kBatches = 10;
// The floor's pass count for a frame without sprites. With sprites kBatches is added: 16 + 10 =
// 26.
constexpr int kFixedPasses = 16;

// One engine with a Factory and the graphics system for the whole program.
class World {
 public:
  static World& Get() {
    static World world;
    return world;
  }

  Engine& engine() { return *m_engine; }

  // The objects are not handed to the Factory here: the caller keeps the pointers and must pass
  // them to Release. Textures and layers cycle with the index, so sprite 13 gets sheet3 and layer
  // 6.
  std::vector<GameObject*> AddSprites(int count) {
    std::vector<GameObject*> objects;
    const float halfWidth = g_graphics->GetVirtualWidth() / 2,
                halfHeight = g_graphics->GetVirtualHeight() / 2;
    for (int i = 0; i < count; ++i) {
      GameObject* object = BlockNew<GameObject>();
      auto* transform = BlockNew<Transform>();
      object->AddComponent(transform);
      auto* sprite = BlockNew<Sprite>();
      object->AddComponent(sprite);
      sprite->ChangeTexture("sheet" + std::to_string(i % kBatches));
      sprite->SetZLayer(i % 7);
      sprite->Initialize();
      transform->pos = Vec2(RandomRange(-halfWidth, halfWidth), RandomRange(-halfHeight, halfHeight));
      transform->scale = Vec2(2, 2);
      transform->angle = RandomRange(0, 360);
      // The pose is set after Initialize, so this update with no elapsed time runs with the final
      // position, scale and angle in place.
      sprite->Update(0);
      objects.push_back(object);
    }
    return objects;
  }

 private:
  // The texture files, resource directories, settings, screen mode and window are all in place
  // before Initialize and LoadAllTextures run.
  World() {
    Platform::SetMessageBoxesShown(false);
    g_blockAllocator = &m_allocator;
    RegisterEngineTypes();
    SRand(3);
    m_folder = fs::temp_directory_path() / "morvane-graphics-bench";
    fs::create_directories(m_folder / "Textures");
    fs::create_directories(m_folder / "Fonts");
    for (int i = 0; i < kBatches; ++i) {
      std::vector<unsigned char> rgba(16 * 16 * 4, 255);
      // Overwrites only the red byte of each pixel and leaves green, blue and alpha at 255. Red is
      // 0 for sheet0 and 9 * 25 = 225 for sheet9, which still fits in a byte.
      for (std::size_t p = 0; p < rgba.size(); p += 4) rgba[p] = static_cast<unsigned char>(i * 25);
      WritePngFile((m_folder / "Textures" / ("sheet" + std::to_string(i) + ".png")).string(), rgba,
                   16, 16);
    }
    m_engine = std::make_unique<Engine>();
    m_engine->SetFixedStep(true);
    m_engine->AddResourceDirectory("Shaders", "Resources/Shaders/");
    m_engine->AddResourceDirectory("Models", "Resources/Models/");
    m_engine->AddResourceDirectory("Animations", "Resources/Animations/");
    m_engine->AddResourceDirectory("Archetypes", "Resources/Objects/Archetypes/");
    m_engine->AddResourceDirectory("Textures", (m_folder / "Textures").string() + "/");
    m_engine->AddResourceDirectory("Fonts", (m_folder / "Fonts").string() + "/");
    m_engine->GetSettings() = {static_cast<int>(kWidth), static_cast<int>(kHeight), false, false};
    // Offers a single mode that matches the size in the settings and the window.
    OpenGLContext::OverrideScreenModes(std::vector<ScreenMode>{{kWidth, kHeight, 60, 1}});
    m_window = std::make_unique<Platform::Window>("Morvane", kWidth, kHeight, false);
    m_engine->AddSystem(new Factory());
    m_engine->AddSystem(new Graphics());
    // The textures are loaded only if Initialize succeeded. A failure of either ends the program,
    // because the benchmarks use g_graphics without further checks.
    if (!m_engine->Initialize() || !g_graphics->LoadAllTextures()) std::abort();
    m_window->PumpMessages();
  }

  // Declared first so that it is destroyed last, after the engine.
  BlockAllocator m_allocator;
  fs::path m_folder;
  std::unique_ptr<Engine> m_engine;
  std::unique_ptr<Platform::Window> m_window;
};

// Clearing the vector leaves the caller no pointers to deleted objects.
void Release(std::vector<GameObject*>& objects) {
  for (GameObject* object : objects) DeleteTemplate(object);
  objects.clear();
}

// Full-screen quads through "basic" and "texture" between two full-size targets, then one to
// the back buffer and a present: what a frame of that many passes costs at the least.
class PassFloor {
 public:
  PassFloor() {
    GraphicsContext& context = *g_graphics->GetContext();
    for (ResourceHandle& target : m_targets) target = context.CreateRenderTarget(kWidth, kHeight);
    const auto quad = QuadVerticesOf(*g_graphics->FindModel("fullscreen_quad"));
    m_quad = context.CreateVertexBuffer(kStaticBuffer, sizeof(quad), quad.data());
  }
  // Draws passes - 1 quads off screen and one more at the end, so 26 passes are 25 + 1. The count
  // should be at least 1, as the final quad is drawn in any case.
  void Frame(int passes) {
    GraphicsContext& context = *g_graphics->GetContext();
    context.SetViewport(0, 0, kWidth, kHeight);
    context.SetPrimitiveTopology(kTriangleList);
    context.SetBlendState(kBlendAlpha);
    context.SetVertexShader(g_graphics->FindVertexShader("basic"));
    context.SetPixelShader(g_graphics->FindPixelShader("texture"));
    context.SetVertexBuffer(sizeof(SpriteVertex), 0, m_quad);
    for (int i = 0; i < passes - 1; ++i) {
      // The two targets swap roles each pass, so a pass never samples the target it is drawing
      // into.
      context.SetRenderTarget(m_targets[i % 2]);
      context.SetTexture(m_targets[(i + 1) % 2]);
      context.Draw(6, 0);
    }
    context.BeginFrame();
    // With an even count, as in 16 or 26, the last off-screen pass has an even index and wrote
    // target 0, so the final quad shows the newest result.
    context.SetTexture(m_targets[0]);
    context.Draw(6, 0);
    context.Present();
  }

 private:
  ResourceHandle m_targets[2];
  ResourceHandle m_quad;
};

// Returns the mean of 30 frames after 3 untimed ones. The static floor is built on the first call,
// so World must already exist by then.
double SecondsPerFloorFrame(int passes) {
  static PassFloor floor;
  for (int i = 0; i < 3; ++i) floor.Frame(passes);
  constexpr int kFrames = 30;
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kFrames; ++i) floor.Frame(passes);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / kFrames;
}

void BM_Frame(benchmark::State& state) {
  World& world = World::Get();
  std::vector<GameObject*> sprites = world.AddSprites(static_cast<int>(state.range(0)));
  for (int i = 0; i < 3; ++i) world.engine().Update();  // warm-up: programs linked, buffers sized
  // Taken after the sprites are made and the warm-up has run, so that neither is counted.
  const long long allocationsBefore = g_heapAllocations.load();
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) world.engine().Update();
  const double frameSeconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
      static_cast<double>(state.iterations());
  // Read before the floor is measured, since allocations made there don't belong to the frame.
  const long long allocations = g_heapAllocations.load() - allocationsBefore;
  const int passes = kFixedPasses + (state.range(0) > 0 ? kBatches : 0);
  // Runs outside the timed loop, so it doesn't add to the reported time. It uses the same steady
  // clock as frameSeconds, which makes the ratio compare like with like.
  const double floorSeconds = SecondsPerFloorFrame(passes);
  state.counters["heap_allocs_per_frame"] =
      static_cast<double>(allocations) / static_cast<double>(state.iterations());
  state.counters["floor_ms"] = floorSeconds * 1000;
  state.counters["frame_over_floor"] = frameSeconds / floorSeconds;
  // Without this the sprites would stay for the next run, and the 5000 case would draw 6000.
  Release(sprites);
}
BENCHMARK(BM_Frame)->Arg(0)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PassFloor(benchmark::State& state) {
  // Must come before the static below, whose constructor needs g_graphics.
  World::Get();
  static PassFloor floor;
  for (auto _ : state) floor.Frame(static_cast<int>(state.range(0)));
}
// The same two pass counts, 16 and 26, that BM_Frame compares its frames with.
BENCHMARK(BM_PassFloor)->Arg(kFixedPasses)->Arg(kFixedPasses + kBatches)
    ->Unit(benchmark::kMillisecond)->UseRealTime();

// The processor's part alone: 1 000 sprites transformed into one batch.
void BM_SpriteVertices1000(benchmark::State& state) {
  ModelVertices quad;
  if (!ReadModelFile("Resources/Models/quad.obj", quad)) {
    state.SkipWithError("Resources/Models/quad.obj not found: run from the repository root");
    return;
  }
  // Keeps World's allocator if an earlier benchmark has set it. Run alone, this benchmark makes
  // one that stays until the program ends.
  g_blockAllocator = g_blockAllocator ? g_blockAllocator : new BlockAllocator();
  SRand(5);
  constexpr int kSprites = 1000;
  // Held through pointers so that the addresses given to SetTransform stay valid while the vector
  // grows. Declared before the sprites, the transforms also outlive them.
  std::vector<std::unique_ptr<Transform>> transforms;
  std::vector<std::unique_ptr<Sprite>> sprites;
  for (int i = 0; i < kSprites; ++i) {
    transforms.push_back(std::make_unique<Transform>());
    transforms.back()->pos = Vec2(RandomRange(-600, 600), RandomRange(-300, 300));
    transforms.back()->angle = RandomRange(0, 360);
    sprites.push_back(std::make_unique<Sprite>());
    sprites.back()->SetTransform(transforms.back().get());
    sprites.back()->SetTextureSize({64, 64});
    sprites.back()->SetFrameSize({32, 32});
    sprites.back()->Update(0);
  }
  Matrix4 toClip;
  MatrixOrthographic(&toClip, 1366, 768, 0, 1);
  SpriteBatch batch("basic", "texture", "default", "sheet", 0);
  for (auto _ : state) {
    // Starts each iteration empty; otherwise the batch would grow by 1000 sprites every time.
    batch.Clear();
    for (const auto& sprite : sprites) batch.AppendSprite(*sprite, quad, toClip);
    // Keeps the compiler from dropping the vertex work, whose result is not used otherwise.
    benchmark::DoNotOptimize(batch.Vertices());
  }
  state.SetItemsProcessed(state.iterations() * kSprites);
}
BENCHMARK(BM_SpriteVertices1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
