#pragma once
#include "engine/Engine.h"
#include "engine/LaunchOptions.h"

namespace Tenvik {

// What a game adds to the engine's start-up: its systems, in update order, and the members
// of every reflected type it is built from, the engine's own included.
class GameSetup {
 public:
  virtual ~GameSetup() = default;
  virtual void AddSystems(Engine& engine, const LaunchOptions& options) = 0;
  virtual void RegisterTypes() = 0;
  // Runs after the window exists and before Engine::Initialize.
  virtual void OnWindowCreated() {}
  // Frames are numbered from 1, the first Engine::Update. BeforeFrame runs before that frame
  // pumps the window's events (scripted input goes in here); AfterFrame after its update
  // (screenshots of the presented picture).
  virtual void BeforeFrame(Engine& /*engine*/, long long /*frame*/) {}
  virtual void AfterFrame(Engine& /*engine*/, long long /*frame*/) {}
};

}  // namespace Tenvik
