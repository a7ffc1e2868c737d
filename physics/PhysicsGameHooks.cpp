/*
 * Holds the one hook table, built on the first call.
 */
#include "physics/PhysicsGameHooks.h"

namespace Tenvik {

PhysicsGameHooks& GetPhysicsGameHooks() {
  static PhysicsGameHooks hooks;
  return hooks;
}

}  // namespace Tenvik
