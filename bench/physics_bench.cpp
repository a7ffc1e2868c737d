// The physics world: the fluid neighbour search against the plain scan it replaces, the
// bounding trees against Box2D's b2DynamicTree fed the same boxes, and whole world steps.
// Run pinned to one core (taskset -c N) from the repository root.
#include <benchmark/benchmark.h>
#include <box2d/b2_dynamic_tree.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/BlockAllocator.h"
#include "engine/BlockNew.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "game/EngineTypes.h"
#include "objects/Factory.h"
#include "graphics/Graphics.h"
#include "objects/Transform.h"
#include "physics/BoundingTree.h"
#include "physics/NeighbourGrid.h"
#include "physics/Physics.h"
#include "physics/PhysicsBody.h"
#include "physics/PhysicsWorld.h"
#include "platform/MessageBox.h"

namespace {

using namespace Tenvik;

constexpr float kRangeSquared = 1800;
constexpr int kNeighbours = 6;

struct Positions {
  std::vector<float> x, y;
};

// A resting pool: rows of particles 14 apart with a little jitter, in list order row by row.
Positions Pool(int count) {
  std::mt19937 random(1);
  std::uniform_real_distribution<float> jitter(-2, 2);
  Positions p;
  const int wide = 200;
  for (int i = 0; i < count; ++i) {
    p.x.push_back((i % wide) * 14.0f + jitter(random));
    p.y.push_back((i / wide) * 14.0f + jitter(random));
  }
  return p;
}

// Thrown water spread over a wide area: few neighbours, so the scan looks at every particle.
Positions Spray(int count) {
  std::mt19937 random(2);
  std::uniform_real_distribution<float> place(0, 8000);
  Positions p;
  for (int i = 0; i < count; ++i) {
    p.x.push_back(place(random));
    p.y.push_back(place(random));
  }
  return p;
}

void SearchGrid(benchmark::State& state, Positions (*make)(int)) {
  const Positions p = make(static_cast<int>(state.range(0)));
  NeighbourGrid grid;
  std::vector<NeighbourPair> pairs;
  for (auto _ : state) {
    grid.FindPairs(p.x, p.y, kRangeSquared, kNeighbours, pairs);
    benchmark::DoNotOptimize(pairs.data());
  }
  state.counters["pairs"] = static_cast<double>(pairs.size());
}

void SearchScan(benchmark::State& state, Positions (*make)(int)) {
  const Positions p = make(static_cast<int>(state.range(0)));
  std::vector<NeighbourPair> pairs;
  for (auto _ : state) {
    ScanNeighbourPairs(p.x, p.y, kRangeSquared, kNeighbours, pairs);
    benchmark::DoNotOptimize(pairs.data());
  }
  state.counters["pairs"] = static_cast<double>(pairs.size());
}

BENCHMARK_CAPTURE(SearchGrid, Pool, Pool)->Arg(2000)->Arg(20000)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(SearchScan, Pool, Pool)->Arg(2000)->Arg(20000)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(SearchGrid, Spray, Spray)->Arg(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(SearchScan, Spray, Spray)->Arg(2000)->Unit(benchmark::kMicrosecond);

// ---------------------------------------------------------------------------------------------
// A world with an engine, a factory and the physics system.

class Scene {
 public:
  Scene() {
    static BlockAllocator allocator;  // outlives every scene of the run
    g_blockAllocator = &allocator;
    Platform::SetMessageBoxesShown(false);
    RegisterEngineTypes();
    m_engine = std::make_unique<Engine>();
    m_factory = new Factory();
    for (const char* group : {"fluid", "tiles"}) m_factory->CreateObjectGroup(group);
    m_physics = new Physics();
    m_engine->AddSystem(m_factory);
    m_engine->AddSystem(m_physics);
    m_engine->Initialize();
  }
  ~Scene() { m_engine.reset(); }

  PhysicsBody* Add(Vec2 position, int shape, float radius, bool isStatic, int layer,
                   std::vector<int> collides) {
    GameObject* object = m_factory->NewObject();
    object->m_name = shape == Particle ? "drop" : "body";
    if (shape == Particle) object->m_objectGroupName = "fluid";
    auto* transform = BlockNew<Transform>();
    transform->pos = position;
    object->AddComponent(transform);
    auto* body = BlockNew<PhysicsBody>();
    body->m_shape = shape;
    body->m_radius = radius;
    body->m_static = isStatic;
    body->m_mass = 1;
    body->m_collisionLayer = layer;
    for (size_t i = 0; i < collides.size(); ++i) body->m_collidesWith[i] = collides[i];
    object->AddComponent(body);
    m_factory->AddObject(object, false);
    object->Initialize();
    return body;
  }

  // A basin of tiles with `bodies` crates above it and a pool of `particles` drops in it, ten
  // rows deep and 30 apart (a pool that stays in its basin).
  void Level(int bodies, int particles) {
    const int wide = std::max(1, particles / 10);
    const int columns = static_cast<int>(wide * 30 / 64) + 3;
    for (int c = 0; c < columns; ++c) Add(Vec2(c * 64 + 32.0f, 32), Polygon, 0, true, 2, {});
    for (int r = 1; r < 12; ++r) {
      Add(Vec2(32, r * 64 + 32.0f), Polygon, 0, true, 2, {});
      Add(Vec2((columns - 1) * 64 + 32.0f, r * 64 + 32.0f), Polygon, 0, true, 2, {});
    }
    for (int i = 0; i < bodies; ++i)
      Add(Vec2(100 + i * 70.0f, 700), Polygon, 0, false, 0, {2, 0});
    for (int i = 0; i < particles; ++i)
      Add(Vec2(72 + (i % wide) * 30.0f, 72 + (i / wide) * 30.0f), Particle, 8, false, 3, {2});
  }

  void Frame() {
    UpdateObjects();
    m_physics->GetWorld()->Step(0.016f);
  }
  void UpdateObjects() { m_factory->Update(0.016f); }
  PhysicsWorld& World() { return *m_physics->GetWorld(); }

 private:
  std::unique_ptr<Engine> m_engine;
  Factory* m_factory = nullptr;
  Physics* m_physics = nullptr;
};

// Particles whose leaf one more step relinks (its stored box changes).
int CountRelinks(Scene& scene) {
  const BoundingTree& tree = scene.World().GetParticleTree();
  const auto box = [&](const PhysicsBody* p) { return tree.GetNode(p->GetTreeProxy()); };
  std::vector<BoundingTree::Node> before;
  for (const PhysicsBody* p : scene.World().GetParticles()) before.push_back(box(p));
  scene.Frame();
  int relinks = 0;
  for (size_t i = 0; i < before.size(); ++i) {
    const BoundingTree::Node now = box(scene.World().GetParticles()[i]);
    relinks += now.minX != before[i].minX || now.minY != before[i].minY;
  }
  return relinks;
}

// One world step (the objects' own updates are outside the timing).
void WorldStep(benchmark::State& state) {
  SetLogSink([](const std::string&) {});
  Scene scene;
  scene.Level(static_cast<int>(state.range(1)), static_cast<int>(state.range(0)));
  for (int i = 0; i < 120; ++i) scene.Frame();  // let the pool settle in
  for (auto _ : state) {
    state.PauseTiming();
    scene.Frame();
    state.ResumeTiming();
    scene.World().Step(0.016f);
  }
  state.counters["fluidPairs"] = scene.World().GetFluidPairCount();
  state.counters["particleRelinks"] = CountRelinks(scene);
  state.counters["particleTreeHeight"] = scene.World().GetParticleTree().ComputeHeight();
  state.counters["staticTreeHeight"] = scene.World().GetStaticTree().ComputeHeight();
  SetLogSink(nullptr);
}

BENCHMARK(WorldStep)->Args({2000, 0})->Args({2000, 50})->Args({20000, 0})->Unit(benchmark::kMillisecond);

// The step as a frame runs it, right after the objects' updates have refreshed the bodies'
// boxes: the particles that moved are relinked (WorldStep's second step relinks none).
void FrameStep(benchmark::State& state) {
  SetLogSink([](const std::string&) {});
  Scene scene;
  scene.Level(static_cast<int>(state.range(1)), static_cast<int>(state.range(0)));
  for (int i = 0; i < 120; ++i) scene.Frame();
  for (auto _ : state) {
    state.PauseTiming();
    scene.UpdateObjects();
    state.ResumeTiming();
    scene.World().Step(0.016f);
  }
  state.counters["particleRelinks"] = CountRelinks(scene);
  SetLogSink(nullptr);
}

BENCHMARK(FrameStep)->Args({2000, 0})->Args({2000, 50})->Args({20000, 0})->Unit(benchmark::kMillisecond);

// The stages of one step on their own, to see where a step's time goes.
void StepStages(benchmark::State& state) {
  SetLogSink([](const std::string&) {});
  Scene scene;
  scene.Level(0, static_cast<int>(state.range(0)));
  for (int i = 0; i < 120; ++i) scene.Frame();
  const int stage = static_cast<int>(state.range(1));
  PhysicsWorld& world = scene.World();
  for (auto _ : state) {
    state.PauseTiming();
    scene.Frame();
    world.MarkOffScreen();
    world.IntegrateParticles(0.016f);
    if (stage > 0) state.ResumeTiming();
    world.RefitParticles();
    world.IntegrateDynamics(0.016f);
    if (stage == 1) state.PauseTiming();
    if (stage == 2) state.ResumeTiming();
    for (int pass = 0; pass < 4; ++pass) world.CollisionPass(pass);
    if (stage == 2) state.PauseTiming();
    if (stage == 3) state.ResumeTiming();
    world.Relax(0.016f);
    if (stage != 3) state.ResumeTiming();
  }
  SetLogSink(nullptr);
}

// The outlines the physics system can queue after every step (the graphics system discards
// them undrawn), for a world of that many particles, queued (1) or skipped (0, the default).
void DebugOutlines(benchmark::State& state) {
  SetLogSink([](const std::string&) {});
  Scene scene;
  scene.Level(0, static_cast<int>(state.range(0)));
  scene.World().SetDebugOutlinesQueued(state.range(1) != 0);
  std::size_t vertices = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto graphics = std::make_unique<Graphics>();  // not started: it only collects the lines
    state.ResumeTiming();
    scene.World().DrawDebug();
    state.PauseTiming();
    vertices = graphics->GetDebugLineVertexCount();
    graphics.reset();
    state.ResumeTiming();
  }
  state.counters["lineVertices"] = static_cast<double>(vertices);
  SetLogSink(nullptr);
}

BENCHMARK(DebugOutlines)->Args({2000, 1})->Args({20000, 1})->Args({20000, 0})->Unit(benchmark::kMillisecond);

// Stage 1: refits and dynamic integration; 2: the collision passes; 3: the relaxation.
BENCHMARK(StepStages)->Args({20000, 1})->Args({20000, 2})->Args({20000, 3})->Unit(benchmark::kMillisecond);

// The relaxation alone, on the pool a world step leaves.
void Relaxation(benchmark::State& state) {
  SetLogSink([](const std::string&) {});
  Scene scene;
  scene.Level(0, static_cast<int>(state.range(0)));
  for (int i = 0; i < 120; ++i) scene.Frame();
  for (auto _ : state) scene.World().Relax(0.016f);
  SetLogSink(nullptr);
}

BENCHMARK(Relaxation)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

// ---------------------------------------------------------------------------------------------
// Trees: a 200 x 50 tile level in a static tree and 200 moving bodies in a dynamic tree; each
// iteration moves the bodies, refits their leaves, and walks the body pairs and the body-tile
// pairs. Box2D gets the same boxes in its metres (64 units each), where its margin (0.1 m) is
// close to ours (5 units).

constexpr int kTileColumns = 200, kTileRows = 50, kMovers = 200;
constexpr float kMetre = 64;

struct Mover {
  float x, y, vx, vy;
};

std::vector<Mover> Movers() {
  std::mt19937 random(3);
  std::uniform_real_distribution<float> px(0, kTileColumns * 64.0f), py(0, kTileRows * 64.0f),
      v(-3, 3);
  std::vector<Mover> movers;
  for (int i = 0; i < kMovers; ++i) movers.push_back({px(random), py(random), v(random), v(random)});
  return movers;
}

void Move(std::vector<Mover>& movers) {
  for (Mover& m : movers) {
    m.x += m.vx;
    m.y += m.vy;
    if (m.x < 0 || m.x > kTileColumns * 64.0f) m.vx = -m.vx;
    if (m.y < 0 || m.y > kTileRows * 64.0f) m.vy = -m.vy;
  }
}

AABB MoverBox(const Mover& m) { return AABB(Vec2(m.x - 24, m.y - 24), Vec2(m.x + 24, m.y + 24)); }
AABB TileBox(int c, int r) {
  return AABB(Vec2(c * 64.0f, r * 64.0f), Vec2(c * 64.0f + 64, r * 64.0f + 64));
}

void TreesOurs(benchmark::State& state) {
  BoundingTree tiles, bodies;
  for (int r = 0; r < kTileRows; ++r)
    for (int c = 0; c < kTileColumns; ++c)
      tiles.InsertLeaf(reinterpret_cast<PhysicsBody*>(static_cast<intptr_t>(r * kTileColumns + c + 1)), TileBox(c, r));
  std::vector<Mover> movers = Movers();
  std::vector<int> leaves;
  for (int i = 0; i < kMovers; ++i)
    leaves.push_back(bodies.InsertLeaf(reinterpret_cast<PhysicsBody*>(static_cast<intptr_t>(i + 1)), MoverBox(movers[i])));
  std::vector<BodyPair> pairs;
  pairs.reserve(20000);
  size_t found = 0;
  for (auto _ : state) {
    Move(movers);
    for (int i = 0; i < kMovers; ++i) bodies.UpdateLeaf(leaves[i], MoverBox(movers[i]));
    pairs.clear();
    bodies.SelfPairs(pairs);
    BoundingTree::CrossPairs(bodies, tiles, pairs);
    found = pairs.size();
    benchmark::DoNotOptimize(pairs.data());
  }
  state.counters["pairs"] = static_cast<double>(found);
  state.counters["tileTreeHeight"] = tiles.ComputeHeight();
  state.counters["bodyTreeHeight"] = bodies.ComputeHeight();
}

b2AABB ToBox2D(const AABB& box) {
  b2AABB b;
  b.lowerBound.Set(box.minimum.x / kMetre, box.minimum.y / kMetre);
  b.upperBound.Set(box.maximum.x / kMetre, box.maximum.y / kMetre);
  return b;
}

// The way Box2D's broad phase finds pairs: a query of both trees for every body.
struct PairCollector {
  b2DynamicTree* tree;
  int self;
  bool sameTree;
  std::vector<std::pair<int, int>>* out;
  bool QueryCallback(int32 proxy) {
    if (sameTree && proxy <= self) return true;  // each body pair once
    out->emplace_back(self, proxy);
    return true;
  }
};

void TreesBox2D(benchmark::State& state) {
  b2DynamicTree tiles, bodies;
  for (int r = 0; r < kTileRows; ++r)
    for (int c = 0; c < kTileColumns; ++c) tiles.CreateProxy(ToBox2D(TileBox(c, r)), nullptr);
  std::vector<Mover> movers = Movers();
  std::vector<int> proxies;
  for (int i = 0; i < kMovers; ++i) proxies.push_back(bodies.CreateProxy(ToBox2D(MoverBox(movers[i])), nullptr));
  std::vector<std::pair<int, int>> pairs;
  pairs.reserve(20000);
  size_t found = 0;
  for (auto _ : state) {
    Move(movers);
    for (int i = 0; i < kMovers; ++i)
      bodies.MoveProxy(proxies[i], ToBox2D(MoverBox(movers[i])),
                       b2Vec2(movers[i].vx / kMetre, movers[i].vy / kMetre));
    pairs.clear();
    for (int i = 0; i < kMovers; ++i) {
      const b2AABB fat = bodies.GetFatAABB(proxies[i]);
      PairCollector self{&bodies, proxies[i], true, &pairs};
      bodies.Query(&self, fat);
      PairCollector cross{&tiles, proxies[i], false, &pairs};
      tiles.Query(&cross, fat);
    }
    found = pairs.size();
    benchmark::DoNotOptimize(pairs.data());
  }
  state.counters["pairs"] = static_cast<double>(found);
  state.counters["tileTreeHeight"] = tiles.GetHeight();
  state.counters["bodyTreeHeight"] = bodies.GetHeight();
}

BENCHMARK(TreesOurs)->Unit(benchmark::kMicrosecond);
BENCHMARK(TreesBox2D)->Unit(benchmark::kMicrosecond);

// Area queries: every body asks the tile tree what it overlaps.
void QueriesOurs(benchmark::State& state) {
  BoundingTree tiles;
  for (int r = 0; r < kTileRows; ++r)
    for (int c = 0; c < kTileColumns; ++c)
      tiles.InsertLeaf(reinterpret_cast<PhysicsBody*>(static_cast<intptr_t>(r * kTileColumns + c + 1)), TileBox(c, r));
  const std::vector<Mover> movers = Movers();
  long hits = 0;
  for (auto _ : state) {
    for (const Mover& m : movers) tiles.QueryBox([&](PhysicsBody*) { return ++hits, true; }, MoverBox(m));
  }
  benchmark::DoNotOptimize(hits);
}

struct Counter {
  long hits = 0;
  bool QueryCallback(int32) { return ++hits, true; }
};

void QueriesBox2D(benchmark::State& state) {
  b2DynamicTree tiles;
  for (int r = 0; r < kTileRows; ++r)
    for (int c = 0; c < kTileColumns; ++c) tiles.CreateProxy(ToBox2D(TileBox(c, r)), nullptr);
  const std::vector<Mover> movers = Movers();
  Counter counter;
  for (auto _ : state) {
    for (const Mover& m : movers) tiles.Query(&counter, ToBox2D(MoverBox(m)));
  }
  benchmark::DoNotOptimize(counter.hits);
}

BENCHMARK(QueriesOurs)->Unit(benchmark::kMicrosecond);
BENCHMARK(QueriesBox2D)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
