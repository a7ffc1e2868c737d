/*
 * Drives an Engine with a clock moved by hand and with systems that record what reaches them, so
 * timing, pausing, quitting, start-up failures and deletion order can be checked without waiting.
 * A test changes now, calls Update and reads the steps each ProbeSystem received, while
 * initialization, messages and deletion go into one shared Journal whose order can be compared.
 * The engine owns the systems added to it and deletes them in Shutdown, so the tests' raw pointers
 * are good only until then.
 */
#include "engine/Engine.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/FatalError.h"
#include "tests/support/TestEnvironment.h"

namespace Tenvik {
namespace {

// A clock the test moves by hand.
class ManualClock : public Clock {
 public:
  // The clock keeps the pointer rather than the value, so a test can move time after the engine
  // has taken the clock. Each flag makes one of the two queries report failure.
  explicit ManualClock(std::int64_t* now, bool frequencyWorks = true, bool counterWorks = true)
      : m_now(now), m_frequencyWorks(frequencyWorks), m_counterWorks(counterWorks) {}
  bool QueryFrequency(std::int64_t& ticks) override {
    // A thousand ticks a second makes one unit of now a millisecond.
    ticks = 1000;
    return m_frequencyWorks;
  }
  bool QueryCounter(std::int64_t& ticks) override {
    ticks = *m_now;
    return m_counterWorks;
  }

 private:
  std::int64_t* m_now;
  bool m_frequencyWorks;
  bool m_counterWorks;
};

// Shared by the systems of a test, so the entries show the order of events across systems and not
// just within one.
struct Journal {
  std::vector<std::string> entries;
};

// A system that writes what happens to it into a shared journal.
class ProbeSystem : public System, public VibrationControl {
 public:
  ProbeSystem(std::string name, Journal& journal, bool initializes = true)
      : m_name(std::move(name)), m_journal(journal), m_initializes(initializes) {}
  ~ProbeSystem() override {
    // The entry is written before the broadcast, so in the journal a system's deletion comes ahead
    // of the messages it causes.
    m_journal.entries.push_back(m_name + " deleted");
    if (m_broadcastOnDelete && g_engine) {
      Message message(42);
      g_engine->SendSystemMessage(message);
    }
  }
  bool Initialize() override {
    m_journal.entries.push_back(m_name + " initialize");
    // Returning false plays a system that cannot start; the attempt is recorded either way.
    return m_initializes;
  }
  void Update(float dt) override {
    // The step is stored before a quit is sent, so the frame that quits is counted too.
    steps.push_back(dt);
    if (m_quitInUpdate) {
      Message quit(MessageType::Quit);
      g_engine->SendSystemMessage(quit);
    }
  }
  void HandleMessage(Message& message) override {
    m_journal.entries.push_back(m_name + " message " + std::to_string(message.type));
  }
  std::string GetName() override { return m_name; }
  void StopVibration() override { ++vibrationStops; }

  std::vector<float> steps;
  int vibrationStops = 0;
  bool m_quitInUpdate = false;
  bool m_broadcastOnDelete = false;

 private:
  std::string m_name;
  // A reference that the destructor still writes through, so the journal has to outlive the
  // system.
  Journal& m_journal;
  bool m_initializes;
};

class EngineTest : public ::testing::Test {
 protected:
  // The engine takes ownership; the returned pointer is for reading the records and dangles once
  // the engine shuts down.
  ProbeSystem* Add(const std::string& name, bool initializes = true) {
    auto* system = new ProbeSystem(name, journal, initializes);
    engine->AddSystem(system);
    return system;
  }

  // A start other than 0 shows up code that takes the raw counter for elapsed time.
  std::int64_t now = 5000;
  Journal journal;
  Testing::MessageBoxRecorder boxes;
  // Declared last and so destroyed first, while the journal that its systems write to and the time
  // its clock reads still exist.
  std::unique_ptr<Engine> engine = std::make_unique<Engine>(std::make_unique<ManualClock>(&now));
};

TEST_F(EngineTest, FirstStepIsZeroAndLaterStepsAreTheRealElapsedTime) {
  ProbeSystem* system = Add("Physics");
  ASSERT_TRUE(engine->Initialize());
  now += 250;  // time passes before the first frame
  engine->Update();
  now += 2000;  // a frame that took 2 s is not clamped
  engine->Update();
  now += 16;
  engine->Update();
  // The 250 ticks before the first frame are dropped and give a step of 0. After that 2000 / 1000
  // gives 2 seconds and 16 / 1000 gives 0.016.
  ASSERT_EQ(system->steps.size(), 3u);
  EXPECT_EQ(system->steps[0], 0.0f);
  EXPECT_FLOAT_EQ(system->steps[1], 2.0f);
  EXPECT_NEAR(system->steps[2], 0.016f, 1e-5);
  EXPECT_FLOAT_EQ(engine->GetDeltaTime(), system->steps[2]);
}

TEST_F(EngineTest, GetTimeReadsTheClockAfresh) {
  ASSERT_TRUE(engine->Initialize());
  now += 1500;
  // No Update has run, so the time comes from the clock itself: 6500 less the 5000 at Initialize
  // is 1500 ticks, or 1.5 seconds.
  EXPECT_FLOAT_EQ(engine->GetTime(), 1.5f);
}

TEST_F(EngineTest, FixedStepGivesExactlyTheFixedStepAfterTheFirstFrame) {
  ProbeSystem* system = Add("Graphics");
  engine->SetFixedStep(true);
  ASSERT_TRUE(engine->Initialize());
  for (int i = 0; i < 4; ++i) {
    now += 777;  // the real clock is ignored
    engine->Update();
  }
  // Exact comparison works because the step is a constant; measured time would have given 0.777.
  // The first frame is still 0, and it counts towards the frame number.
  EXPECT_EQ(system->steps, (std::vector<float>{0.0f, 0.016f, 0.016f, 0.016f}));
  EXPECT_EQ(engine->GetFrameNumber(), 4u);
}

TEST_F(EngineTest, PauseStopsPhysicsAndBuoyancyButTheyStillHearMessages) {
  ProbeSystem* buoyancy = Add("BuoyancySystem");
  ProbeSystem* factory = Add("Factory");
  ProbeSystem* input = Add("Input");
  ProbeSystem* physics = Add("Physics");
  ASSERT_TRUE(engine->Initialize());
  engine->Update();
  // One frame has run by now, so the paused systems stay at one step while the others reach two.
  engine->SetPaused(true);
  EXPECT_TRUE(engine->IsPaused());
  now += 100;
  engine->Update();
  Message message(7);
  engine->SendSystemMessage(message);
  EXPECT_EQ(buoyancy->steps.size(), 1u);
  EXPECT_EQ(physics->steps.size(), 1u);
  EXPECT_EQ(factory->steps.size(), 2u);
  EXPECT_EQ(input->steps.size(), 2u);
  EXPECT_EQ(std::count(journal.entries.begin(), journal.entries.end(), "Physics message 7"), 1);

  engine->SetPaused(false);
  // The 100 ticks of the paused frame must not be added to this step, which is 16 / 1000 only.
  now += 16;
  engine->Update();
  ASSERT_EQ(physics->steps.size(), 2u);
  EXPECT_NEAR(physics->steps[1], 0.016f, 1e-5);  // the ordinary step, no catch-up
}

TEST_F(EngineTest, PausingStopsVibrationOnceAndResumingDoesNotRestartIt) {
  ProbeSystem* input = Add("Input");
  ProbeSystem* other = Add("Graphics");
  engine->SetPaused(true);
  engine->SetPaused(false);
  // Both probes implement VibrationControl, so the 0 for Graphics shows that the engine stops
  // vibration only on the system named Input.
  EXPECT_EQ(input->vibrationStops, 1);
  EXPECT_EQ(other->vibrationStops, 0);
}

TEST_F(EngineTest, QuitDuringAFrameLetsTheRemainingSystemsUpdate) {
  ProbeSystem* first = Add("Factory");
  ProbeSystem* last = Add("Graphics");
  // The quitting system was added first, so Graphics still has its turn ahead when the message
  // arrives.
  first->m_quitInUpdate = true;
  ASSERT_TRUE(engine->Initialize());
  engine->Update();
  EXPECT_FALSE(engine->IsRunning());
  EXPECT_EQ(last->steps.size(), 1u);
}

TEST_F(EngineTest, InitializeStopsAtTheFirstFailingSystem) {
  Add("Factory");
  Add("Input", false);
  Add("Graphics");
  EXPECT_FALSE(engine->Initialize());
  EXPECT_TRUE(boxes.Saw("Failed to initialize the Input system!"));
  // Systems initialize in the order they were added, so Graphics, behind the failing Input, must
  // not be tried.
  EXPECT_EQ(std::count(journal.entries.begin(), journal.entries.end(), "Graphics initialize"), 0);
  EXPECT_FALSE(engine->IsInitialized());
  // The failed start-up's fatal error asked the engine to quit.
  EXPECT_FALSE(engine->IsRunning());
}

struct ClockFailure {
  bool frequencyWorks;
  bool counterWorks;
  const char* text;
};

void PrintTo(const ClockFailure& c, std::ostream* os) { *os << c.text; }

class EngineClockFailure : public ::testing::TestWithParam<ClockFailure> {};

TEST_P(EngineClockFailure, ReportsAndShutsDown) {
  std::int64_t now = 0;
  Journal journal;
  Testing::MessageBoxRecorder boxes;
  Engine engine(std::make_unique<ManualClock>(&now, GetParam().frequencyWorks,
                                              GetParam().counterWorks));
  engine.AddSystem(new ProbeSystem("Factory", journal));
  EXPECT_FALSE(engine.Initialize());
  EXPECT_TRUE(boxes.Saw(GetParam().text));
  // The engine object still exists here, so the deletion must have happened inside the failed
  // Initialize and not in a destructor.
  EXPECT_EQ(std::count(journal.entries.begin(), journal.entries.end(), "Factory deleted"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Clock, EngineClockFailure,
    ::testing::Values(ClockFailure{false, true, "Failed to query the performance frequency."},
                      ClockFailure{true, false, "Failed to query the performance counter."}));

TEST_F(EngineTest, AFatalErrorBeforeInitializeFailsIt) {
  Add("Factory");
  // The error comes after the engine was made but before it starts, and the engine must remember
  // it: Initialize fails although Factory itself would succeed.
  FatalError("the window could not be made");
  EXPECT_FALSE(engine->Initialize());
  EXPECT_TRUE(boxes.Saw("Engine failed before initialization."));
}

TEST_F(EngineTest, NullSystemAndNullMessageAreReported) {
  engine->AddSystem(nullptr);
  EXPECT_TRUE(boxes.Saw("Attempted to add a NULL system to the engine."));
  engine->SendSystemMessage(static_cast<Message*>(nullptr));
  EXPECT_TRUE(boxes.Saw("Tried to catch NULL system message."));
  // An unknown name gives null, with no entry left by the null system above.
  EXPECT_EQ(engine->FindSystem("Factory"), nullptr);
}

TEST_F(EngineTest, ASecondEngineIsReportedAndBecomesTheGlobalEngine) {
  Engine second;
  EXPECT_TRUE(boxes.Saw("Engine already initialized!"));
  EXPECT_EQ(g_engine, &second);
}

TEST_F(EngineTest, ShutdownDeletesInOrderAndABroadcastFromADestructorReachesOnlyLaterSystems) {
  ProbeSystem* first = Add("Factory");
  Add("Graphics");
  first->m_broadcastOnDelete = true;
  journal.entries.clear();
  engine->Shutdown();
  // Factory must be out of the list before its destructor runs, or it would be sent its own
  // message 42. Graphics is still listed at that point, hears the message and is deleted next.
  EXPECT_EQ(journal.entries,
            (std::vector<std::string>{"Factory deleted", "Graphics message 42", "Graphics deleted"}));
  EXPECT_FALSE(engine->IsRunning());
  engine->Shutdown();  // a second shutdown on an empty list only clears running
}

TEST_F(EngineTest, ResourceDirectoriesKeepTheirFirstPathAndUnknownNamesThrow) {
  engine->AddResourceDirectory("Maps", "Resources\\Maps\\");
  // The second path for the same name is dropped without an error, so the first one stays in
  // force.
  engine->AddResourceDirectory("Maps", "Elsewhere\\");
  EXPECT_EQ(engine->GetResourceDirectory("Maps").fullPath, "Resources\\Maps\\");
  try {
    engine->GetResourceDirectory("Nowhere");
    FAIL() << "expected out_of_range";
  } catch (const std::out_of_range& error) {
    EXPECT_STREQ(error.what(), "invalid hash_map<K, T> key");
  }
}

}  // namespace
}  // namespace Tenvik
