#include "game/SharkStateAsphyxiating.h"

#include "ai/AISteering.h"
#include "game/Shark.h"

namespace Tenvik {

void SharkStateAsphyxiating::Update(float /*dt*/) {
  if (m_shark->IsInWater()) {
    m_shark->RequestState("SharkStateWander");
    return;
  }
  m_shark->SetActiveBehavior(AISteering::kNone);
  // Restarted every update, the first frame holds until the shark has been dry too long.
  if (m_shark->GetAirTime() <= Shark::kAirBeforeDead) m_shark->PlayAnimation("shark_dead", false);
}

}  // namespace Tenvik
