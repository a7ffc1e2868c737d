#pragma once
#include <list>
#include <string>

#include "engine/MinMax.h"
#include "engine/Vec2.h"
#include "objects/Component.h"

namespace Tenvik {

class Sprite;
class Transform;

// Sprays short-lived sprites from the owner's position or along a line. Every particle is a
// clone of the owner's "Sprite" with a transform of its own; particles move, turn, shrink and
// fade in fixed steps and are removed one step after their random lifespan runs out.
class ParticleSystem : public Component {
 public:
  enum EmitterKind : unsigned int { PointEmitter = 0, LineEmitter = 1 };

  // More live particles than this is taken for a mistake in the file, not an effect.
  static constexpr unsigned int kParticleLimit = 10000;
  static constexpr unsigned int kTextureSlots = 3;

  struct Particle {
    Vec2 position;
    Vec2 velocity;
    Vec2 force;
    float scale = 1;
    float angularVelocity = 0;  // degrees per second
    float mass = 1;
    float inverseMass = 1;
    float lifespan = 0;
    float age = 0;
    Sprite* sprite = nullptr;  // owned, with its transform
    bool dead = false;
    float angle = 0;  // degrees
  };

  ParticleSystem();
  ParticleSystem(const ParticleSystem& other);
  // Takes the other's component fields and reflected members; the particles stay its own.
  ParticleSystem& operator=(const ParticleSystem& other);
  ~ParticleSystem() override;

  // A copy of every reflected member, without transform or particles.
  Component* Clone() override;
  // Finds the owner's transform; false without one. Reports counts no effect can mean.
  bool Initialize() override;
  // One fixed step (none while paused); the frame time is not used.
  void Update(float dt) override;

  // Spawns one particle; false when the system is full or the owner has no "Sprite".
  bool EmitParticle();

  const std::list<Particle>& GetParticles() const { return m_particles; }
  std::size_t GetParticleCount() const { return m_particles.size(); }
  float GetSpawnTimer() const { return m_spawnTimer; }
  float GetTimeActive() const { return m_timeActive; }
  void SetActive(bool active) { m_active = active; }
  bool IsActive() const { return m_active; }

  // Reflected members (object files name them without the "m_").
  unsigned int m_emitter = PointEmitter;
  unsigned int m_maxParticles = 0;
  bool m_active = false;
  float m_gravityFactor = 0;
  float m_scaleDownFactor = 1;
  float m_fadeoutFactor = 1;
  float m_maxTimeActive = 0;
  MinMax m_particleLifespan;
  MinMax m_particleScale{1, 1};
  MinMax m_particleSpawnInterval;
  MinMax m_particleSpawnAngle;
  MinMax m_particleAngularVelocity;
  MinMax m_particleSpeed;
  MinMax m_particleMass{1, 1};
  Vec2 m_lineEndpoint;
  unsigned int m_numTextures = 0;
  std::string m_texture[kTextureSlots];

 private:
  void StepParticle(Particle& particle, float step);
  void SpawnDueParticles();
  Vec2 SpawnPosition();
  void DeleteParticle(Particle& particle);
  bool HasUsableCounts();
  void CopySettings(const ParticleSystem& other);

  Transform* m_transform = nullptr;
  std::list<Particle> m_particles;
  float m_spawnTimer = 0;
  float m_timeActive = 0;
};

void RegisterParticleSystemMembers();

}  // namespace Tenvik

TENVIK_DECLARE_META(Tenvik::ParticleSystem)
