#include "game/MorvaneSetup.h"

#include "objects/Factory.h"

namespace Tenvik {

void MorvaneSetup::AddSystems(Engine& engine, const LaunchOptions& /*options*/) {
  // Update order; systems still to come take their places around these.
  engine.AddSystem(new Factory());
}

void MorvaneSetup::RegisterTypes() {}

}  // namespace Tenvik
