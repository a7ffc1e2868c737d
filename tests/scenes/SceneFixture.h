#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Clock.h"
#include "engine/Engine.h"
#include "flow/GameStateManager.h"
#include "flow/Scene.h"
#include "objects/Factory.h"
#include "tests/scenes/SceneTestComponents.h"
#include "tests/support/TestEnvironment.h"

namespace Tenvik::Testing {

// A scene file: the scene's own components, then one element per object.
std::string SceneXml(const std::string& sceneComponents, const std::vector<std::string>& objects = {});
std::string ObjectXml(const std::string& name, const std::string& group = "default",
                      const std::string& components = "");

// An engine with the game state manager and the Factory (with the game's object groups),
// scene files and config.ini in a temporary folder.
class SceneFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Null: the engine's own steady clock.
  virtual std::unique_ptr<Clock> MakeClock() { return nullptr; }
  // A repeatable run (each load taken over in the frame after it started) unless a clock is
  // given or the test needs frames to run while a load goes on.
  virtual bool UsesFixedStep() const { return true; }
  // True: the game's own Resources tree instead of scene files in the temporary folder.
  virtual bool UsesGameResources() const { return false; }

  void WriteScene(const std::string& name, const std::string& xml);
  void AddScenes(const std::vector<std::string>& names);
  // One frame. A load that starts in it is waited for, so that the Factory takes it over in
  // the next frame whatever the machine's speed.
  void Frame();
  void Frames(int count);
  // Frames until no load runs; false when that takes more than maxFrames.
  bool FramesUntilLoaded(int maxFrames = 100);
  void WaitForLoader();

  std::string SavedLevel() const;
  std::string SavePath() const;
  int ObjectCount(const std::string& group = "") const;
  GameObject* Find(const std::string& name) const;
  std::string CurrentScene() const { return manager->GetCurrentSceneName(); }

  TempDir dir;
  MessageBoxRecorder boxes;
  std::unique_ptr<Engine> engine;
  GameStateManager* manager = nullptr;
  Factory* factory = nullptr;
  long long frame = 0;
};

}  // namespace Tenvik::Testing
