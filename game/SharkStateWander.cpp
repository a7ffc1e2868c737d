/*
 * Chooses wandering or no steering from the water flag at each update; more than a second in the
 * air leads to asphyxiating, even when the player is swimming.
 */
#include "game/SharkStateWander.h"

#include "ai/AISteering.h"
#include "game/Shark.h"

namespace Tenvik {

void SharkStateWander::Enter() { m_shark->PlayAnimation("shark_swim", true); }

void SharkStateWander::Update(float /*dt*/) {
  m_shark->SetActiveBehavior(m_shark->IsInWater() ? m_shark->GetWanderIndex() : AISteering::kNone);
  if (m_shark->GetAirTime() > Shark::kAirBeforeSuffocating) m_shark->RequestState("SharkStateAsphyxiating");
  else if (m_shark->IsPlayerInWater()) m_shark->RequestState("SharkStateAttack");
}

}  // namespace Tenvik
