#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Clock.h"
#include "engine/Message.h"
#include "engine/ResourcePath.h"
#include "engine/System.h"

namespace Tenvik {

struct DisplaySettings {
  int width = 0;
  int height = 0;
  bool fullscreen = true;
  bool vsync = true;
};

// Owns the systems, steps them once a frame in the order they were added, broadcasts messages
// to them and keeps the frame clock and the table of resource directories.
class Engine {
 public:
  static constexpr float kFixedStep = 0.016f;

  // clock may be null: the engine then uses a steady clock of its own
  explicit Engine(std::unique_ptr<Clock> clock = nullptr);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  void AddSystem(System* system);
  bool Initialize();
  void Update();
  void SendSystemMessage(Message& message);
  void SendSystemMessage(Message* message);
  void SetPaused(bool paused);
  bool IsPaused() const { return m_paused; }
  bool IsRunning() const { return m_running; }
  bool IsInitialized() const { return m_initialized; }
  float GetDeltaTime() const { return m_deltaTime; }
  float GetTime();
  void Shutdown();

  void AddResourceDirectory(const std::string& name, const std::string& path);
  ResourcePath& GetResourceDirectory(const std::string& name);

  DisplaySettings& GetSettings() { return m_settings; }

  // A repeatable run: every frame's step is exactly kFixedStep and nothing waits on the clock.
  void SetFixedStep(bool fixedStep) { m_fixedStep = fixedStep; }
  bool IsFixedStep() const { return m_fixedStep; }
  std::uint64_t GetFrameNumber() const { return m_frameNumber; }

  System* FindSystem(const std::string& name);

 private:
  struct SystemEntry {
    bool enabled;
    System* system;
  };

  float SecondsSinceStart(std::int64_t counter) const;

  DisplaySettings m_settings;
  std::vector<SystemEntry> m_systems;
  std::unique_ptr<Clock> m_clock;
  float m_currentTime = 0;
  float m_previousTime = 0;
  float m_deltaTime = 0;
  std::int64_t m_startCounter = 0;
  std::int64_t m_currentCounter = 0;
  std::int64_t m_frequency = 1;
  bool m_running = true;
  bool m_initialized = false;
  bool m_paused = false;
  bool m_fixedStep = false;
  bool m_firstUpdate = true;
  std::uint64_t m_frameNumber = 0;
  std::unordered_map<std::string, ResourcePath> m_resourceDirectories;
};

extern Engine* g_engine;

// Systems that drive gamepad motors offer this so that pausing can stop them.
class VibrationControl {
 public:
  virtual ~VibrationControl() = default;
  virtual void StopVibration() = 0;
};

}  // namespace Tenvik
