#pragma once
#include <memory>
#include <string>

#include "engine/GameSetup.h"
#include "game/ObjectTrace.h"
#include "game/Screenshots.h"
#include "platform/ScriptedInput.h"

namespace Tenvik {

// Morvane's systems and reflected types on top of the engine.
class MorvaneSetup : public GameSetup {
 public:
  void AddSystems(Engine& engine, const LaunchOptions& options) override;
  void RegisterTypes() override;
  // Queues the scripted input of --input for the frame about to take its events.
  void BeforeFrame(Engine& engine, long long frame) override;
  // Writes the pictures of --screenshot and the lines of --trace for the frame just updated.
  void AfterFrame(Engine& engine, long long frame) override;

 private:
  void LoadScriptedInput(const std::string& path);

  std::unique_ptr<Platform::ScriptedInput> m_scriptedInput;
  Screenshots m_screenshots;
  ObjectTrace m_trace;
  long long m_muteAtFrame = -1;
};

}  // namespace Tenvik
