#pragma once

namespace Tenvik {

// Tells the physics world what the player's components know: whether it rides and what, and
// how it dies when the contact rules kill it.
void InstallPlayerPhysicsHooks();

}  // namespace Tenvik
