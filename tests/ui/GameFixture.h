#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/Engine.h"
#include "game/MorvaneSetup.h"
#include "platform/Window.h"
#include "tests/support/TestEnvironment.h"

namespace Tenvik {
class OpenALAudioLibrary;
}

namespace Tenvik::Testing {

// The game's own systems, menus and Resources in this process, in an 800 x 450 window (modes
// 800 x 450 and 1024 x 576), config.ini in a temporary save folder, one fixed step a frame.
// Frames draw nothing (g_graphics->SetDrawsFrames(true) before a frame whose picture is read).
// A fixture that sets withSound before Start plays its sound on OpenAL Soft's loopback device,
// mixed only when the test asks, with "Sounds" in the temporary folder.
class GameFixture : public ::testing::Test {
 protected:
  void TearDown() override;
  // Starts at the scene and runs until it is taken over.
  void Start(const std::string& scene, const std::string& savedLevel = "01_Above");

  virtual void Frame();
  void Frames(int count);
  // Frames until the scene is current and loaded; false after maxFrames.
  bool FramesUntilScene(const std::string& scene, int maxFrames = 400);
  // Down for one frame, then up for one.
  void PressKey(int key);
  void Press(const std::string& buttonName);
  void Toggle(const std::string& checkBoxName);
  // Frames until the top menu takes input.
  void FramesUntilActive();

  std::string ConfigPath() const { return dir.Path() + "/config.ini"; }
  std::string TopMenu() const;
  std::string Scene() const;
  int LiveObjects(const std::string& name) const;

  bool withSound = false;
  OpenALAudioLibrary* audio = nullptr;

  TempDir dir;
  MessageBoxRecorder boxes;
  MorvaneSetup setup;
  std::unique_ptr<Engine> engine;
  std::unique_ptr<Platform::Window> window;
};

}  // namespace Tenvik::Testing
