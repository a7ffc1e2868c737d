/*
 * Tests of how Factory keeps its objects in two tables, the current one that Update walks and the
 * pending one that a loader fills. A test spawns objects, calls Update by hand and then looks at
 * the tables, the probes' counters, the ids or the recorded message boxes. SetLoaded(true) makes
 * the next Update swap the tables, and objects of the "ui" group are carried over so that both
 * tables hold them. Destroying and freeing are separate stages, so an object can be destroyed and
 * still be found in its group. Two tests run a real loader thread beside the updating main thread.
 */
#include "objects/Factory.h"

#include <gtest/gtest.h>

#include <thread>

#include "engine/BlockNew.h"
#include "engine/Engine.h"
#include "engine/FatalError.h"
#include "objects/EventHub.h"
#include "tests/objects/ProbeComponent.h"
#include "tests/support/TestEnvironment.h"

namespace Tenvik {
namespace {

using Testing::ProbeComponent;

class FactoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Testing::RegisterProbeTypes();
    // "default" is not in this list although Spawn uses it, because a new Factory already has that
    // group. Objects for a group that was never created are refused by AddObject.
    for (const char* group : {"background", "fluid", "ui"}) factory.CreateObjectGroup(group);
  }
  // Event connections live outside the fixture and would otherwise carry over into the next test.
  // TearDown runs before the members are destroyed, so factory still exists at this point.
  void TearDown() override { ClearEventHub(); }

  // An object with a probe component, added to the given table.
  GameObject* Spawn(const std::string& name, const std::string& group = "default",
                    bool toPending = false) {
    GameObject* object = factory.NewObject();
    object->m_name = name;
    // The group has to be set before AddObject, which uses it to choose where the object goes.
    object->m_objectGroupName = group;
    object->AddComponent(BlockNew<ProbeComponent>());
    // From here on the factory frees the object, so a test must not use the pointer after the
    // Update that frees it.
    factory.AddObject(object, toPending);
    return object;
  }
  static ProbeComponent* Probe(GameObject* object) {
    return object->GetComponent<ProbeComponent>();
  }

  // boxes and engine are declared before factory, so they are built first and destroyed last. The
  // factory's destructor still runs with both in place.
  Testing::MessageBoxRecorder boxes;
  Engine engine;
  Factory factory;
};

// A round adds five objects to the current and five to the pending table, so three rounds give 3 *
// 10 = 30 ids. Both tables draw on one counter, which DestroyAllExcept does not set back. A
// repeated id would leave the set smaller than 30.
TEST_F(FactoryTest, IdsStartAtOneAndNeverRepeatAcrossTableSwaps) {
  std::set<int> ids;
  for (int round = 0; round < 3; ++round) {
    for (int i = 0; i < 5; ++i) ids.insert(Spawn("a")->GetId());
    for (int i = 0; i < 5; ++i) ids.insert(Spawn("b", "default", true)->GetId());
    factory.SetLoaded(true);
    factory.Update(0.016f);
    factory.DestroyAllExcept({"ui"});
  }
  EXPECT_EQ(*ids.begin(), 1);
  EXPECT_EQ(ids.size(), 30u);
  EXPECT_EQ(factory.GetLastId(), 30);
}

TEST_F(FactoryTest, UiObjectsLiveInBothTablesAndKeepUpdatingAfterSwaps) {
  GameObject* menu = Spawn("menu", "ui");
  // The menu is added once, so it has to be found in whichever table comes up at each of the four
  // swaps. Four updates also show that sitting in two tables does not give it two updates per
  // pass.
  for (int swap = 0; swap < 4; ++swap) {
    factory.SetLoaded(true);
    factory.Update(0.016f);
  }
  EXPECT_EQ(factory.CurrentTable()["ui"].count(menu->GetId()), 1u);
  EXPECT_EQ(factory.PendingTable()["ui"].count(menu->GetId()), 1u);
  EXPECT_EQ(Probe(menu)->updates, 4);
}

TEST_F(FactoryTest, ALoadedUiObjectJoinsTheCurrentTableOnlyAtTheHandOver) {
  // Adding to the pending table leaves the current one untouched; the Update that swaps the tables
  // makes the second entry. The object is initialized once although it sits in both tables
  // afterwards.
  GameObject* logic = Spawn("main_menu_logic", "ui", true);
  EXPECT_EQ(factory.CurrentTable()["ui"].count(logic->GetId()), 0u);
  factory.SetLoaded(true);
  factory.Update(0.016f);
  EXPECT_EQ(factory.CurrentTable()["ui"].count(logic->GetId()), 1u);
  EXPECT_EQ(factory.PendingTable()["ui"].count(logic->GetId()), 1u);
  EXPECT_EQ(Probe(logic)->initializations, 1);
  // It survives the next scene change too.
  factory.DestroyAllExcept({"ui"});
  // This swap brings up the other table, where the lookup must give the same pointer. The Update
  // that swaps also resets the loading state and the progress.
  factory.SetLoaded(true);
  factory.Update(0.016f);
  EXPECT_EQ(factory.FindObject("main_menu_logic"), logic);
  EXPECT_FALSE(factory.IsLoading());
  EXPECT_EQ(factory.GetLoadProgress(), 0.0f);
}

TEST_F(FactoryTest, AUiObjectMadeOnTheMainThreadDuringALoadJoinsTheLoadedTableAtHandOver) {
  // While loading is set, the main thread must not write to the pending table, since the loader
  // may be filling it. The entry a ui object would otherwise get there at once is made at the swap
  // instead.
  factory.SetLoading(true);
  GameObject* picture = Spawn("how_to_play_picture", "ui");
  EXPECT_TRUE(factory.PendingTable()["ui"].empty());  // the loader's table is left alone
  factory.SetLoaded(true);
  factory.Update(0.016f);
  EXPECT_EQ(factory.CurrentTable()["ui"].count(picture->GetId()), 1u);
  EXPECT_EQ(factory.PendingTable()["ui"].count(picture->GetId()), 1u);
}

TEST_F(FactoryTest, AUiObjectFreedDuringALoadLeavesTheLoadersTableUntilTheHandOver) {
  GameObject* picture = Spawn("how_to_play_picture", "ui");  // in both tables
  // The id is kept because picture points to freed memory after the Update below.
  const int id = picture->GetId();
  factory.SetLoading(true);
  factory.DestroyObject(picture);
  factory.Update(0.016f);  // freed now
  EXPECT_EQ(factory.CurrentTable()["ui"].count(id), 0u);
  EXPECT_EQ(factory.PendingTable()["ui"].count(id), 1u);  // the loader's table is left alone
  factory.SetLoaded(true);
  factory.Update(0.016f);  // the loaded table drops it before it is updated
  EXPECT_EQ(factory.CurrentTable()["ui"].count(id), 0u);
  EXPECT_EQ(factory.PendingTable()["ui"].count(id), 0u);
  // One more swap brings the first table back. A stale entry left in either table would make a
  // pass touch the freed object.
  factory.SetLoaded(true);
  factory.Update(0.016f);
  EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(FactoryTest, AUiObjectFreedDuringALoadCutShortIsNotFreedAgainAtShutdown) {
  // A second factory may exist, but making it raises the message box checked below. It is made
  // with new so that the test can destroy it while the load is still marked as running.
  auto* ownFactory = new Factory;  // the fixture's factory stays, but is not the global one
  ownFactory->CreateObjectGroup("ui");
  GameObject* picture = ownFactory->NewObject();
  picture->m_objectGroupName = "ui";
  ownFactory->AddObject(picture, false);
  ownFactory->SetLoading(true);
  ownFactory->DestroyObject(picture);
  // This frees picture and drops it from the current table, while the pending table keeps its
  // entry. The destructor must not free that entry a second time.
  ownFactory->Update(0.016f);
  delete ownFactory;  // quitting mid-load: each table freed once, nothing freed twice
  EXPECT_TRUE(boxes.Saw("Incorrect Usage: Cannot instantiate the GameObjectManager twice. Use "
                        "the global variable \"g_Factory\" after first instantiation."));
  EXPECT_FALSE(boxes.Saw("Object was deleted twice or is bad memory for some reason."));
}

TEST_F(FactoryTest, UiObjectsComeAndGoWhileTheLoaderFillsItsTable) {
  std::vector<GameObject*> menus;
  for (int i = 0; i < 100; ++i) menus.push_back(Spawn("menu", "ui"));
  // Set before the thread starts: if the loader did it, the loop below could find IsLoading()
  // false and end before the load began.
  factory.SetLoading(true);
  std::thread loader([&] {
    for (int i = 0; i < 3000; ++i) Spawn("pending", "ui", true);
    factory.SetLoaded(true);
  });
  std::set<int> freed;
  // Loading ends with the Update that takes the loaded table over (it clears both flags).
  while (factory.IsLoading()) {
    // One menu goes and one picture comes per turn, so the ui group keeps changing while the
    // loader writes. The id is read before DestroyObject because the object is freed by the Update
    // of the same turn.
    if (!menus.empty()) {
      freed.insert(menus.back()->GetId());
      factory.DestroyObject(menus.back());
      menus.pop_back();
    }
    Spawn("picture", "ui");
    factory.Update(0.016f);
  }
  loader.join();
  factory.Update(0.016f);
  // The ui groups must end up alike: no freed id in either table, and the same number of entries
  // in both.
  for (Factory::ObjectTable* table : {&factory.CurrentTable(), &factory.PendingTable()}) {
    for (int id : freed) EXPECT_EQ((*table)["ui"].count(id), 0u);
    EXPECT_EQ((*table)["ui"].size(), factory.CurrentTable()["ui"].size());
  }
  EXPECT_EQ(factory.FindObjectsByName("pending").size(), 3000u);
  EXPECT_TRUE(boxes.Boxes().empty());
}

// The three updates show the stages: updated, then destroyed with its event fired but still in the
// group, then freed. The probe may still be read after the second pass, but not after the third.
TEST_F(FactoryTest, AMarkedObjectIsDestroyedOnceAndFreedOneUpdateLater) {
  GameObject* doomed = Spawn("doomed");
  ProbeComponent listener;
  ConnectEvent(doomed->GetId(), EventType::ObjectDestroyed, &listener, "ObjectDestroyed");
  factory.Update(0.016f);
  doomed->MarkForDeletion();
  factory.Update(0.016f);  // destroyed in this pass, not updated
  EXPECT_EQ(Probe(doomed)->updates, 1);
  EXPECT_EQ(listener.events.size(), 1u);
  EXPECT_EQ(factory.FindObject("doomed"), doomed);  // still in its group until freed
  factory.Update(0.016f);
  EXPECT_EQ(factory.FindObject("doomed"), nullptr);
  EXPECT_EQ(listener.events.size(), 1u);
}

TEST_F(FactoryTest, ObjectsMarkedLaterInThePassAreDestroyedInThatSamePass) {
  GameObject* first = Spawn("first");
  GameObject* second = Spawn("second");
  // first has the lower id and gets its turn first, so the mark reaches second before the pass
  // does. Marks are looked at when an object's turn comes, not once at the start, so second is
  // destroyed without an update.
  Probe(first)->onUpdate = [&](ProbeComponent&) { second->MarkForDeletion(); };
  factory.Update(0.016f);
  EXPECT_TRUE(second->IsDestroyed());
  EXPECT_EQ(Probe(second)->updates, 0);
}

TEST_F(FactoryTest, WhilePausedOnlyObjectsThatAskForItUpdateButMarkedOnesStillGo) {
  GameObject* world = Spawn("world");
  GameObject* menu = Spawn("menu", "ui");
  menu->m_updateWhenPaused = true;
  GameObject* doomed = Spawn("doomed");
  engine.SetPaused(true);
  // The mark is handled in spite of the pause, so doomed is destroyed in this pass although its
  // m_updateWhenPaused was never set.
  doomed->MarkForDeletion();
  factory.Update(0.016f);
  EXPECT_EQ(Probe(world)->updates, 0);
  EXPECT_EQ(Probe(menu)->updates, 1);
  EXPECT_TRUE(doomed->IsDestroyed());
}

TEST_F(FactoryTest, ObjectsCreatedDuringAPassUpdateFromTheNextPassAndNoneIsSkipped) {
  std::vector<GameObject*> existing;
  for (int i = 0; i < 20; ++i) existing.push_back(Spawn("fluid", "fluid"));
  int created = 0;
  // The fourth object adds 500 more to the very group that is being walked, so the pass has to
  // cope with its container growing.
  Probe(existing[3])->onUpdate = [&](ProbeComponent&) {
    for (int i = 0; i < 500; ++i, ++created) Spawn("drop", "fluid");
  };
  for (int frame = 1; frame <= 3; ++frame) {
    factory.Update(0.016f);
    // A count equal to the frame number means that no existing object was skipped or updated
    // twice.
    for (GameObject* object : existing) ASSERT_EQ(Probe(object)->updates, frame);
  }
  // Three frames of 500 make 1500, and with the 20 objects from the start the group holds 1520.
  // Objects are ordered by id, so rbegin() is the newest one, made during frame 3.
  EXPECT_EQ(created, 1500);
  EXPECT_EQ(factory.GetObjectGroup("fluid").size(), 1520u);
  // the first 500 were updated in frames 2 and 3, the last 500 never
  EXPECT_EQ(Probe(factory.GetObjectGroup("fluid").rbegin()->second)->updates, 0);
}

TEST_F(FactoryTest, FindObjectFallsBackToEveryGroup) {
  // The group says where to look first and is not a filter: without a match there, or without such
  // a group, the others are searched. Two clouds exist, so the fallback is checked by name and not
  // by pointer.
  GameObject* cloud = Spawn("cloud", "background");
  Spawn("cloud", "fluid");
  EXPECT_EQ(factory.FindObject("cloud", "background"), cloud);
  EXPECT_EQ(factory.FindObject("cloud", "ui")->GetName(), "cloud");  // not in ui: found elsewhere
  EXPECT_EQ(factory.FindObject("cloud", "nonexistent")->GetName(), "cloud");
  EXPECT_EQ(factory.FindObject("rain"), nullptr);
  EXPECT_EQ(factory.FindObjectsByName("cloud").size(), 2u);
}

TEST_F(FactoryTest, UnknownGroupsAreReportedOrThrow) {
  GameObject* lost = factory.NewObject();
  lost->m_name = "lost";
  lost->m_objectGroupName = "nowhere";
  factory.AddObject(lost, false);
  EXPECT_TRUE(boxes.Saw("Tried to add \"lost\" to non-existant object group!"));
  EXPECT_THROW(factory.GetObjectGroup("nowhere"), std::out_of_range);
  // The factory refused the object, so it still belongs to the test, which has to free it.
  BlockDelete(lost, sizeof(GameObject));
}

TEST_F(FactoryTest, DestroyObjectTwiceDestroysOnce) {
  GameObject* rock = Spawn("rock");
  ProbeComponent listener;
  ConnectEvent(rock->GetId(), EventType::ObjectDestroyed, &listener, "ObjectDestroyed");
  factory.DestroyObject(rock);
  // The second call must neither fire the event again nor queue the object for a second free.
  factory.DestroyObject(rock);
  factory.Update(0.016f);
  EXPECT_EQ(listener.events.size(), 1u);
  EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(FactoryTest, AnObjectDestroyedJustBeforeAHandOverIsStillFreed) {
  GameObject* old = Spawn("old");
  // The object waits to be freed in the table that is current now, but the swap turns that into
  // the pending one. Freeing has to find it there, or it would stay in "default".
  factory.DestroyObject(old);
  factory.SetLoaded(true);
  factory.Update(0.016f);  // swap first, then free
  EXPECT_TRUE(boxes.Boxes().empty());
  EXPECT_TRUE(factory.PendingTable()["default"].empty());
}

TEST_F(FactoryTest, TemplatesKeepIdZeroAndAreNeverUpdated) {
  Testing::TempDir dir;
  std::string path = dir.Write("crab.xml",
                               "<GameObject><string name=\"name\">crab</string><Components>"
                               "<ProbeComponent/></Components></GameObject>");
  // A template is not put into a table, so Update does not reach it, and it uses up no id: the
  // live object made from the same file gets id 1. The test has to free it with DeleteTemplate.
  GameObject* crab = factory.CreateTemplate(path);
  ASSERT_NE(crab, nullptr);
  EXPECT_EQ(crab->GetId(), 0);
  EXPECT_EQ(Probe(crab)->GetOwner(), crab);
  factory.Update(0.016f);
  EXPECT_EQ(Probe(crab)->updates, 0);
  GameObject* live = factory.CreateAndInitialize(path);
  ASSERT_NE(live, nullptr);
  EXPECT_EQ(Probe(live)->initializations, 1);
  EXPECT_EQ(live->GetId(), 1);
  DeleteTemplate(crab);
}

TEST_F(FactoryTest, AFileThatDoesNotLoadIsReportedWithItsPathAndGivesNull) {
  Testing::TempDir dir;
  Testing::WarningRecorder warnings;
  std::string path = dir.Write("broken.xml", "<GameObject><string name=\"name\">x</GameObject>");
  EXPECT_EQ(factory.CreateAndInitialize(path), nullptr);
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  // rfind with position 0 can match at the very start only, so this is a prefix test.
  EXPECT_EQ(boxes.Boxes()[0].text.rfind("Failed to deserialize GameObject from \"" + path + "\"", 0),
            0u);
  // The box says exactly that; why is in the log, with the file and the line.
  EXPECT_EQ(boxes.Boxes()[0].text, "Failed to deserialize GameObject from \"" + path + "\"");
  EXPECT_TRUE(warnings.SawContaining(path + ": "));
  EXPECT_TRUE(warnings.SawContaining("line 1"));
  EXPECT_EQ(factory.CreateObject(dir.Path() + "/missing.xml"), nullptr);
}

TEST_F(FactoryTest, AnObjectOfAMissingGroupIsReportedAndFreedAndGivesNull) {
  Testing::TempDir dir;
  std::string path = dir.Write("stray.xml",
                               "<GameObject><string name=\"name\">stray</string>"
                               "<string name=\"objectGroupName\">nowhere</string><Components>"
                               "<ProbeComponent/></Components></GameObject>");
  // The wrong group name does no harm to a template, which is not added to a group. Clone and
  // CreateAndInitialize do add their object, so both give null.
  GameObject* stray = factory.CreateTemplate(path);
  ASSERT_NE(stray, nullptr);
  EXPECT_EQ(stray->Clone(), nullptr);
  EXPECT_EQ(factory.CreateAndInitialize(path), nullptr);
  EXPECT_TRUE(boxes.Saw("Tried to add \"stray\" to non-existant object group!"));
  EXPECT_TRUE(factory.FindObjectsByName("stray").empty());
  DeleteTemplate(stray);
}

TEST_F(FactoryTest, OutOfMemoryForAnObjectGivesNull) {
  // With 0 the very next block allocation fails, before the file name could matter. Setting -1
  // lifts the limit again ahead of the checks and the teardown.
  g_blockAllocator->FailAllocationsAfter(0);
  GameObject* object = factory.CreateTemplate("unused.xml");
  g_blockAllocator->FailAllocationsAfter(-1);
  EXPECT_EQ(object, nullptr);
  EXPECT_TRUE(boxes.Saw("Failed to allocate new GameObject - out of physical memory!"));
}

TEST_F(FactoryTest, AFatalErrorInsideAnUpdateLetsTheFrameFinish) {
  GameObject* broken = Spawn("broken");
  GameObject* after = Spawn("after");
  Probe(broken)->onUpdate = [](ProbeComponent&) { FatalError("The shark has no player"); };
  // The error stops the engine but not the pass: Update returns as usual, and the object behind
  // the failing one still gets its turn.
  factory.Update(0.016f);
  EXPECT_FALSE(engine.IsRunning());
  EXPECT_EQ(Probe(after)->updates, 1);
  EXPECT_FALSE(broken->IsDestroyed());
}

TEST_F(FactoryTest, TheLoaderThreadCanCreateObjectsWhileTheMainThreadUpdates) {
  for (int i = 0; i < 50; ++i) Spawn("current");
  factory.SetLoading(true);
  std::thread loader([&] {
    // Odd turns go to "default" and even ones to "ui", 1000 of each, so the loader fills both a
    // group that is swapped and one that is shared.
    for (int i = 0; i < 2000; ++i) Spawn("pending", i % 2 ? "default" : "ui", true);
    factory.SetLoadProgress(1.0f);
    factory.SetLoaded(true);
  });
  // Loading ends with the Update that takes the loaded table over (it clears both flags).
  while (factory.IsLoading()) {
    factory.Update(0.016f);
    // These go to the current table, so both threads ask the factory for ids during the load.
    Spawn("spawned during the load");
  }
  loader.join();
  factory.Update(0.016f);
  EXPECT_EQ(factory.FindObjectsByName("pending").size(), 2000u);
  // Every object created on either thread got its own id.
  std::set<GameObject*> objects;
  // A ui object turns up in both tables, and the sets make it count once.
  std::set<int> ids;
  for (Factory::ObjectTable* table : {&factory.CurrentTable(), &factory.PendingTable()})
    for (auto& [group, members] : *table)
      for (auto& [id, object] : members) {
        objects.insert(object);
        ids.insert(id);
      }
  // Nothing is destroyed in this test, so the number of objects must equal the last id. Two
  // objects sharing an id would make ids smaller than objects.
  EXPECT_EQ(static_cast<int>(objects.size()), factory.GetLastId());
  EXPECT_EQ(ids.size(), objects.size());
}

}  // namespace
}  // namespace Tenvik
