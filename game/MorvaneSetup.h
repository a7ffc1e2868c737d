#pragma once
#include <memory>
#include <string>

#include "audio/AudioLibrary.h"
#include "engine/GameSetup.h"
#include "game/ObjectTrace.h"
#include "game/Screenshots.h"
#include "platform/ScriptedInput.h"

namespace Tenvik {

// Morvane's systems and reflected types on top of the engine.
class MorvaneSetup : public GameSetup {
 public:
  // 64 world units, one tile, are a metre of 3-D sound.
  static constexpr float kAudioDistanceFactor = 0.015625f;

  // The sound system plays through this library instead of the one it would make itself (a
  // test mixes by hand). Takes effect at AddSystems.
  void UseAudioLibrary(std::unique_ptr<AudioLibrary> library) { m_audioLibrary = std::move(library); }
  void AddSystems(Engine& engine, const LaunchOptions& options) override;
  void RegisterTypes() override;
  // Queues the scripted input of --input for the frame about to take its events, and with
  // --draw-only-screenshots says whether that frame is drawn.
  void BeforeFrame(Engine& engine, long long frame) override;
  // Writes the pictures of --screenshot and the lines of --trace for the frame just updated.
  void AfterFrame(Engine& engine, long long frame) override;

 private:
  void LoadScriptedInput(const std::string& path);

  std::unique_ptr<AudioLibrary> m_audioLibrary;
  std::unique_ptr<Platform::ScriptedInput> m_scriptedInput;
  Screenshots m_screenshots;
  ObjectTrace m_trace;
  long long m_muteAtFrame = -1;
  bool m_drawOnlyScreenshots = false;
};

}  // namespace Tenvik
