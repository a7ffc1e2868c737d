#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Clock.h"
#include "engine/Engine.h"
#include "objects/Component.h"
#include "objects/EventHandler.h"
#include "objects/Factory.h"
#include "objects/GameObject.h"
#include "physics/Physics.h"
#include "physics/PhysicsBody.h"
#include "physics/PhysicsGameHooks.h"
#include "physics/PhysicsWorld.h"
#include "tests/support/TestEnvironment.h"

namespace Tenvik::Testing {

// A clock that moves on by a fixed number of ticks (nanoseconds) every time it is read.
class SteppingClock : public Clock {
 public:
  explicit SteppingClock(std::int64_t ticksPerRead) : m_ticksPerRead(ticksPerRead) {}
  bool QueryFrequency(std::int64_t& ticksPerSecond) override {
    ticksPerSecond = 1000000000;
    return true;
  }
  bool QueryCounter(std::int64_t& ticks) override {
    m_now += m_ticksPerRead;
    ++m_reads;
    ticks = m_now;
    return true;
  }
  void Advance(std::int64_t ticks) { m_now += ticks; }
  int Reads() const { return m_reads; }

 private:
  std::int64_t m_ticksPerRead;
  std::int64_t m_now = 0;
  int m_reads = 0;
};

// A component that stands in for a game component the physics world only looks up by name.
class NamedStub : public Component {
 public:
  explicit NamedStub(const std::string& typeName) : Component(typeName) {}
  MetaType* GetMeta() override;
};

// Records every detection and manifold event sent to one object.
class EventRecorder : public EventHandler {
 public:
  void HandleEvent(const std::string& name, void* data) override;
  void Listen(GameObject* object);
  void Forget();

  struct Record {
    std::string name;
    PhysicsBody* bodyA;
    PhysicsBody* bodyB;
  };
  std::vector<Record> records;
  int Count(const std::string& name) const;
  std::function<void()> onEvent;

 private:
  int m_id = 0;
};

struct BodySpec {
  Vec2 position;
  int shape = Polygon;
  float radius = 0;
  float mass = 0;
  bool isStatic = false;
  bool gravity = true;
  int layer = 0;
  std::vector<int> collidesWith;
  std::vector<Vec2> vertices;  // empty: the default 64 x 64 box
};

// An engine with a factory and the physics system (no graphics), and helpers that make
// objects with bodies the way the factory makes them from files.
class PhysicsFixture : public ::testing::Test {
 protected:
  PhysicsFixture();
  ~PhysicsFixture() override;

  PhysicsWorld& World() { return *physics->GetWorld(); }
  // An object with a transform, a body and the given stub components, added and initialised.
  GameObject* Spawn(const std::string& name, const BodySpec& spec,
                    const std::vector<std::string>& stubs = {});
  GameObject* SpawnWith(const std::string& name, const BodySpec& spec,
                        const std::vector<Component*>& extra);
  static PhysicsBody& Body(GameObject* object) {
    return *object->GetComponent<PhysicsBody>("PhysicsBody");
  }
  // What a frame does to the bodies before the step: every live object updates.
  void UpdateObjects(float dt = 0.016f);
  // One frame's worth of physics: the objects' updates, then a world step.
  void Frame(int frames = 1);
  // A static 64 x 64 tile centred at the position.
  GameObject* Tile(const Vec2& position, int layer = 2);

  MessageBoxRecorder boxes;
  Engine engine;
  Factory* factory = nullptr;
  Physics* physics = nullptr;
};

// Puts the physics hooks back to empty when it goes.
struct HooksGuard {
  ~HooksGuard() { GetPhysicsGameHooks() = PhysicsGameHooks(); }
};

}  // namespace Tenvik::Testing

TENVIK_DECLARE_META(Tenvik::Testing::NamedStub)
