/*
 * Steers at the player only while the shark itself is wet; too long in the air takes precedence
 * over the player leaving the water.
 */
#include "game/SharkStateAttack.h"

#include "ai/AISteering.h"
#include "game/Shark.h"

namespace Tenvik {

void SharkStateAttack::Update(float /*dt*/) {
  m_shark->SetActiveBehavior(m_shark->IsInWater() ? m_shark->GetSeekIndex() : AISteering::kNone);
  if (m_shark->GetAirTime() > Shark::kAirBeforeSuffocating) m_shark->RequestState("SharkStateAsphyxiating");
  else if (!m_shark->IsPlayerInWater()) m_shark->RequestState("SharkStateWander");
}

}  // namespace Tenvik
