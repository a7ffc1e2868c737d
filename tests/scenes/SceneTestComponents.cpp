/*
 * Test components that report into one shared log, along with the code that registers them as
 * component types. Constructors, updates, destructions and received signals add to the counters
 * behind TestLog(), and tests steer the components through two fields of the same log: the
 * constructor delay and the fatal switch. Besides the four fixed classes, RegisterSceneTestTypes
 * makes numbered types at run time, each pairing a MetaType with a creator that builds the one
 * shared C++ class under that type's name.
 */
#include "tests/scenes/SceneTestComponents.h"

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "engine/FatalError.h"
#include "engine/MetaNotPrimitive.h"
#include "objects/EventHub.h"

TENVIK_DEFINE_META(Tenvik::Testing::SceneProbe, "Tenvik::Testing::SceneTestProbe")
TENVIK_DEFINE_META(Tenvik::Testing::SlowComponent, "Tenvik::Testing::SceneTestSlow")
TENVIK_DEFINE_META(Tenvik::Testing::SignalListener, "Tenvik::Testing::SceneTestListener")
TENVIK_DEFINE_META(Tenvik::Testing::FatalOnUpdate, "Tenvik::Testing::SceneTestFatal")

namespace Tenvik::Testing {

namespace {

// Both settings read on the loader thread are atomics, since a test may change the delay while a
// load runs. Zero or less skips the sleep.
void SleepAsConfigured() {
  int micros = TestLog().constructorSleepMicroseconds.load();
  if (micros > 0) std::this_thread::sleep_for(std::chrono::microseconds(micros));
}

// Many component types, one per name, all of one C++ class: a scene holds one component per
// type name, so a scene with fifty components needs fifty types.
class NumberedSlowComponent : public Component {
 public:
  NumberedSlowComponent(const std::string& name, MetaType* meta) : Component(name), m_meta(meta) {
    TestLog().constructions++;
    SleepAsConfigured();
  }
  Component* Clone() override { return BlockNew<NumberedSlowComponent>(*this); }
  // The meta is kept per object because the C++ class is the same for all numbered types and can't
  // tell them apart.
  MetaType* GetMeta() override { return m_meta; }
  void Update(float /*dt*/) override { ++TestLog().updates; }

 private:
  MetaType* m_meta;
};

class NumberedCreator : public MetaNotPrimitive {
 public:
  explicit NumberedCreator(MetaType* meta) : m_meta(meta) {}
  void Destruct(void* object) override {
    if (object) static_cast<NumberedSlowComponent*>(object)->~NumberedSlowComponent();
  }
  void CopyConstruct(void* destination, const void* source) override {
    if (destination)
      new (destination) NumberedSlowComponent(*static_cast<const NumberedSlowComponent*>(source));
  }
  void Assign(void*, const void*) override {}
  void Construct(void* destination) override {
    if (destination) new (destination) NumberedSlowComponent(m_meta->GetName(), m_meta);
  }
  // New allocates through BlockNew, whereas Construct and CopyConstruct build in memory the caller
  // supplies and do nothing when given null.
  void* New() override { return BlockNew<NumberedSlowComponent>(m_meta->GetName(), m_meta); }

 private:
  MetaType* m_meta;
};

}  // namespace

void SceneTestLog::Reset() {
  constructions = 0;
  initializations = 0;
  updates = 0;
  destructions = 0;
  signals = 0;
  // Minus one means that no probe was initialised, which zero can't express: zero means one was
  // initialised before its first update.
  probeUpdatesAtInitialize = -1;
  fatalArmed = false;
  constructorSleepMicroseconds = 0;
}

SceneTestLog& TestLog() {
  // A local static is built on first use, and C++ makes that safe even if two threads arrive
  // together.
  static SceneTestLog log;
  return log;
}

SceneProbe::SceneProbe() : Component("SceneTestProbe") {}

bool SceneProbe::Initialize() {
  ++TestLog().initializations;
  TestLog().probeUpdatesAtInitialize = updates;
  return true;
}

void SceneProbe::Update(float /*dt*/) {
  ++updates;
  ++TestLog().updates;
}

void SceneProbe::Destroy() {
  // Once the component counts as destroyed, further calls leave here, so the log isn't raised
  // twice for it.
  if (IsDestroyed()) return;
  Component::Destroy();
  ++TestLog().destructions;
}

SlowComponent::SlowComponent() : Component("SceneTestSlow") {
  TestLog().constructions++;
  SleepAsConfigured();
}

bool SignalListener::Initialize() {
  ConnectSignal(0, "ping", this, "ping");
  return true;
}

void SignalListener::Update(float /*dt*/) { ++TestLog().updates; }

void SignalListener::Destroy() {
  if (IsDestroyed()) return;
  Component::Destroy();
  ++TestLog().destructions;
}

void SignalListener::HandleEvent(const std::string& /*name*/, void* /*data*/) {
  ++TestLog().signals;
}

void FatalOnUpdate::Update(float /*dt*/) {
  if (reported || !TestLog().fatalArmed) return;
  // Set before the report, so this object stays quiet from then on even though the log remains
  // armed.
  reported = true;
  FatalError("The test component gave up.");
}

void RegisterSceneTestTypes(int slowTypeCount) {
  // Minus one means the four fixed types are still to be registered; after that it counts the
  // numbered ones. Calling with 60, then 10, then 70 adds SceneTestSlow0 to 59, nothing, then 60
  // to 69.
  static int registeredSlowTypes = -1;
  if (registeredSlowTypes < 0) {
    SetCreator<SceneProbe>(MetaTypeOf<SceneProbe>(), true);
    SetCreator<SlowComponent>(MetaTypeOf<SlowComponent>(), true);
    SetCreator<SignalListener>(MetaTypeOf<SignalListener>(), true);
    SetCreator<FatalOnUpdate>(MetaTypeOf<FatalOnUpdate>(), true);
    registeredSlowTypes = 0;
  }
  // Kept for the whole run, as the records of compiled types are.
  static std::vector<std::unique_ptr<MetaType>> types;
  static std::vector<std::unique_ptr<NumberedCreator>> creators;
  for (; registeredSlowTypes < slowTypeCount; ++registeredSlowTypes) {
    types.push_back(std::make_unique<MetaType>(
        "SceneTestSlow" + std::to_string(registeredSlowTypes), sizeof(NumberedSlowComponent)));
    // Meta and creator point at each other. Holding both by unique_ptr keeps these addresses valid
    // when the vectors grow.
    MetaType* meta = types.back().get();
    creators.push_back(std::make_unique<NumberedCreator>(meta));
    meta->SetCreator(creators.back().get());
    meta->SetComponentType(true);
  }
}

}  // namespace Tenvik::Testing
