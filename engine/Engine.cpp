/*
 * Holds the systems in one list and drives them through start-up, per-frame updates, broadcasts
 * and shutdown, all in the order they were added. Initialize must run before Update, since it
 * reads the clock frequency and start counter that times are measured from. A Quit message clears
 * the running flag after the systems have handled it, and FatalError reaches the engine by that
 * same route.
 */
#include "engine/Engine.h"

#include "engine/FatalError.h"
#include "engine/MapLookup.h"

namespace Tenvik {

Engine* g_engine = nullptr;

Engine::Engine(std::unique_ptr<Clock> clock) : m_clock(std::move(clock)) {
  if (!m_clock) m_clock = std::make_unique<SteadyClock>();
  FatalErrorIf(g_engine != nullptr, "Engine already initialized!");
  g_engine = this;
}

Engine::~Engine() {
  Shutdown();
  // A later engine may have taken over the global pointer, so it is cleared only while it still
  // names this one.
  if (g_engine == this) g_engine = nullptr;
}

void Engine::AddSystem(System* system) {
  if (!system) {
    FatalError("Attempted to add a NULL system to the engine.");
    return;
  }
  m_systems.push_back({true, system});
}

bool Engine::Initialize() {
  if (!m_clock->QueryFrequency(m_frequency) || m_frequency <= 0) {
    FatalError("Failed to query the performance frequency.");
    Shutdown();
    return false;
  }
  if (!m_clock->QueryCounter(m_startCounter)) {
    FatalError("Failed to query the performance counter.");
    Shutdown();
    return false;
  }
  m_currentCounter = m_startCounter;
  // A fatal error reported before this point has already broadcast Quit and cleared m_running, so
  // no system is started.
  if (!m_running) {
    FatalError("Engine failed before initialization.");
    Shutdown();
    return false;
  }
  for (SystemEntry& entry : m_systems) {
    if (!entry.system->Initialize()) {
      FatalError("Failed to initialize the " + entry.system->GetName() + " system!");
      return false;
    }
  }
  m_initialized = true;
  return true;
}

float Engine::SecondsSinceStart(std::int64_t counter) const {
  // Divide as doubles and narrow last: a float holds whole ticks exactly only up to 16777216,
  // about 17 ms of nanoseconds.
  return static_cast<float>(static_cast<double>(counter - m_startCounter) /
                            static_cast<double>(m_frequency));
}

void Engine::Update() {
  if (m_fixedStep) {
    // The first update is at time 0 with a zero step, so the third frame is at 0.032.
    m_currentTime = m_firstUpdate ? 0.0f : m_currentTime + kFixedStep;
    m_deltaTime = m_firstUpdate ? 0.0f : kFixedStep;
    m_previousTime = m_currentTime;
  } else {
    m_clock->QueryCounter(m_currentCounter);
    m_currentTime = SecondsSinceStart(m_currentCounter);
    // Makes the first step zero, however long loading took since Initialize.
    if (m_firstUpdate) m_previousTime = m_currentTime;
    m_deltaTime = m_currentTime - m_previousTime;
    m_previousTime = m_currentTime;
  }
  m_firstUpdate = false;
  ++m_frameNumber;

  // A system may add systems while being updated; index, not iterators.
  for (size_t i = 0; i < m_systems.size(); ++i) {
    if (m_systems[i].enabled) m_systems[i].system->Update(m_deltaTime);
  }
}

void Engine::SendSystemMessage(Message* message) {
  if (!message) {
    FatalError("Tried to catch NULL system message.");
    return;
  }
  SendSystemMessage(*message);
}

void Engine::SendSystemMessage(Message& message) {
  // Systems disabled by a pause still receive messages; only their updates stop.
  for (size_t i = 0; i < m_systems.size(); ++i) m_systems[i].system->HandleMessage(message);
  if (message.type == MessageType::Quit) m_running = false;
}

// Systems are picked by GetName, so renaming one changes what pausing does to it. Systems not
// named here keep updating while paused.
void Engine::SetPaused(bool paused) {
  m_paused = paused;
  for (SystemEntry& entry : m_systems) {
    std::string name = entry.system->GetName();
    if (name == "Physics" || name == "BuoyancySystem") {
      entry.enabled = !paused;
    } else if (paused && name == "Input") {
      if (auto* vibration = dynamic_cast<VibrationControl*>(entry.system))
        vibration->StopVibration();
    }
  }
}

float Engine::GetTime() {
  if (m_fixedStep) return m_currentTime;
  m_clock->QueryCounter(m_currentCounter);
  return SecondsSinceStart(m_currentCounter);
}

void Engine::Shutdown() {
  // Unlink each system before deleting it, so a broadcast from a destructor reaches only the
  // systems still alive.
  while (!m_systems.empty()) {
    System* system = m_systems.front().system;
    m_systems.erase(m_systems.begin());
    delete system;
  }
  m_running = false;
}

// The first path given for a name stays: emplace ignores a repeat.
void Engine::AddResourceDirectory(const std::string& name, const std::string& path) {
  m_resourceDirectories.emplace(name, ResourcePath(path));
}

ResourcePath& Engine::GetResourceDirectory(const std::string& name) {
  return LookUp(m_resourceDirectories, name);
}

System* Engine::FindSystem(const std::string& name) {
  for (SystemEntry& entry : m_systems)
    if (entry.system->GetName() == name) return entry.system;
  return nullptr;
}

}  // namespace Tenvik
