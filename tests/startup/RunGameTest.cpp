// The start-up sequence, main loop and teardown of RunGame, in process, with systems that
// record what they could see at each step.
#include "engine/Startup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/BlockAllocator.h"
#include "engine/Engine.h"
#include "engine/FatalError.h"
#include "engine/MetaType.h"
#include "game/MorvaneSetup.h"
#include "platform/EventQueue.h"
#include "platform/Window.h"
#include "tests/support/TestEnvironment.h"

namespace Tenvik {
namespace {

// Owned by the test and only referenced by the systems, so entries written by their destructors
// can still be read after RunGame returns. It must outlive the run.
struct Journal {
  std::vector<std::string> entries;
  bool typesRegistered = false;
};

// Writes one entry per step and appends a remark for each thing that should exist by then but
// doesn't. A correct run leaves bare entries such as "First initialize", so comparing the whole
// list checks both the order and the surroundings.
class RecordingSystem : public System {
 public:
  RecordingSystem(std::string name, Journal& journal) : m_name(std::move(name)), m_journal(journal) {}
  ~RecordingSystem() override {
    // What a graphics context or an input system still touches while it is deleted.
    const bool windowAlive = Platform::g_window && Platform::g_window->IsCreated();
    const bool allocatorAlive = g_blockAllocator != nullptr;
    m_journal.entries.push_back(m_name + " deleted" + (windowAlive ? "" : " after the window") +
                                (allocatorAlive ? "" : " after the allocator"));
  }
  bool Initialize() override {
    std::string seen = m_name + " initialize";
    if (!Platform::g_window || !Platform::g_window->IsCreated()) seen += " without a window";
    // The flag is tested first, so the type is looked up only after registration. The game setup
    // used here registers nothing itself, so Transform and its member must come from the engine's
    // own start-up.
    if (!m_journal.typesRegistered || !FindType("Transform")->GetMember("pos"))
      seen += " before reflection";
    if (g_engine->GetResourceDirectory("Saves").fullPath.empty()) seen += " without saves";
    // 320 is the width in the config file written by the fixture; any other value means that file
    // wasn't applied yet.
    if (g_engine->GetSettings().width != 320) seen += " without settings";
    // Recorded before the result is returned, so a system told to fail still leaves its entry.
    m_journal.entries.push_back(seen);
    return !failInitialize;
  }
  void Update(float /*dt*/) override {
    // Counted up first, so the first update is number 1 and a trigger left at 0 never fires.
    ++updates;
    m_journal.entries.push_back(m_name + " update " + std::to_string(updates));
    // The quit message goes straight to the engine and ends the loop after this frame. The window
    // close below goes through the platform's event queue and is taken up a frame later.
    if (quitOnUpdate == updates) {
      Message quit(MessageType::Quit);
      g_engine->SendSystemMessage(quit);
    }
    if (closeWindowOnUpdate == updates) Platform::PushQuitEvent();
    if (fatalErrorOnUpdate == updates) FatalError("Something broke in frame " +
                                                  std::to_string(updates) + ".");
  }
  std::string GetName() override { return m_name; }

  bool failInitialize = false;
  int quitOnUpdate = 0;
  int closeWindowOnUpdate = 0;
  int fatalErrorOnUpdate = 0;
  int updates = 0;

 private:
  std::string m_name;
  Journal& m_journal;
};

class RecordingSetup : public GameSetup {
 public:
  explicit RecordingSetup(Journal& journal) : m_journal(journal) {}
  void AddSystems(Engine& engine, const LaunchOptions& /*options*/) override {
    // RunGame deletes both systems, so these pointers are good only while it runs; afterwards
    // tests read the journal.
    first = new RecordingSystem("First", m_journal);
    second = new RecordingSystem("Second", m_journal);
    engine.AddSystem(first);
    engine.AddSystem(second);
    // Called once both systems exist and before either is initialised, so a test can set failures
    // and triggers in time.
    if (configure) configure(*this);
  }
  void RegisterTypes() override { m_journal.typesRegistered = true; }

  RecordingSystem* first = nullptr;
  RecordingSystem* second = nullptr;
  // A plain function pointer, so the lambdas given to it can't capture and reach the systems
  // through their parameter.
  void (*configure)(RecordingSetup&) = nullptr;

 private:
  Journal& m_journal;
};

// Added after the game's systems, so deleted after them while the window still exists: it
// sends the window events a desktop may still deliver then and notes who they could reach.
class WindowWitness : public System {
 public:
  explicit WindowWitness(std::size_t& listenersLeft) : m_listenersLeft(listenersLeft) {}
  ~WindowWitness() override {
    Platform::Window* window = Platform::g_window;
    // With the window already gone the count is left untouched, and the test sees its starting
    // value instead of zero.
    if (!window) return;
    Platform::PushFocusEvent(false);
    Platform::PushResizeEvent(640, 360);
    // Delivers the two events pushed above while the game's systems no longer exist. The listeners
    // are counted afterwards.
    window->PumpMessages();
    m_listenersLeft = window->ListenerCount();
  }
  std::string GetName() override { return "WindowWitness"; }

 private:
  std::size_t& m_listenersLeft;
};

class GameWithWitness : public GameSetup {
 public:
  explicit GameWithWitness(std::size_t& listenersLeft) : m_listenersLeft(listenersLeft) {}
  void AddSystems(Engine& engine, const LaunchOptions& options) override {
    // Systems are deleted in the order they were added, so the game's must go in first for the
    // witness to outlast them.
    m_game.AddSystems(engine, options);
    engine.AddSystem(new WindowWitness(m_listenersLeft));
  }
  void RegisterTypes() override { m_game.RegisterTypes(); }

 private:
  MorvaneSetup m_game;
  std::size_t& m_listenersLeft;
};

class RunGameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A small windowed configuration in the test's private HOME.
    home.Write("Documents/Strathel/Morvane/config.ini",
               "[Resolution]\nwidth=320\nheight=180\n[Graphics]\nfullscreen=0\nvsync=0\n");
    // Copied into a string before the next line, because setenv may invalidate the text getenv
    // returned.
    savedHome = getenv("HOME");
    setenv("HOME", home.Path().c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home.Path() + "/.config").c_str(), 1);
    savedAllocator = g_blockAllocator;  // RunGame makes and clears its own
    options.headless = true;
  }
  void TearDown() override {
    // RunGame leaves the global allocator null, so the one that was there before is put back for
    // later tests.
    g_blockAllocator = savedAllocator;
    setenv("HOME", savedHome.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (savedHome + "/.config").c_str(), 1);
  }

  Testing::TempDir home;
  Testing::MessageBoxRecorder boxes;
  std::string savedHome;
  BlockAllocator* savedAllocator = nullptr;
  LaunchOptions options;
  Journal journal;
};

TEST_F(RunGameTest, StartsInOrderEndsTheLoopAfterTheQuittingFrameAndDeletesSystemsFirst) {
  RecordingSetup setup(journal);
  setup.configure = [](RecordingSetup& s) { s.first->quitOnUpdate = 2; };
  EXPECT_EQ(RunGame(options, setup), 0);
  // The quit is asked for in First's second update, yet Second still gets its own: a frame is
  // completed before the loop ends.
  EXPECT_EQ(journal.entries,
            (std::vector<std::string>{"First initialize", "Second initialize", "First update 1",
                                      "Second update 1", "First update 2", "Second update 2",
                                      "First deleted", "Second deleted"}));
  EXPECT_EQ(Platform::g_window, nullptr);
  EXPECT_EQ(g_engine, nullptr);
  EXPECT_EQ(g_blockAllocator, nullptr);
}

TEST_F(RunGameTest, FramesCountsTheFramesRun) {
  for (long long frames : {0LL, 3LL}) {
    // Hides the fixture's journal so that each run is counted from nothing. Zero frames must give
    // zero updates rather than an endless run.
    Journal journal;
    RecordingSetup setup(journal);
    options.frames = frames;
    EXPECT_EQ(RunGame(options, setup), 0);
    int updates = 0;
    for (const std::string& entry : journal.entries)
      if (entry.rfind("First update", 0) == 0) ++updates;
    EXPECT_EQ(updates, frames) << "--frames " << frames;
  }
}

TEST_F(RunGameTest, AFailedInitializeExitsWithOneAndStillDeletesSystemsBeforeTheWindow) {
  RecordingSetup setup(journal);
  setup.configure = [](RecordingSetup& s) { s.first->failInitialize = true; };
  // First fails, so Second is never initialised, but it was already added and is deleted all the
  // same.
  EXPECT_EQ(RunGame(options, setup), 1);
  EXPECT_TRUE(boxes.Saw("Failed to initialize the First system!"));
  // No later system initialised, no frame run, and the systems went before the window.
  EXPECT_EQ(journal.entries, (std::vector<std::string>{"First initialize", "First deleted",
                                                       "Second deleted"}));
  EXPECT_EQ(Platform::g_window, nullptr);
  EXPECT_EQ(g_engine, nullptr);
  EXPECT_EQ(g_blockAllocator, nullptr);  // nothing left pointing at a freed allocator
}

TEST_F(RunGameTest, WindowEventsAfterTheGamesSystemsAreDeletedReachNone) {
  // Any value but zero would do: it shows whether the witness really wrote its count.
  std::size_t listenersLeft = 99;
  GameWithWitness setup(listenersLeft);
  options.frames = 3;
  options.fixedStep = true;
  EXPECT_EQ(RunGame(options, setup), 0);
  EXPECT_EQ(listenersLeft, 0u);
}

// Searching backwards from position 0 matches only at the start, so this counts entries beginning
// with, say, "Second update" and passes over its initialize and deleted entries.
int UpdatesOf(const Journal& journal, const std::string& system) {
  int updates = 0;
  for (const std::string& entry : journal.entries)
    if (entry.rfind(system + " update", 0) == 0) ++updates;
  return updates;
}

TEST_F(RunGameTest, AClosedWindowIsANormalQuit) {
  RecordingSetup setup(journal);
  setup.configure = [](RecordingSetup& s) { s.first->closeWindowOnUpdate = 2; };
  EXPECT_EQ(RunGame(options, setup), 0);
  // The close is pushed during frame 2, which finishes, and frame 3 picks it up and still updates
  // Second.
  EXPECT_EQ(UpdatesOf(journal, "Second"), 3);  // the frame that takes the close still runs
}

TEST_F(RunGameTest, AFatalErrorInAFrameEndsTheRunCleanlyWithStatusOne) {
  RecordingSetup setup(journal);
  setup.configure = [](RecordingSetup& s) { s.first->fatalErrorOnUpdate = 2; };
  EXPECT_EQ(RunGame(options, setup), 1);
  EXPECT_TRUE(boxes.Saw("Something broke in frame 2."));
  EXPECT_EQ(UpdatesOf(journal, "Second"), 2);  // the frame completes, then the loop ends
  EXPECT_EQ(journal.entries.back(), "Second deleted");
  EXPECT_EQ(g_blockAllocator, nullptr);
  // The next run starts afresh.
  Journal next;
  // Uses the same options with a new journal. An error remembered from the failed run would show
  // up as status 1 instead of 0.
  RecordingSetup calm(next);
  calm.configure = [](RecordingSetup& s) { s.first->quitOnUpdate = 1; };
  EXPECT_EQ(RunGame(options, calm), 0);
}

}  // namespace
}  // namespace Tenvik
