#pragma once
#include <atomic>
#include <string>

#include "engine/BlockNew.h"
#include "objects/Component.h"
#include "objects/EventHandler.h"

namespace Tenvik::Testing {

// What the scene test components saw; reset by each test.
struct SceneTestLog {
  std::atomic<int> constructions{0};
  int initializations = 0;
  int updates = 0;
  int destructions = 0;
  int signals = 0;
  int probeUpdatesAtInitialize = -1;
  bool fatalArmed = false;
  std::atomic<int> constructorSleepMicroseconds{0};
  void Reset();
};
SceneTestLog& TestLog();

// Counts what happens to it; remembers how often it was updated before it was initialised.
class SceneProbe : public Component {
 public:
  SceneProbe();
  Component* Clone() override { return BlockNew<SceneProbe>(*this); }
  bool Initialize() override;
  void Update(float dt) override;
  void Destroy() override;
  int updates = 0;
};

// Sleeps in its constructor (which runs on the loader thread) to make a load slow.
class SlowComponent : public Component {
 public:
  SlowComponent();
  Component* Clone() override { return BlockNew<SlowComponent>(*this); }
};

// Listens to the signal "ping" from sender 0 once initialised.
class SignalListener : public Component, public EventHandler {
 public:
  SignalListener() : Component("SceneTestListener") {}
  Component* Clone() override { return BlockNew<SignalListener>(*this); }
  bool Initialize() override;
  void Update(float dt) override;
  void Destroy() override;
  void HandleEvent(const std::string& name, void* data) override;
};

// Reports a fatal error from its first update once armed, then carries on.
class FatalOnUpdate : public Component {
 public:
  FatalOnUpdate() : Component("SceneTestFatal") {}
  Component* Clone() override { return BlockNew<FatalOnUpdate>(*this); }
  void Update(float dt) override;
  bool reported = false;
};

// Registers the components above and `count` distinct slow component types named
// "SceneTestSlow0", "SceneTestSlow1", ...; safe to call many times.
void RegisterSceneTestTypes(int slowTypeCount = 60);

}  // namespace Tenvik::Testing

TENVIK_DECLARE_META(Tenvik::Testing::SceneProbe)
TENVIK_DECLARE_META(Tenvik::Testing::SlowComponent)
TENVIK_DECLARE_META(Tenvik::Testing::SignalListener)
TENVIK_DECLARE_META(Tenvik::Testing::FatalOnUpdate)
