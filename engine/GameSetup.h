#pragma once
#include "engine/Engine.h"
#include "engine/LaunchOptions.h"

namespace Tenvik {

// What a game adds to the engine's start-up: its systems, in update order, and the members
// of its reflected types.
class GameSetup {
 public:
  virtual ~GameSetup() = default;
  virtual void AddSystems(Engine& engine, const LaunchOptions& options) = 0;
  virtual void RegisterTypes() = 0;
  // Runs after the window exists and before Engine::Initialize.
  virtual void OnWindowCreated() {}
  // Runs once a frame after Engine::Update (screenshots, scripted input).
  virtual void AfterFrame(Engine& /*engine*/) {}
};

}  // namespace Tenvik
