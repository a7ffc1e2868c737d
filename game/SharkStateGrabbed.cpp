/*
 * Switches steering off once on entry; leaving is up to Shark::SetGrabbed.
 */
#include "game/SharkStateGrabbed.h"

#include "ai/AISteering.h"
#include "game/Shark.h"

namespace Tenvik {

void SharkStateGrabbed::Enter() { m_shark->SetActiveBehavior(AISteering::kNone); }

void SharkStateGrabbed::Update(float /*dt*/) {}

}  // namespace Tenvik
