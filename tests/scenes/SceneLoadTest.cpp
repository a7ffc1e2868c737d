/*
 * Tests what a scene load produces and how it copes with bad input: broken files, unknown groups
 * and components, and failed allocations. Scene files are written first, the first scene added is
 * the one entered, and frames run until its load is taken over. The tests then compare the
 * Factory's objects, the event subscriptions and the counters in the test log. In these counters a
 * probe shows up in the initialisations and a listener in the signal connections, which is why
 * objects are given one or the other.
 */
#include <gtest/gtest.h>

#include "engine/BlockAllocator.h"
#include "flow/CheckpointSpawnMsg.h"
#include "objects/EventHub.h"
#include "tests/scenes/SceneFixture.h"

namespace Tenvik::Testing {
namespace {

const std::string kProbe = "<SceneTestProbe/>";
const std::string kListener = "<SceneTestListener/>";

class SceneLoadTest : public SceneFixture {
 protected:
  // The scene files have to be written before this call. The first name is the scene entered; the
  // others wait for a switch.
  void Start(const std::vector<std::string>& scenes) {
    AddScenes(scenes);
    ASSERT_TRUE(FramesUntilLoaded());
  }
  // Switches at once, without the fade, and waits for the load.
  void SwitchNow(const std::string& name) {
    manager->RequestSwitch(name);
    ASSERT_TRUE(FramesUntilLoaded());
    ASSERT_EQ(CurrentScene(), name);
  }
};

TEST_F(SceneLoadTest, ObjectsAndSceneComponentsComeFromTheFileInitialised) {
  WriteScene("Level", SceneXml(kProbe, {ObjectXml("a", "default", kListener),
                                        ObjectXml("b", "tiles", kProbe)}));
  Start({"Level"});
  auto* scene = static_cast<Scene*>(manager->GetCurrentState());
  EXPECT_TRUE(scene->IsTakenOver());
  ASSERT_NE(scene->GetComponent("SceneTestProbe"), nullptr);
  EXPECT_EQ(scene->GetComponent("SceneTestProbe")->GetOwner(), scene);
  ASSERT_NE(Find("a"), nullptr);
  ASSERT_NE(Find("b"), nullptr);
  EXPECT_EQ(Find("b")->GetObjectGroupName(), "tiles");
  EXPECT_EQ(Find("b")->GetComponent("SceneTestProbe")->GetOwner(), Find("b"));
  EXPECT_TRUE(Find("a")->IsInitialized());
  // The two probes, on the scene and on "b"; the listener on "a" adds to the connections instead.
  EXPECT_EQ(TestLog().initializations, 2);
  EXPECT_EQ(SignalConnectionCount(), 1u);
  EXPECT_EQ(factory->GetLoadProgress(), 0.0f);
  EXPECT_TRUE(boxes.Boxes().empty());
}

// The root's first child holds the scene's components whatever its tag, and each later child is an
// object. So the element called Components, coming second, is read as the object "x".
TEST_F(SceneLoadTest, TheRootChildrenAreReadByOrderNotByName) {
  WriteScene("Level", "<Anything><Whatever>" + kProbe +
                          "</Whatever><Components><string name=\"name\">x</string></Components>"
                          "</Anything>");
  Start({"Level"});
  auto* scene = static_cast<Scene*>(manager->GetCurrentState());
  EXPECT_NE(scene->GetComponent("SceneTestProbe"), nullptr);
  EXPECT_NE(Find("x"), nullptr);
}

struct BadFile {
  // Becomes part of the test's name, so it must be unique and made of letters, digits or
  // underscores.
  const char* label;
  const char* contents;  // null: no file
};

void PrintTo(const BadFile& file, std::ostream* out) { *out << file.label; }

class BadSceneFileTest : public SceneLoadTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(BadSceneFileTest, LeavesTheSceneEmptyAndTheGameGoingOn) {
  WarningRecorder warnings;
  if (GetParam().contents) WriteScene("Broken", GetParam().contents);
  WriteScene("Fine", SceneXml("", {ObjectXml("after")}));
  // "Broken" is entered first; "Fine" then shows that a failed load does not block the next one.
  Start({"Broken", "Fine"});
  EXPECT_EQ(CurrentScene(), "Broken");
  EXPECT_EQ(ObjectCount(), 0);
  EXPECT_TRUE(boxes.Boxes().empty());
  EXPECT_TRUE(warnings.SawContaining("Broken.xml"));
  SwitchNow("Fine");
  EXPECT_NE(Find("after"), nullptr);
}

// The truncated case breaks off after a complete object name, and still no object may appear: a
// file that does not parse as a whole gives nothing, not its readable part.
INSTANTIATE_TEST_SUITE_P(
    Files, BadSceneFileTest,
    ::testing::Values(
        BadFile{"missing", nullptr}, BadFile{"empty", ""}, BadFile{"text", "not a scene at all"},
        BadFile{"truncated",
                "<Scene><Components/><GameObject><string name=\"name\">half</string><Comp"},
        BadFile{"noComponentsElement", "<Scene/>"},
        BadFile{"unclosedRoot", "<Scene><Components/>"},
        BadFile{"binary", "\x01\x02<\xff\xfe\x00"},
        BadFile{"unclosedNesting", "<a><a><a><a><a><a><a><a><a><a><a><a><a><a><a><a><a><a><a><a><a><a><a>"
                        "<a><a><a><a><a><a><a><a><a><a><a><a><a><a><a><a><a><a><a><a><a><a><a><a>"}),
    [](const ::testing::TestParamInfo<BadFile>& info) { return std::string(info.param.label); });

TEST_F(SceneLoadTest, NestingBeyondTheLoadersLimitIsRejected) {
  WarningRecorder warnings;
  std::string deep;
  // Well formed, with every tag closed, so the depth of 300 under the root is the only reason to
  // refuse it.
  for (int i = 0; i < 300; ++i) deep += "<a>";
  for (int i = 0; i < 300; ++i) deep += "</a>";
  WriteScene("Deep", "<Scene><Components/>" + deep + "</Scene>");
  Start({"Deep"});
  EXPECT_EQ(ObjectCount(), 0);
  EXPECT_TRUE(warnings.SawContaining("Deep.xml"));
}

TEST_F(SceneLoadTest, AnObjectOfAnUnknownGroupIsReportedAfterTheLoadAndLeftOut) {
  WriteScene("Level", SceneXml("", {ObjectXml("good"), ObjectXml("lost", "no_such_group", kProbe),
                                    ObjectXml("also_good")}));
  Start({"Level"});
  EXPECT_TRUE(boxes.Saw("Tried to add \"lost\" to non-existant object group!"));
  EXPECT_NE(Find("good"), nullptr);
  EXPECT_NE(Find("also_good"), nullptr);
  EXPECT_EQ(Find("lost"), nullptr);
  // "lost" carries the only probe in the file, so any initialisation would have to be its own.
  EXPECT_EQ(TestLog().initializations, 0);  // the left-out object was never initialised
}

TEST_F(SceneLoadTest, AnUnknownComponentIsSkippedWithAWarning) {
  WarningRecorder warnings;
  // The unknown component comes first in both lists, so a loader that gave up there would never
  // reach the known one.
  WriteScene("Level", SceneXml("<NoSuchComponent/>" + kProbe,
                               {ObjectXml("a", "default", "<AlsoMissing/>" + kListener)}));
  Start({"Level"});
  EXPECT_TRUE(warnings.SawContaining("NoSuchComponent"));
  EXPECT_TRUE(warnings.SawContaining("AlsoMissing"));
  EXPECT_EQ(TestLog().initializations, 1);
  EXPECT_NE(Find("a"), nullptr);
}

TEST_F(SceneLoadTest, LeavingASceneKeepsOnlyUiObjectsAndEmptiesTheEventTables) {
  WriteScene("First", SceneXml(kListener, {ObjectXml("a", "default", kListener),
                                           ObjectXml("b", "tiles", kProbe),
                                           ObjectXml("menu", "ui", kProbe),
                                           ObjectXml("c", "fluid", kListener)}));
  WriteScene("Second", SceneXml(""));
  Start({"First", "Second"});
  // The listeners on the scene, "a" and "c".
  ASSERT_EQ(SignalConnectionCount(), 3u);
  manager->RequestSwitch("Second");
  Frame();  // exits First, enters Second
  EXPECT_EQ(ObjectCount(), 1);
  EXPECT_NE(Find("menu"), nullptr);
  EXPECT_EQ(SignalConnectionCount(), 0u);
  EXPECT_EQ(EventConnectionCount(), 0u);
  // The probe of "menu" is missing from this count because its ui object lives on.
  EXPECT_EQ(TestLog().destructions, 4);  // three listeners and the probe of "b"
  // The scene object itself stays registered for a later visit; only its components are gone.
  EXPECT_TRUE(static_cast<Scene*>(manager->GetStateMachine()->Find("First"))
                  ->GetComponents()
                  .empty());
}

TEST_F(SceneLoadTest, RestartingALevelLoadsItAfresh) {
  WriteScene("Level", SceneXml(kProbe, {ObjectXml("a", "default", kProbe)}));
  Start({"Level"});
  int firstId = Find("a")->GetId();
  // Goes through the fade, unlike SwitchNow, so it needs many frames.
  manager->SwitchToScene("Level");
  Frames(200);
  ASSERT_NE(Find("a"), nullptr);
  // A new id proves that the object was built again and not kept.
  EXPECT_NE(Find("a")->GetId(), firstId);
  EXPECT_EQ(ObjectCount(), 1);
  // Two probes, initialised in each of the two loads; the destructions below are the two of the
  // first load.
  EXPECT_EQ(TestLog().initializations, 4);
  EXPECT_EQ(TestLog().destructions, 2);
}

// Records the scene names of the load-finished broadcasts.
class SpawnRecorder : public System {
 public:
  // The message type is checked before the cast, because this system is handed other messages too.
  void HandleMessage(Message& message) override {
    if (message.type == MessageType::CheckpointSpawn)
      scenes.push_back(static_cast<CheckpointSpawnMsg&>(message).sceneName);
  }
  std::string GetName() override { return "SpawnRecorder"; }
  std::vector<std::string> scenes;
};

TEST_F(SceneLoadTest, EveryFinishedLoadIsBroadcastWithTheSceneName) {
  auto* recorder = new SpawnRecorder();
  // Added before the first frame so that it hears the first load finish. The engine holds it from
  // here on, and the test only reads it.
  engine->AddSystem(recorder);
  WriteScene("One", SceneXml(""));
  Start({"One", "Two"});  // "Two" has no file: it still finishes loading
  SwitchNow("Two");
  // Comparing the whole list also catches a load that is broadcast twice.
  EXPECT_EQ(recorder->scenes, (std::vector<std::string>{"One", "Two"}));
}

TEST_F(SceneLoadTest, AFailedObjectAllocationSkipsThatObjectOnly) {
  WriteScene("Level", SceneXml("", {ObjectXml("first"), ObjectXml("second"), ObjectXml("third")}));
  AddScenes({"Level"});
  // Set only after the file and the scene are in place. The first two allocations succeed and the
  // third fails; the objects have no components, so each needs one and "third" is the one left
  // out.
  g_blockAllocator->FailAllocationsAfter(2);
  engine->Update();  // enters the scene: the loader runs while allocations fail
  WaitForLoader();
  // Turns the failures off again, once the loader is done and before the next frame needs memory.
  g_blockAllocator->FailAllocationsAfter(-1);
  Frame();
  EXPECT_FALSE(factory->IsLoading());
  EXPECT_NE(Find("first"), nullptr);
  EXPECT_NE(Find("second"), nullptr);
  EXPECT_EQ(Find("third"), nullptr);
  EXPECT_EQ(ObjectCount(), 2);
}

}  // namespace
}  // namespace Tenvik::Testing

namespace Tenvik::Testing {
namespace {

class RepeatableLoadTest : public SceneFixture, public ::testing::WithParamInterface<int> {};

// However long the loader takes, a repeatable run takes its load over in the frame it started.
TEST_P(RepeatableLoadTest, TakesEachLoadOverInTheFrameItStarts) {
  ASSERT_TRUE(engine->IsFixedStep());
  TestLog().constructorSleepMicroseconds = GetParam();
  WriteScene("Level", SceneXml("<SceneTestSlow/>", {ObjectXml("a", "default", "<SceneTestSlow/>")}));
  AddScenes({"Level"});
  // Calls the engine directly, because Frame() would wait for the loader itself and hide a load
  // left running.
  engine->Update();  // enters, waits for the loader, and the Factory takes the load over
  EXPECT_FALSE(factory->IsLoading());
  EXPECT_NE(Find("a"), nullptr);
}

// The constructor pause in microseconds: none, or 20 ms for each of the two slow components, about
// 40 ms per load.
INSTANTIATE_TEST_SUITE_P(LoaderSpeeds, RepeatableLoadTest, ::testing::Values(0, 20000));

}  // namespace
}  // namespace Tenvik::Testing
