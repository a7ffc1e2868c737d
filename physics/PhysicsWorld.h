#pragma once
#include <utility>
#include <vector>

#include "physics/BodyPair.h"
#include "physics/BoundingTree.h"
#include "physics/FluidPair.h"
#include "physics/Manifold.h"
#include "physics/NeighbourGrid.h"

namespace Tenvik {

class Camera;
class PhysicsBody;

// The fluid solver's constants.
struct FluidParameters {
  float interactionRadius = 30;  // h
  float stiffness = 1;           // k
  float nearStiffness = 10000;   // k near
  float restDensity = 0.1f;
  // Later neighbours recorded per particle. Water at rest never reaches it (the deepest pools
  // have at most 14): it only bounds the work when water is squeezed into a point. A cap that
  // water at rest does reach makes the pressure one-sided and a deep pool boils.
  int maxNeighbours = 32;
  // The share of their closing speed two neighbours give up each step, half each: all of it,
  // as drops that meet merge. The relaxation itself loses no energy, so without it no pool
  // deeper than a few rows ever comes to rest.
  float closingDamping = 1;
};

// Keeps every registered body in one of three lists (static, dynamic, fluid particles), each
// with its own bounding tree, and advances them by fixed steps: gravity, forces and movement,
// four collision passes with the game's contact rules, and a double-density relaxation that
// gives the water its volume. The list order is the order of registration and decides the
// processing order everywhere. The work arrays are reserved up front and only ever grow, so a
// step allocates nothing once a level has run one.
class PhysicsWorld {
 public:
  static constexpr int kCollisionPasses = 4;
  // Bit values of the debug flags.
  static constexpr int kDebugBounds = 1;
  static constexpr int kDebugShapes = 2;

  PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // Static first, then particle, otherwise dynamic: decided once, here.
  void AddBody(PhysicsBody* body);
  // Keeps the order of the others; a body not registered is ignored.
  void RemoveBody(PhysicsBody* body);
  // Empties the lists, the trees and the work arrays; inside a step, once the step is over.
  void Clear();
  void Step(float dt);
  void DrawDebug();

  BoundingTree& GetStaticTree() { return m_staticTree; }
  BoundingTree& GetDynamicTree() { return m_dynamicTree; }
  BoundingTree& GetParticleTree() { return m_particleTree; }
  const std::vector<PhysicsBody*>& GetStaticBodies() const { return m_staticBodies; }
  const std::vector<PhysicsBody*>& GetDynamicBodies() const { return m_dynamicBodies; }
  const std::vector<PhysicsBody*>& GetParticles() const { return m_particles; }

  void SetGravity(float gravity) { m_gravity = gravity; }
  float GetGravity() const { return m_gravity; }
  void SetParticleGravity(float gravity) { m_particleGravity = gravity; }
  float GetParticleGravity() const { return m_particleGravity; }
  FluidParameters& GetFluidParameters() { return m_fluid; }
  int GetDebugFlags() const { return m_debugFlags; }
  bool IsStepping() const { return m_stepping; }

  // The neighbour pairs of the last relaxation.
  const std::vector<FluidPair>& GetFluidPairs() const { return m_fluidPairs; }
  unsigned int GetFluidPairCount() const { return m_fluidPairCount; }

  // Particle-particle candidates only colour debug outlines (the contact rules pass them over),
  // so they are not gathered unless the full debug colours are asked for.
  void SetParticlePairColouring(bool colour) { m_particlePairColouring = colour; }
  // The graphics system discards the debug outlines undrawn, so DrawDebug only queues them
  // when asked to; either way it resets the bodies' outline colours.
  void SetDebugOutlinesQueued(bool queued) { m_debugOutlinesQueued = queued; }

  // For tests: steps the way the stages are written, each over its whole list before the
  // next, with the plain neighbour scan, the tree walks as written and the candidates gathered
  // afresh for every pass. Every result is the same as the ordinary step's, only slower.
  void SetReferenceStep(bool reference) { m_referenceStep = reference; }

  // The stages of a step, in order. Step runs them all; off-screen marking, particle
  // integration and the particle refit in one walk over the particles.
  void MarkOffScreen();
  void IntegrateParticles(float dt);
  void RefitParticles();
  void IntegrateDynamics(float dt);
  void CollisionPass(int pass);
  void Relax(float dt);
  void DampClosingPairs();

 private:
  // The box outside which bodies are off-screen; false when nothing is to be marked.
  bool FindView(AABB& view);
  static void MarkBody(PhysicsBody& body, const AABB& view);
  void IntegrateParticle(PhysicsBody& particle, float dt);
  // Marking (when view is given), integration and refit of each particle in turn.
  void MoveParticles(float dt, const AABB* view);
  std::vector<PhysicsBody*>* ListFor(const PhysicsBody& body);
  BoundingTree* TreeFor(const PhysicsBody& body);
  void GatherCandidates();
  void SendDetection(const BodyPair& pair);
  void SendManifold(Manifold& manifold);
  void ResolveImpulse(const Manifold& m);
  // measuredA and measuredB: the bodies' positions when the contact was measured.
  void CorrectPositions(const Manifold& m, const Vec2& measuredA, const Vec2& measuredB);
  void CarryRider(PhysicsBody& rider, const PhysicsBody& carrier);
  // The registered static bodies that may share a face with the body (itself excluded).
  void FindFaceNeighbours(const PhysicsBody& body, std::vector<PhysicsBody*>& out);
  // Works out which of a static body's faces lie against a neighbour; with neighboursToo, the
  // neighbours' matching faces are marked as well.
  void MarkInnerFaces(PhysicsBody& body, bool neighboursToo);
  void ClearNow();
  void FindFluidPairs();

  BoundingTree m_staticTree;
  BoundingTree m_dynamicTree;
  BoundingTree m_particleTree;
  std::vector<PhysicsBody*> m_staticBodies;
  std::vector<PhysicsBody*> m_dynamicBodies;
  std::vector<PhysicsBody*> m_particles;
  std::vector<BodyPair> m_candidates;
  std::vector<BodyPair> m_contactsToTest;
  std::vector<Manifold> m_manifolds;
  // Per manifold, where its two bodies were when it was measured.
  std::vector<std::pair<Vec2, Vec2>> m_measuredAt;
  std::vector<FluidPair> m_fluidPairs;
  // Scratch of the face marking: the neighbours are collected first, then marked.
  std::vector<PhysicsBody*> m_faceNeighbours;
  std::vector<PhysicsBody*> m_leftNeighbours;
  unsigned int m_fluidPairCount = 0;
  int m_debugFlags = kDebugBounds | kDebugShapes;
  FluidParameters m_fluid;
  float m_gravity = -20;
  float m_particleGravity = -12;

  // Changes whenever a body joins or leaves a tree: the candidates of the previous pass are
  // the same again as long as it has not changed.
  unsigned long m_treeGeneration = 0;
  unsigned long m_candidatesGeneration = 0;
  bool m_haveCandidates = false;

  Camera* m_camera = nullptr;
  bool m_cameraLookedUp = false;
  bool m_stepping = false;
  bool m_clearPending = false;
  bool m_particlePairColouring = false;
  bool m_referenceStep = false;
  bool m_debugOutlinesQueued = false;

  // Relaxation scratch, one entry per particle.
  NeighbourGrid m_grid;
  std::vector<NeighbourPair> m_neighbourPairs;
  std::vector<float> m_x, m_y, m_density, m_nearDensity, m_pressure, m_nearPressure;
  std::vector<float> m_vx, m_vy;
  std::vector<unsigned char> m_snaps;  // the particle is the walking player
  std::vector<unsigned char> m_held;   // the player holds the particle
  // From the last integration: the particles with a ride component, and when that was known.
  std::vector<unsigned char> m_mayBeWalkingPlayer;
  struct KnownAt {
    unsigned long components = 0;
    unsigned long bodies = 0;
    bool valid = false;
  } m_walkersKnownAt;
};

}  // namespace Tenvik
