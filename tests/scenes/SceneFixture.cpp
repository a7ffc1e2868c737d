/*
 * Builds the engine for a scene test, writes its scene files and steps it frame by frame. SetUp
 * creates the engine with a manager and a Factory and initialises it without running a frame, so
 * tests can still write files and add scenes. The frame helpers then wait for the loader between
 * updates, which keeps results independent of the machine's speed.
 */
#include "tests/scenes/SceneFixture.h"

#include <chrono>
#include <thread>

#include "engine/IniFile.h"
#include "engine/Startup.h"
#include "game/StoryScenes.h"
#include "objects/EventHub.h"

namespace Tenvik::Testing {

std::string SceneXml(const std::string& sceneComponents, const std::vector<std::string>& objects) {
  std::string xml = "<Scene>\n  <Components>" + sceneComponents + "</Components>\n";
  for (const std::string& object : objects) xml += "  " + object + "\n";
  return xml + "</Scene>\n";
}

// The text goes in unescaped, so names and groups must not contain characters that XML reserves.
std::string ObjectXml(const std::string& name, const std::string& group,
                      const std::string& components) {
  return "<GameObject><string name=\"name\">" + name +
         "</string><string name=\"objectGroupName\">" + group + "</string><Components>" +
         components + "</Components></GameObject>";
}

void SceneFixture::SetUp() {
  TestLog().Reset();
  RegisterSceneTestTypes();
  std::unique_ptr<Clock> clock = MakeClock();
  // Worked out before the clock is moved into the engine, after which the pointer would be null in
  // any case.
  const bool fixedStep = !clock && UsesFixedStep();
  engine = std::make_unique<Engine>(std::move(clock));
  engine->SetFixedStep(fixedStep);
  if (UsesGameResources()) RegisterResourceDirectories(*engine);
  else engine->AddResourceDirectory("Scenes", dir.Path() + "/Scenes/");
  engine->AddResourceDirectory("Saves", dir.Path() + "/Saves/");
  // Makes the Saves folder exist while leaving config.ini absent.
  dir.Write("Saves/.keep", "");
  // TearDown deletes neither system; it only resets the engine they were handed to.
  manager = new GameStateManager();
  engine->AddSystem(manager);
  factory = new Factory();
  engine->AddSystem(factory);
  CreateObjectGroups(*factory);
  ASSERT_TRUE(engine->Initialize());
}

void SceneFixture::TearDown() {
  // The engine goes first: its shutdown still destroys components, which write to the log and drop
  // their subscriptions.
  engine.reset();
  ClearEventHub();
  TestLog().Reset();
}

void SceneFixture::WriteScene(const std::string& name, const std::string& xml) {
  dir.Write("Scenes/" + name + ".xml", xml);
}

void SceneFixture::AddScenes(const std::vector<std::string>& names) {
  for (const std::string& name : names) manager->AddState(new Scene(name));
}

void SceneFixture::WaitForLoader() {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  // Ends when the load is finished but not yet taken over, or when none is running. After 20
  // seconds it records a failure and returns, and the test goes on.
  while (factory->IsLoading() && !factory->IsLoaded()) {
    if (std::chrono::steady_clock::now() > deadline) {
      ADD_FAILURE() << "the scene loader did not finish";
      return;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(100));
  }
}

void SceneFixture::Frame() {
  ++frame;
  engine->Update();
  if (factory->IsLoading()) WaitForLoader();
}

void SceneFixture::Frames(int count) {
  for (int i = 0; i < count; ++i) Frame();
}

bool SceneFixture::FramesUntilLoaded(int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    Frame();
    if (!factory->IsLoading()) return true;
  }
  return false;
}

std::string SceneFixture::SavePath() const { return dir.Path() + "/Saves/config.ini"; }

std::string SceneFixture::SavedLevel() const {
  return IniFile(SavePath()).GetString("Game", "currentLevel", "");
}

int SceneFixture::ObjectCount(const std::string& group) const {
  int count = 0;
  // Reads the current table only, not the pending one.
  for (auto& [name, objects] : factory->CurrentTable())
    if (group.empty() || name == group) count += static_cast<int>(objects.size());
  return count;
}

GameObject* SceneFixture::Find(const std::string& name) const { return factory->FindObject(name); }

}  // namespace Tenvik::Testing
