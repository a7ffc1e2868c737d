/*
 * Turns the water particles found around a body into a lift and a push. Initialize looks up the
 * body and the player and announces the component by message, and Destroy announces its removal.
 * ComputeForces stores the two forces and whether any particle counted, and ApplyForces then adds
 * them to the body, so it must run second.
 */
#include "physics/Buoyancy.h"

#include "engine/BlockNew.h"
#include "engine/Engine.h"
#include "engine/MathFunctions.h"
#include "objects/Factory.h"
#include "objects/GameObject.h"
#include "engine/Member.h"
#include "engine/MetaNotPrimitive.h"
#include "engine/PrimitiveTypes.h"
#include "objects/Transform.h"
#include "physics/AddBuoyancyComponentMsg.h"
#include "physics/FluidParticleSettings.h"
#include "physics/Physics.h"
#include "physics/PhysicsBody.h"
#include "physics/PhysicsGameHooks.h"
#include "physics/PhysicsWorld.h"
#include "physics/RemoveBuoyancyComponentMsg.h"

TENVIK_DEFINE_META(Tenvik::Buoyancy, "Tenvik::Buoyancy")

namespace Tenvik {

namespace {

const float kAreaScale = 0.01f;          // box area per unit of lift
const float kRelativeVelocityScale = 0.02f;
const float kDragScale = 0.5f;
const float kPushCap = 60.0f;            // times the push factor

// Read once, at the first computation in the program's life: later changes of the world's
// gravity do not reach buoyancy.
bool g_gravityCached = false;
float g_cachedGravity = 0;

// Null when the particle has no object or the object has no such component; callers must handle
// both.
const FluidParticleSettings* SettingsOf(const PhysicsBody* particle) {
  const GameObject* object = particle->GetObject();
  return object ? object->GetComponent<FluidParticleSettings>(ComponentName::kFluidParticleSettings) : nullptr;
}

}  // namespace

// Clone goes through this constructor, so a new reflected member must be added here too or clones
// would get its default.
Buoyancy::Buoyancy(const Buoyancy& other)
    : Component(other),
      m_on(other.m_on),
      m_affectedOnlyByBullets(other.m_affectedOnlyByBullets),
      m_buoyantFactor(other.m_buoyantFactor),
      m_pushFactor(other.m_pushFactor) {}

Component* Buoyancy::Clone() { return BlockNew<Buoyancy>(*this); }

// Succeeds even without a body; the force methods then return at once.
bool Buoyancy::Initialize() {
  m_body = m_owner ? m_owner->GetComponent<PhysicsBody>(ComponentName::kPhysicsBody) : nullptr;
  m_player = g_factory ? g_factory->FindObject("player", "") : nullptr;
  if (g_engine) {
    AddBuoyancyComponentMsg message(this);
    g_engine->SendSystemMessage(message);
  }
  return true;
}

// The guard keeps a component that is already destroyed from sending a second removal message.
void Buoyancy::Destroy() {
  if (IsDestroyed()) return;
  Component::Destroy();
  if (g_engine) {
    RemoveBuoyancyComponentMsg message(this);
    g_engine->SendSystemMessage(message);
  }
}

void Buoyancy::ComputeForces() {
  if (!m_on || !m_body || !g_physics || !g_physics->GetWorld()) return;
  PhysicsWorld& world = *g_physics->GetWorld();
  if (!g_gravityCached) {
    g_cachedGravity = world.GetGravity();
    g_gravityCached = true;
  }

  int count = 0;
  float area = 0;
  Vec2 velocitySum;
  world.GetParticleTree().QueryBox(
      [&](PhysicsBody* particle) {
        // Held particles are skipped. One without settings counts as ordinary water, but not when
        // only bullets matter, since it cannot be shown to be thrown. Returning true for a skipped
        // particle keeps the query going.
        const FluidParticleSettings* settings = SettingsOf(particle);
        if (settings && settings->IsHeld()) return true;
        if (m_affectedOnlyByBullets && !(settings && settings->IsThrown())) return true;
        ++count;
        area += particle->GetAABBArea() * kAreaScale;
        velocitySum += particle->GetVelocity();
        return true;
      },
      m_body->GetAABB());

  m_inWater = count > 0;
  // The stored forces keep their last values when dry; m_inWater is what stops ApplyForces from
  // using them.
  if (!m_inWater) return;
  Vec2 mean = velocitySum / static_cast<float>(count);
  const Vec2 relative = (mean - m_body->GetVelocity()) * kRelativeVelocityScale;
  // Water never pushes an object horizontally towards the player.
  if (m_player) {
    const auto* playerTransform = m_player->GetComponent<Transform>(ComponentName::kTransform);
    // Without a transform the body's own x stands in, so neither comparison holds and the push is
    // left alone.
    const float playerX = playerTransform ? playerTransform->pos.x : m_body->GetPosition().x;
    const float bodyX = m_body->GetPosition().x;
    if ((mean.x > 0 && bodyX < playerX) || (mean.x < 0 && bodyX > playerX)) mean.x = 0;
  }
  // Uses the relative velocity taken before mean.x was cleared, so clearing it turns the push
  // without weakening it. With area 40 and a velocity difference of 100, relative has length 2 and
  // drag is 40 * 0.5 * 4 = 80, which a push factor of 1 caps at 60.
  const float drag = area * kDragScale * LengthSquared(relative);
  const float cap = m_pushFactor * kPushCap;
  if (m_affectedOnlyByBullets) {
    const float strength = Clamp(2 * drag * m_pushFactor, 0.0f, cap);
    m_pushForce = Normalized(mean) * strength;
    // Cleared after scaling, so a slanted flow pushes with only its horizontal share of the
    // strength.
    m_pushForce.y = 0;
  } else {
    const float strength = Clamp(drag * m_pushFactor, 0.0f, cap);
    m_pushForce = Normalized(mean) * strength;
  }
  // The minus sign makes the lift oppose gravity, and it grows with the summed particle area.
  m_buoyantForce = Vec2(0, -g_cachedGravity * area * m_buoyantFactor);
}

void Buoyancy::ApplyForces() {
  if (!m_on || !m_body || !m_inWater) return;
  m_body->AddForce(m_buoyantForce);
  m_body->AddForce(m_pushForce);
}

// Only the settings are registered; the forces, body and player are runtime state.
void Buoyancy::RegisterMembers() {
  MetaType* meta = MetaTypeOf<Buoyancy>();
  TENVIK_MEMBER(meta, Buoyancy, m_on);
  TENVIK_MEMBER(meta, Buoyancy, m_affectedOnlyByBullets);
  TENVIK_MEMBER(meta, Buoyancy, m_buoyantFactor);
  TENVIK_MEMBER(meta, Buoyancy, m_pushFactor);
  SetCreator<Buoyancy>(meta, true);
}

}  // namespace Tenvik
