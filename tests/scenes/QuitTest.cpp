#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "objects/EventHub.h"
#include "tests/scenes/SceneFixture.h"

namespace Tenvik::Testing {
namespace {

class QuitTest : public SceneFixture {
 protected:
  bool UsesFixedStep() const override { return false; }
};

TEST_F(QuitTest, AFatalErrorInAnUpdateLetsTheFrameFinishAndShutdownExitTheScene) {
  std::vector<std::string> objects = {ObjectXml("gives_up", "default", "<SceneTestFatal/>")};
  for (int i = 0; i < 6; ++i)
    objects.push_back(ObjectXml("listener" + std::to_string(i), i % 2 ? "tiles" : "default",
                                "<SceneTestListener/>"));
  objects.push_back(ObjectXml("menu", "ui", "<SceneTestListener/>"));
  WriteScene("Level", SceneXml("<SceneTestListener/>", objects));
  AddScenes({"Level"});
  ASSERT_TRUE(FramesUntilLoaded());
  const size_t subscriptions = SignalConnectionCount();
  ASSERT_EQ(subscriptions, 8u);
  TestLog().updates = 0;
  TestLog().fatalArmed = true;

  Frame();  // "gives_up" updates first and reports
  EXPECT_TRUE(boxes.Saw("The test component gave up."));
  EXPECT_FALSE(engine->IsRunning());
  EXPECT_EQ(TestLog().updates, 8);  // the rest of the frame ran: scene and seven objects
  EXPECT_EQ(SignalConnectionCount(), subscriptions);
  EXPECT_EQ(ObjectCount(), 8);
  EmitSignal(0, "ping");  // the handlers are all still alive
  EXPECT_EQ(TestLog().signals, 8);
  EXPECT_EQ(TestLog().destructions, 0);

  engine.reset();  // shutdown exits the scene once
  EXPECT_EQ(TestLog().destructions, 8);
  EXPECT_EQ(SignalConnectionCount(), 0u);
}

TEST_F(QuitTest, QuittingDuringASlowLoadStopsTheLoaderBeforeShutdown) {
  TestLog().constructorSleepMicroseconds = 5000;
  std::vector<std::string> objects;
  for (int i = 0; i < 200; ++i)
    objects.push_back(ObjectXml("slow" + std::to_string(i), i % 3 ? "default" : "ui",
                                "<SceneTestSlow/><SceneTestProbe/>"));
  WriteScene("Slow", SceneXml("<SceneTestProbe/>", objects));
  AddScenes({"Slow"});
  engine->Update();  // the load starts
  ASSERT_TRUE(factory->IsLoading());
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  Message quit(MessageType::Quit);
  engine->SendSystemMessage(quit);
  engine->Update();  // the frame in which the quit came completes
  EXPECT_FALSE(engine->IsRunning());

  engine.reset();
  EXPECT_LT(TestLog().constructions.load(), 200);
  EXPECT_EQ(TestLog().initializations, 0);  // nothing of the cut-short load was initialised
  EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(QuitTest, AQuitBeforeALoadIsTakenOverDiscardsWhatWasLoaded) {
  WriteScene("First", SceneXml("", {ObjectXml("kept", "ui", "<SceneTestProbe/>")}));
  WriteScene("Second",
             SceneXml("<SceneTestProbe/>",
                      {ObjectXml("pending", "default", "<SceneTestSlow/><SceneTestProbe/>"),
                       ObjectXml("pending_ui", "ui", "<SceneTestProbe/>")}));
  AddScenes({"First", "Second"});
  ASSERT_TRUE(FramesUntilLoaded());
  // Slow enough that the load cannot finish in the frame that starts it, however slowly the
  // main thread runs (sanitizers, two cores): that frame's Factory update must not take it over.
  TestLog().constructorSleepMicroseconds = 300000;
  manager->RequestSwitch("Second");
  Message quit(MessageType::Quit);
  engine->Update();  // enters "Second"; its loader runs
  WaitForLoader();
  engine->SendSystemMessage(quit);
  engine.reset();  // never taken over
  EXPECT_EQ(TestLog().initializations, 1);  // only "kept"
  EXPECT_EQ(TestLog().destructions, 3);     // everything, the unclaimed objects included
}

}  // namespace
}  // namespace Tenvik::Testing
