/*
 * Keeps a health count that Initialize fills from the reflected maximum, Damage lowers and Update
 * watches for 0.
 */
#include "game/HealthStat.h"

#include <algorithm>

#include "engine/BlockNew.h"
#include "game/OwnerObject.h"
#include "objects/EventHub.h"
#include "engine/Member.h"
#include "engine/MetaNotPrimitive.h"
#include "engine/PrimitiveTypes.h"

TENVIK_DEFINE_META(Tenvik::HealthStat, "Tenvik::HealthStat")

namespace Tenvik {

Component* HealthStat::Clone() { return BlockNew<HealthStat>(*this); }

bool HealthStat::Initialize() {
  // Copies carry only the maximum, so a clone has 0 health and would signal "Death" if updated
  // before this runs.
  m_health = m_maxHealth;
  return true;
}

void HealthStat::Update(float /*dt*/) {
  if (m_health == 0) EmitSignal(OwnerObjectId(*this), "Death");
}

// Update tests for exactly 0, so the clamp matters: 30 health less 50 damage becomes 0, not -20.
void HealthStat::Damage(int amount) { m_health = std::max(0, m_health - amount); }

void RegisterHealthStatMembers() {
  MetaType* meta = MetaTypeOf<HealthStat>();
  SetCreator<HealthStat>(meta, true);
  TENVIK_MEMBER(meta, HealthStat, m_maxHealth);
}

}  // namespace Tenvik
