#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "engine/Vec2.h"
#include "platform/Window.h"
#include "tests/support/TestEnvironment.h"

namespace Tenvik {

class Factory;
class GameObject;
class Input;
class OpenALAudioLibrary;
class SoundManager;

namespace Testing {

// The game's own systems in their order of play (the scene manager aside), a small hidden
// window and the real Resources tree. Objects come from object files written for the test;
// frames run through the engine with fixed steps and draw nothing
// (g_graphics->SetDrawsFrames(true) before a frame whose picture is read). A fixture that sets
// withSound before SetUp also gets the sound system on OpenAL Soft's loopback device (mixing
// only when the test asks) and the sound manager, with "Sounds" in a folder of the test's own.
class GameplayWorld : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // An object from the given object-file text, created and initialised.
  GameObject* Spawn(const std::string& objectXml);
  // Runs whole frames: events queued for a frame are sampled in it and seen by the objects in
  // the next.
  void Frames(int count);
  // Scripted input lines without their frame number ("key_down D", "mouse_move 400 300"),
  // queued for the next frame.
  void Queue(const std::string& event);
  // Samples queued input without running a frame: the world stays as it is.
  void SampleInput();
  // The client pixel at which the mouse shows the given world point, at the current camera.
  void PointMouseAt(const Vec2& world);

  void QueuePending();

  bool withSound = false;
  // Resource directories of the test's own (name, folder), registered before the game's.
  std::vector<std::pair<std::string, std::string>> ownDirectories;
  OpenALAudioLibrary* audio = nullptr;
  SoundManager* soundManager = nullptr;

  TempDir dir;
  MessageBoxRecorder boxes;
  std::unique_ptr<Engine> engine;
  std::unique_ptr<Platform::Window> window;
  Input* input = nullptr;
  Factory* factory = nullptr;
  int spawned = 0;
  std::string pending;
};

}  // namespace Testing
}  // namespace Tenvik
