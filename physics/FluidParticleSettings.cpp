/*
 * Holds a particle's flags and a countdown that ends the thrown state by itself. SetThrown changes
 * flag and timer together, and Update clears the flag in the one step where the timer reaches zero
 * or passes it.
 */
#include "physics/FluidParticleSettings.h"

#include "engine/BlockNew.h"
#include "engine/Color.h"
#include "graphics/Sprite.h"
#include "objects/ComponentOwner.h"
#include "engine/Member.h"
#include "engine/MetaNotPrimitive.h"
#include "engine/PrimitiveTypes.h"

TENVIK_DEFINE_META(Tenvik::FluidParticleSettings, "Tenvik::FluidParticleSettings")

namespace Tenvik {

namespace {
const Color kFreeColor(0, 0, 1, 1);
}

FluidParticleSettings::FluidParticleSettings(const FluidParticleSettings& other)
    : Component(other), m_isCrab(other.m_isCrab) {}

Component* FluidParticleSettings::Clone() { return BlockNew<FluidParticleSettings>(*this); }

bool FluidParticleSettings::Initialize() {
  // The thrown flag and its timer are left as they are.
  m_held = false;
  return true;
}

void FluidParticleSettings::SetThrown(bool thrown) {
  m_thrown = thrown;
  // Throwing again restarts the full 2 seconds, whatever was left.
  m_thrownTimer = thrown ? kThrownSeconds : 0.0f;
}

void FluidParticleSettings::Update(float dt) {
  if (m_thrownTimer <= 0) return;
  m_thrownTimer -= dt;
  if (m_thrownTimer > 0) return;
  m_thrown = false;
  if (!m_owner) return;
  if (auto* sprite = m_owner->GetComponent<Sprite>("Sprite")) sprite->SetColor(kFreeColor);
}

void FluidParticleSettings::RegisterMembers() {
  MetaType* meta = MetaTypeOf<FluidParticleSettings>();
  TENVIK_MEMBER(meta, FluidParticleSettings, m_isCrab);
  SetCreator<FluidParticleSettings>(meta, true);
}

}  // namespace Tenvik
