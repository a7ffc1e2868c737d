/*
 * Runs frames on the main thread while a scene load with slowed component constructors goes on
 * beside it, and checks what those frames may see and do. The tests write scene files, enter a
 * scene with an update, then keep updating until the Factory no longer reports a load; that is the
 * point at which the load has been taken over. Counts of constructions, updates and ids then show
 * that nothing was lost, doubled or touched too early.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/BlockNew.h"
#include "tests/scenes/SceneFixture.h"

namespace Tenvik::Testing {
namespace {

// Frames run freely while a slow load goes on, as in the game.
class LoaderThreadTest : public SceneFixture {
 protected:
  // With a fixed step, engine->Update() waits for the loader and takes the load over itself, so no
  // frame would run beside a load.
  bool UsesFixedStep() const override { return false; }
  // Frames with a short pause each until the load is taken over; counts the frames run.
  int FramesDuringLoad(int maxFrames = 20000) {
    // The first update comes before IsLoading() is asked, because a requested switch starts its
    // load inside an update. The pauses alone make 20000 frames last at least 4 seconds.
    int frames = 0;
    do {
      engine->Update();
      ++frames;
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    } while (factory->IsLoading() && frames < maxFrames);
    EXPECT_FALSE(factory->IsLoading()) << "the load never finished";
    return frames;
  }
  // The names differ by number: a count of 2 gives SceneTestSlow0 and SceneTestSlow1, so a scene
  // holds that many different component types.
  static std::string SlowSceneComponents(int count) {
    std::string xml;
    for (int i = 0; i < count; ++i) xml += "<SceneTestSlow" + std::to_string(i) + "/>";
    return xml;
  }
  static std::vector<std::string> SlowObjects(int count, const std::string& group = "default") {
    std::vector<std::string> objects;
    for (int i = 0; i < count; ++i)
      objects.push_back(ObjectXml("slow" + std::to_string(i), group, "<SceneTestSlow/>"));
    return objects;
  }
  // The unchecked cast holds because AddScenes registers Scene objects as the manager's states.
  Scene* CurrentSceneObject() { return static_cast<Scene*>(manager->GetCurrentState()); }
  // AddObject gets no group argument, so the group name has to be on the object before that call.
  GameObject* MakeUiObject(const std::string& name) {
    GameObject* object = factory->NewObject();
    object->m_name = name;
    object->m_objectGroupName = "ui";
    object->AddComponent(BlockNew<SceneProbe>());
    factory->AddObject(object, false);
    object->Initialize();
    return object;
  }
  // The object must hold a SceneTestProbe, because the result is used without a null check.
  static int ProbeUpdates(GameObject* object) {
    return object->GetComponent<SceneProbe>("SceneTestProbe")->updates;
  }
};

TEST_F(LoaderThreadTest, SceneComponentsAreNotUpdatedBeforeTheLoadIsTakenOver) {
  TestLog().constructorSleepMicroseconds = 2000;
  WriteScene("Slow", SceneXml(SlowSceneComponents(50) + "<SceneTestProbe/>", SlowObjects(5)));
  AddScenes({"Slow"});
  int frames = FramesDuringLoad();
  EXPECT_GT(frames, 1);
  EXPECT_EQ(TestLog().probeUpdatesAtInitialize, 0);
  // 50 scene components and one in each of the 5 objects; the probe is not counted here. At 2 ms
  // each, the constructors sleep for 110 ms in all, which leaves time for several frames.
  EXPECT_EQ(TestLog().constructions.load(), 55);
  EXPECT_EQ(CurrentSceneObject()->GetComponents().size(), 51u);
  EXPECT_EQ(ObjectCount(), 5);
  Frame();
  EXPECT_EQ(TestLog().updates, 51);  // every scene component, once
}

TEST_F(LoaderThreadTest, AUiObjectFromASceneFileJoinsBothTablesAndSurvivesTheNextScene) {
  GameObject* menu = MakeUiObject("menu_made_at_start");
  TestLog().constructorSleepMicroseconds = 1000;
  std::vector<std::string> objects = SlowObjects(20);
  // Ten slow objects come before it and ten after, so it is loaded in the middle of the work.
  objects.insert(objects.begin() + 10, ObjectXml("ui_from_file", "ui", "<SceneTestProbe/>"));
  WriteScene("WithUi", SceneXml("", objects));
  WriteScene("Next", SceneXml("", SlowObjects(3)));
  AddScenes({"WithUi", "Next"});
  engine->Update();  // the load starts
  GameObject* madeDuringLoad = MakeUiObject("menu_made_during_load");
  FramesDuringLoad();
  EXPECT_GT(ProbeUpdates(menu), 1);  // the ui group kept updating during the load
  EXPECT_TRUE(factory->CurrentTable()["ui"].contains(madeDuringLoad->GetId()));
  EXPECT_TRUE(factory->PendingTable()["ui"].contains(madeDuringLoad->GetId()));

  GameObject* fromFile = Find("ui_from_file");
  ASSERT_NE(fromFile, nullptr);
  EXPECT_TRUE(factory->CurrentTable()["ui"].contains(fromFile->GetId()));
  EXPECT_TRUE(factory->PendingTable()["ui"].contains(fromFile->GetId()));

  manager->RequestSwitch("Next");
  FramesDuringLoad();
  ASSERT_EQ(CurrentScene(), "Next");
  // Comparing pointers proves that the object itself survived, not a fresh copy; "Next" has no ui
  // object of its own.
  EXPECT_EQ(Find("ui_from_file"), fromFile);
  int before = ProbeUpdates(fromFile);
  Frame();
  // Exactly one more: being listed in two tables must not make an object update twice in a frame.
  EXPECT_EQ(ProbeUpdates(fromFile), before + 1);
  EXPECT_EQ(Find("menu_made_during_load"), madeDuringLoad);
  EXPECT_EQ(ObjectCount("ui"), 3);
}

TEST_F(LoaderThreadTest, TheMainThreadMayLoadObjectFilesWhileASceneLoads) {
  TestLog().constructorSleepMicroseconds = 1000;
  WriteScene("Slow", SceneXml("<SceneTestProbe/>", SlowObjects(40)));
  std::string archetype = dir.Write("logo.xml", ObjectXml("logo", "default", "<SceneTestProbe/>"));
  AddScenes({"Slow"});
  int made = 0;
  do {
    engine->Update();
    // Reads and builds an object on the main thread while the loader does the same on its own.
    GameObject* logo = factory->CreateTemplate(archetype);
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->GetName(), "logo");
    EXPECT_NE(logo->GetComponent("SceneTestProbe"), nullptr);
    DeleteTemplate(logo);
    ++made;
  } while (factory->IsLoading() && made < 20000);
  EXPECT_GT(made, 1);
  // Just the scene's 40 objects: the templates made in the loop joined no group.
  EXPECT_EQ(ObjectCount(), 40);
  EXPECT_NE(CurrentSceneObject()->GetComponent("SceneTestProbe"), nullptr);
  EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(LoaderThreadTest, AHundredSceneSwitchesEachJoinTheirLoader) {
  WriteScene("A", SceneXml("<SceneTestProbe/>", {ObjectXml("a1"), ObjectXml("a2")}));
  WriteScene("B", SceneXml("", {ObjectXml("b1"), ObjectXml("b2", "tiles"), ObjectXml("b3")}));
  AddScenes({"A", "B"});
  ASSERT_TRUE(FramesUntilLoaded());
  int lastId = factory->GetLastId();
  for (int i = 0; i < 100; ++i) {
    // "A" is loaded first, so starting with "B" makes each request a change of scene.
    std::string next = i % 2 == 0 ? "B" : "A";
    manager->RequestSwitch(next);
    // Frames run freely: the switch, the load and its hand-over as they come.
    FramesDuringLoad();
    ASSERT_EQ(CurrentScene(), next);
    ASSERT_EQ(ObjectCount(), next == "A" ? 2 : 3);
  }
  // Each loaded object takes one id: 50 loads of "B" with 3 objects and 50 of "A" with 2 raise the
  // last id by 250.
  EXPECT_EQ(factory->GetLastId(), lastId + 50 * 3 + 50 * 2);
  EXPECT_TRUE(boxes.Boxes().empty());
}

}  // namespace
}  // namespace Tenvik::Testing
