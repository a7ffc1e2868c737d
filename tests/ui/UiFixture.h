#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "engine/Vec2.h"
#include "input/Input.h"
#include "platform/Window.h"
#include "tests/support/TestEnvironment.h"
#include "ui/Menu.h"
#include "ui/UserInterface.h"

namespace Tenvik {
class OpenALAudioLibrary;
class SoundManager;
}  // namespace Tenvik

namespace Tenvik::Testing {

// Every message the menus broadcast, in order.
struct HeardMessage {
  int type = 0;
  std::string name;
  bool value = false;
};

// A system that only listens.
class MessageProbe : public System {
 public:
  void HandleMessage(Message& message) override;
  std::string GetName() override { return "MessageProbe"; }
  int Count(int type) const;
  std::vector<std::string> Names(int type) const;
  std::vector<HeardMessage> heard;
};

// A menu built from element files named in the test.
class TestMenu : public Menu {
 public:
  TestMenu(const std::string& name, const Vec2& offset,
           const std::vector<std::pair<std::string, std::string>>& files);
  std::vector<UIElement*> elements;
  int enterStack = 0, exitStack = 0, enterFocus = 0, exitFocus = 0;
  void OnEnterStack() override { ++enterStack; }
  void OnExitStack() override { ++exitStack; }
  void OnEnterFocus() override { ++enterFocus; }
  void OnExitFocus() override { ++exitFocus; }
};

// The engine with the Factory, the input and graphics systems (the game's shaders, fonts and
// preloaded textures, on the software renderer) and the user interface. Element files and the
// check-mark and arrow archetypes are written into a temporary folder. Frames draw nothing
// (g_graphics->SetDrawsFrames(true) before a frame whose picture is read). A fixture that sets
// withSound before Start also gets the sound system on OpenAL Soft's loopback device (mixing
// only when the test asks) and the sound manager, with "Sounds" in the temporary folder.
class UiFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // A window of this size among the display modes 800 x 450 and 1280 x 720.
  void Start(unsigned int width = 800, unsigned int height = 450);

  // Element files: a face from the game's textures (512 x 384, three 512 x 128 frames).
  void WriteButton(const std::string& file, const std::string& elementName,
                   const std::string& texture = "NewGameButton");
  void WriteCheckBox(const std::string& file, const std::string& elementName, bool checked);
  void WriteList(const std::string& file);
  void WriteArchetypes();

  TestMenu* AddMenu(const std::string& name, const Vec2& offset,
                    const std::vector<std::pair<std::string, std::string>>& files);

  virtual void Frame();
  void Frames(int count);
  // Down for one frame, then up for one: the elements see it in the frame after the down.
  void PressKey(int key);
  void HoldKey(int key, bool down);
  // Client pixel of a screen-space point.
  std::pair<int, int> ClientPointOf(const Vec2& screen) const;
  void MoveMouseToScreen(const Vec2& screen);
  void MoveMouseToClient(int x, int y);
  void Click();
  // Frames until the top menu takes input.
  void FramesUntilActive();

  bool withSound = false;
  OpenALAudioLibrary* audio = nullptr;
  SoundManager* soundManager = nullptr;

  TempDir dir;
  MessageBoxRecorder boxes;
  std::unique_ptr<Engine> engine;
  std::unique_ptr<Platform::Window> window;
  MessageProbe* probe = nullptr;
  UserInterface* ui = nullptr;
  Input* input = nullptr;
  int mouseX = 0, mouseY = 0;
};

}  // namespace Tenvik::Testing
