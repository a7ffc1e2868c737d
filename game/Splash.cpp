/*
 * Watches how many loose fluid particles overlap the owner's body and sets off a spray and a sound
 * when it goes under. Update counts, then either bursts and disarms or runs the timer that arms
 * the next burst. The spray is cloned from a template that Initialize creates and Destroy deletes.
 */
#include "game/Splash.h"

#include "engine/BlockNew.h"
#include "engine/Engine.h"
#include "engine/MetaNotPrimitive.h"
#include "game/OwnSound.h"
#include "objects/Factory.h"
#include "objects/Transform.h"
#include "physics/FluidParticleSettings.h"
#include "physics/Physics.h"
#include "physics/PhysicsBody.h"
#include "physics/PhysicsGameHooks.h"
#include "physics/PhysicsWorld.h"

TENVIK_DEFINE_META(Tenvik::Splash, "Tenvik::Splash")

namespace Tenvik {

Splash& Splash::operator=(const Splash& other) {
  Component::operator=(other);
  return *this;
}

Component* Splash::Clone() { return BlockNew<Splash>(*this); }

bool Splash::Initialize() {
  m_body = m_owner ? m_owner->GetComponent<PhysicsBody>(ComponentName::kPhysicsBody) : nullptr;
  if (g_factory && g_engine)
    m_template = g_factory->CreateTemplate(g_engine->GetResourceDirectory("ParticleSystems").fullPath + "splash.xml");
  return true;
}

void Splash::Destroy() {
  if (IsDestroyed()) return;
  Component::Destroy();
  if (m_template) DeleteTemplate(m_template);
  m_template = nullptr;
}

int Splash::CountFreeWaterAround() const {
  if (!m_body || !g_physics || !g_physics->GetWorld()) return 0;
  int count = 0;
  g_physics->GetWorld()->GetParticleTree().QueryBox(
      [&](PhysicsBody* particle) {
        const auto* settings = particle->GetOwner() ? particle->GetOwner()->GetComponent<FluidParticleSettings>(
                                                          ComponentName::kFluidParticleSettings)
                                                    : nullptr;
        // Particles without settings count as free water; held ones do not, so water the player
        // carries cannot cause a splash.
        if (!settings || !settings->IsHeld()) ++count;
        return true;
      },
      m_body->GetAABB());
  return count;
}

void Splash::Update(float dt) {
  if (!m_enabled) return;
  // Four particles are not enough, five are.
  m_submerged = CountFreeWaterAround() > kParticlesToBeUnder;
  if (m_submerged && m_ready) {
    m_timer = 0;
    m_ready = false;
    Burst();
    return;
  }
  // Time counts from the last burst, under water too, so after a long dive the first update out of
  // the water arms the next one.
  m_timer += dt;
  if (m_timer >= kRearmSeconds && !m_submerged) m_ready = true;
}

// m_body needs no check here: without a body the count is 0 and Update never gets this far.
void Splash::Burst() {
  GameObject* spray = m_template ? m_template->Clone() : nullptr;
  if (spray) {
    spray->Initialize();
    if (Transform* transform = spray->GetComponent<Transform>(ComponentName::kTransform))
      transform->pos = m_body->GetPosition();
  }
  PlayOwnSound(*this, "water_submerge_splash");
}

void RegisterSplashMembers() { SetCreator<Splash>(MetaTypeOf<Splash>(), true); }

}  // namespace Tenvik
