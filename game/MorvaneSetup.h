#pragma once
#include "engine/GameSetup.h"

namespace Tenvik {

// Morvane's systems and reflected types on top of the engine.
class MorvaneSetup : public GameSetup {
 public:
  void AddSystems(Engine& engine, const LaunchOptions& options) override;
  void RegisterTypes() override;
};

}  // namespace Tenvik
