/*
 * Runs a spray of sprites in fixed steps. An Update that passes its checks advances two timers,
 * erases particles flagged dead earlier, moves the rest, then spawns those the spawn timer has
 * time for. EmitParticle gives each particle a sprite and transform of its own and stores them in
 * m_particles; DeleteParticle frees both, on expiry or in the destructor. Initialize comes first,
 * since it finds the transform that spawn positions start from and switches off a system whose
 * particle limit is too high.
 */
#include "graphics/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <set>

#include "engine/BlockNew.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/MathFunctions.h"
#include "engine/Member.h"
#include "engine/MetaNotPrimitive.h"
#include "engine/PrimitiveTypes.h"
#include "engine/Random.h"
#include "graphics/Sprite.h"
#include "objects/Factory.h"
#include "objects/GameObject.h"
#include "objects/Transform.h"

TENVIK_DEFINE_META(Tenvik::ParticleSystem, "Tenvik::ParticleSystem")

namespace Tenvik {

namespace {

float RandomIn(const MinMax& range) { return RandomRange(range.m_min, range.m_max); }

// The name of the live object that owns the component, for messages; owners may also be
// templates, scenes or systems, which have none.
std::string OwnerName(const ComponentOwner* owner) {
  // The search compares addresses and never reads through owner, so an owner of another kind
  // simply finds no match.
  if (!g_factory || !owner) return "(unnamed)";
  for (const auto& [group, objects] : g_factory->CurrentTable())
    for (const auto& [id, object] : objects)
      if (static_cast<const ComponentOwner*>(object) == owner) return "\"" + object->GetName() + "\"";
  return "(unnamed)";
}

// A particle file is cloned for every splash and torch: say what is wrong with it once.
void ReportOnce(const std::string& text) {
  static std::mutex mutex;
  static std::set<std::string> reported;
  std::lock_guard<std::mutex> lock(mutex);
  // The whole text is the key, so equally named objects with the same problem share one warning.
  if (reported.insert(text).second) LogWarning(text);
}

}  // namespace

ParticleSystem::ParticleSystem() : Component("ParticleSystem") {}

ParticleSystem::ParticleSystem(const ParticleSystem& other) : Component(other) { CopySettings(other); }

ParticleSystem& ParticleSystem::operator=(const ParticleSystem& other) {
  if (this == &other) return *this;
  Component::operator=(other);
  CopySettings(other);
  return *this;
}

// Leaves out m_transform, the particles and both timers. Copying the list would make two systems
// free the same sprites. A copy-constructed system starts its timers at 0; an assigned one keeps
// its own.
void ParticleSystem::CopySettings(const ParticleSystem& other) {
  m_emitter = other.m_emitter;
  m_maxParticles = other.m_maxParticles;
  m_active = other.m_active;
  m_gravityFactor = other.m_gravityFactor;
  m_scaleDownFactor = other.m_scaleDownFactor;
  m_fadeoutFactor = other.m_fadeoutFactor;
  m_maxTimeActive = other.m_maxTimeActive;
  m_particleLifespan = other.m_particleLifespan;
  m_particleScale = other.m_particleScale;
  m_particleSpawnInterval = other.m_particleSpawnInterval;
  m_particleSpawnAngle = other.m_particleSpawnAngle;
  m_particleAngularVelocity = other.m_particleAngularVelocity;
  m_particleSpeed = other.m_particleSpeed;
  m_particleMass = other.m_particleMass;
  m_lineEndpoint = other.m_lineEndpoint;
  m_numTextures = other.m_numTextures;
  for (unsigned int i = 0; i < kTextureSlots; ++i) m_texture[i] = other.m_texture[i];
}

ParticleSystem::~ParticleSystem() {
  // A Particle holds a raw sprite pointer, so clearing the list alone would free neither sprite
  // nor transform.
  for (Particle& particle : m_particles) DeleteParticle(particle);
}

Component* ParticleSystem::Clone() { return BlockNew<ParticleSystem>(*this); }

bool ParticleSystem::Initialize() {
  if (!m_transform && m_owner) m_transform = m_owner->GetComponent<Transform>("Transform");
  if (!HasUsableCounts()) m_active = false;
  return m_transform != nullptr;
}

// False only for a count above the limit. A count of 0 is reported but accepted, so such a system
// still runs its active time and can reach its time limit.
bool ParticleSystem::HasUsableCounts() {
  const std::string where = "Particle system of object " + OwnerName(m_owner) + ": ";
  if (m_maxParticles > kParticleLimit) {
    ReportOnce(where + "maxParticles " + std::to_string(m_maxParticles) + " is more than " +
               std::to_string(kParticleLimit) + "; the system stays inactive.");
    return false;
  }
  if (m_maxParticles == 0) ReportOnce(where + "maxParticles is 0; it never spawns a particle.");
  return true;
}

void ParticleSystem::Update(float /*dt*/) {
  if (!m_active || !g_engine || !g_engine->IsRunning()) return;
  // While paused, timers, ages and positions stand still, but particles already flagged dead are
  // still erased.
  const float step = g_engine->IsPaused() ? 0.0f : Engine::kFixedStep;
  m_timeActive += step;
  m_spawnTimer += step;

  for (auto it = m_particles.begin(); it != m_particles.end();) {
    if (it->dead) {
      DeleteParticle(*it);
      it = m_particles.erase(it);
      continue;
    }
    StepParticle(*it, step);
    ++it;
  }

  // Spawning follows the loop so that slots freed above can be refilled at once and new particles
  // are first moved in the next Update.
  SpawnDueParticles();

  // A limit of 0 means no limit. Clearing m_active makes later Updates return early, so the owner
  // is not marked again unless the system is reactivated.
  if (m_maxTimeActive > 0 && m_maxTimeActive < m_timeActive) {
    if (m_owner) m_owner->MarkForDeletion();
    m_active = false;
  }
}

void ParticleSystem::StepParticle(Particle& particle, float step) {
  // Gravity and the shrink and fade factors apply per step, whatever its length.
  particle.velocity.y += m_gravityFactor * particle.inverseMass;
  particle.scale *= m_scaleDownFactor;
  if (!IsZero(particle.force)) {
    particle.velocity += particle.force * particle.mass * particle.inverseMass * step;
    // A force acts for one step and has to be set again to keep pushing.
    particle.force = Vec2();
  }
  if (!IsZero(particle.velocity)) particle.position += particle.velocity * step;
  particle.angle += particle.angularVelocity * step;
  particle.age += step;
  particle.dead = particle.age > particle.lifespan;

  Sprite* sprite = particle.sprite;
  if (Transform* transform = sprite->GetTransform()) {
    transform->pos = particle.position;
    transform->scale = Vec2(particle.scale, particle.scale);
    transform->angle = particle.angle;
  }
  // The fade compounds on the sprite's current alpha: with factor 0.5, alpha 1 becomes 0.5 at
  // spawn and 0.25 after the first step.
  sprite->SetAlpha(sprite->GetColor().a * m_fadeoutFactor);
  // Comes after the transform is written, because the sprite builds its world matrix and bounds
  // from it.
  sprite->Update(step);
}

void ParticleSystem::SpawnDueParticles() {
  // Drawn once per call and shared by its spawns. With interval 0.02 and timer 0.05, two particles
  // spawn and 0.01 is carried over. A failed spawn takes nothing off the timer.
  const float interval = RandomIn(m_particleSpawnInterval);
  // EmitParticle fails once the system is full, which also ends a zero interval.
  while (interval < m_spawnTimer) {
    if (!EmitParticle()) break;
    m_spawnTimer -= interval;
  }
}

bool ParticleSystem::EmitParticle() {
  // Clamped here too, since this method is public and does not look at m_active.
  const std::size_t capacity = std::min(m_maxParticles, kParticleLimit);
  if (m_particles.size() >= capacity) return false;
  Sprite* prototype = m_owner ? m_owner->GetComponent<Sprite>("Sprite") : nullptr;
  if (!prototype) return false;

  Particle particle;
  particle.mass = RandomIn(m_particleMass);
  // A mass of 0 gets inverse 1, which avoids a division by zero.
  particle.inverseMass = particle.mass == 0 ? 1.0f : 1.0f / particle.mass;
  particle.lifespan = RandomIn(m_particleLifespan);
  particle.scale = RandomIn(m_particleScale);
  particle.angularVelocity = RandomIn(m_particleAngularVelocity);
  const float speed = RandomIn(m_particleSpeed);

  auto* sprite = static_cast<Sprite*>(prototype->Clone());
  Transform* transform = BlockNew<Transform>();
  // Nothing is in the list yet, so whichever allocation succeeded must be freed here.
  if (!sprite || !transform) {
    if (sprite) BlockDelete(sprite, sizeof(Sprite));
    if (transform) BlockDelete(transform, sizeof(Transform));
    return false;
  }
  // The clamp keeps the index inside m_texture even if the file gives a larger count; 0 keeps the
  // prototype's texture.
  const unsigned int textures = std::min(m_numTextures, kTextureSlots);
  if (textures > 0) sprite->ChangeTexture(m_texture[static_cast<unsigned int>(Rand()) % textures]);
  // Must precede Initialize, which looks for an owner's transform when none is set; DeleteParticle
  // would later free that one.
  sprite->SetTransform(transform);
  sprite->SetVisible(true);
  sprite->Initialize();
  particle.sprite = sprite;

  if (m_emitter == PointEmitter || m_emitter == LineEmitter) {
    // Degrees: 0 points along +x, 90 along +y.
    const float direction = DegreesToRadians(RandomIn(m_particleSpawnAngle));
    particle.velocity = Vec2(std::cos(direction), std::sin(direction)) * speed;
    particle.position = SpawnPosition();
  }

  transform->pos = particle.position;
  transform->scale = Vec2(particle.scale, particle.scale);
  sprite->SetAlpha(sprite->GetColor().a * m_fadeoutFactor);
  // Places the sprite before it is first drawn, adding no animation time.
  sprite->Update(0);
  m_particles.push_back(particle);
  return true;
}

Vec2 ParticleSystem::SpawnPosition() {
  const Vec2 origin = m_transform ? m_transform->pos : Vec2();
  if (m_emitter != LineEmitter) return origin;
  const float along = RandomRange(0.0f, 1.0f);
  // The endpoint is an offset from the origin: origin (5, 5), endpoint (10, 0) and along 0.5 give
  // (10, 5).
  return origin + m_lineEndpoint * along;
}

void ParticleSystem::DeleteParticle(Particle& particle) {
  Sprite* sprite = particle.sprite;
  if (!sprite) return;
  // Fetched while the sprite still exists, as the particle keeps no other pointer to it.
  Transform* transform = sprite->GetTransform();
  // Announces the removal before the memory goes, so that graphics can drop its pointer.
  sprite->Destroy();
  BlockDelete(sprite, sizeof(Sprite));
  BlockDelete(transform, sizeof(Transform));
  particle.sprite = nullptr;
}

// A new setting needs a line here and one in CopySettings; texture slots are registered one by
// one.
void RegisterParticleSystemMembers() {
  MetaType* meta = MetaTypeOf<ParticleSystem>();
  TENVIK_MEMBER(meta, ParticleSystem, m_emitter);
  TENVIK_MEMBER(meta, ParticleSystem, m_maxParticles);
  TENVIK_MEMBER(meta, ParticleSystem, m_active);
  TENVIK_MEMBER(meta, ParticleSystem, m_gravityFactor);
  TENVIK_MEMBER(meta, ParticleSystem, m_scaleDownFactor);
  TENVIK_MEMBER(meta, ParticleSystem, m_fadeoutFactor);
  TENVIK_MEMBER(meta, ParticleSystem, m_maxTimeActive);
  TENVIK_MEMBER(meta, ParticleSystem, m_particleLifespan);
  TENVIK_MEMBER(meta, ParticleSystem, m_particleScale);
  TENVIK_MEMBER(meta, ParticleSystem, m_particleSpawnInterval);
  TENVIK_MEMBER(meta, ParticleSystem, m_particleSpawnAngle);
  TENVIK_MEMBER(meta, ParticleSystem, m_particleAngularVelocity);
  TENVIK_MEMBER(meta, ParticleSystem, m_particleSpeed);
  TENVIK_MEMBER(meta, ParticleSystem, m_particleMass);
  TENVIK_MEMBER(meta, ParticleSystem, m_lineEndpoint);
  TENVIK_MEMBER(meta, ParticleSystem, m_numTextures);
  TENVIK_MEMBER(meta, ParticleSystem, m_texture[0]);
  TENVIK_MEMBER(meta, ParticleSystem, m_texture[1]);
  TENVIK_MEMBER(meta, ParticleSystem, m_texture[2]);
  SetCreator<ParticleSystem>(meta, true);
}

}  // namespace Tenvik
