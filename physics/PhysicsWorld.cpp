#include "physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "graphics/Camera.h"
#include "graphics/Graphics.h"
#include "objects/ComponentOwner.h"
#include "objects/EventHub.h"
#include "objects/GameObject.h"
#include "objects/Transform.h"
#include "physics/Buoyancy.h"
#include "physics/CollisionQueries.h"
#include "physics/ContactRules.h"
#include "physics/FluidParticleSettings.h"
#include "physics/InnerFaces.h"
#include "physics/NarrowPhase.h"
#include "physics/PhysicsBody.h"
#include "physics/PhysicsGameHooks.h"

namespace Tenvik {

namespace {

// Starting sizes of the lists and work arrays; they grow when a level needs more.
constexpr size_t kReservedStatic = 1000;
constexpr size_t kReservedDynamic = 2000;
constexpr size_t kReservedParticles = 2000;
constexpr size_t kReservedManifolds = 5000;
constexpr size_t kReservedFluidPairs = 5000;
constexpr size_t kReservedCandidates = 8000;
constexpr size_t kReservedFaceNeighbours = 64;
// How far around a static body's box its face neighbours are looked for.
constexpr float kFaceNeighbourMargin = 1;

// From this many particles a grid of their leaves pays for its rebuild each step (at 2,000 it
// costs a tenth of a step more than it saves, at 20,000 it saves a fifteenth).
constexpr size_t kParticleLeafGridFrom = 10000;

constexpr float kOffScreenMargin = 256.0f;
constexpr float kCircleGravity = -15.0f;  // per step, whatever the mass
// Applied once a step whatever its length: a speed of 100 becomes 97, then 94.09.
constexpr float kWaterDrag = 0.97f;
// The part of the remaining overlap removed by one correction.
constexpr float kCorrectedShare = 0.8f;

const Color kApartColor(0, 0, 1, 1);
const Color kOverlapColor(1, 0, 0, 1);
const Color kRestingShapeColor(0, 1, 0, 1);

bool IsPlayer(const PhysicsBody& body) {
  return body.GetObject() && body.GetObject()->GetName() == ObjectName::kPlayer;
}

// The cast is unchecked: T must be the class of the component that the enum value names.
template <typename T>
T* Sibling(const PhysicsBody& body, PhysicsBody::Sibling which) {
  return static_cast<T*>(body.FindSibling(which));
}

bool HasSibling(const PhysicsBody& body, PhysicsBody::Sibling which) {
  return body.FindSibling(which) != nullptr;
}

// Bodies without an object share the id 0.
int ObjectId(const PhysicsBody& body) { return body.GetObject() ? body.GetObject()->GetId() : 0; }

bool IsHeldParticle(const PhysicsBody& particle) {
  auto* settings = Sibling<FluidParticleSettings>(particle, PhysicsBody::Sibling::FluidParticleSettings);
  return settings && settings->IsHeld();
}

bool StandsOnStaticGround(const PhysicsBody& body) {
  auto* queries = Sibling<CollisionQueries>(body, PhysicsBody::Sibling::CollisionQueries);
  return queries && queries->IsOnStaticGround();
}

bool InWater(const PhysicsBody& body) {
  auto* buoyancy = Sibling<Buoyancy>(body, PhysicsBody::Sibling::Buoyancy);
  return buoyancy && buoyancy->IsInWater();
}

}  // namespace

PhysicsWorld::PhysicsWorld() {
  // Static bodies come and go only with the level or a washed-away tile.
  m_staticTree.SetLeafGrid(true);
  m_staticBodies.reserve(kReservedStatic);
  m_dynamicBodies.reserve(kReservedDynamic);
  m_particles.reserve(kReservedParticles);
  m_manifolds.reserve(kReservedManifolds);
  m_measuredAt.reserve(kReservedManifolds);
  m_contactsToTest.reserve(kReservedManifolds);
  m_candidates.reserve(kReservedCandidates);
  m_faceNeighbours.reserve(kReservedFaceNeighbours);
  m_leftNeighbours.reserve(kReservedFaceNeighbours);
  m_fluidPairs.resize(kReservedFluidPairs);
  m_neighbourPairs.reserve(kReservedFluidPairs);
}

// Static is tested before the shape, so a static particle counts as a static body. TreeFor must
// choose in the same way. Both are asked again on removal, so a body's static flag and shape must
// not change while it is registered: RemoveBody would search the wrong list and leave the body
// where it is.
std::vector<PhysicsBody*>* PhysicsWorld::ListFor(const PhysicsBody& body) {
  if (body.IsStatic()) return &m_staticBodies;
  if (body.GetShape() == Particle) return &m_particles;
  return &m_dynamicBodies;
}

BoundingTree* PhysicsWorld::TreeFor(const PhysicsBody& body) {
  if (body.IsStatic()) return &m_staticTree;
  if (body.GetShape() == Particle) return &m_particleTree;
  return &m_dynamicTree;
}

void PhysicsWorld::AddBody(PhysicsBody* body) {
  // A body already in a tree is registered: a second entry would outlive its removal.
  if (!body || body->GetTreeProxy() != BoundingTree::kNull) return;
  ListFor(*body)->push_back(body);
  body->SetTreeProxy(TreeFor(*body)->InsertLeaf(body, body->GetAABB()));
  ++m_treeGeneration;
  // Initialize refreshed the world vertices before registering, and static bodies never move.
  if (body->IsStatic() && body->GetShape() == Polygon) MarkInnerFaces(*body, true);
}

void PhysicsWorld::RemoveBody(PhysicsBody* body) {
  if (!body) return;
  std::vector<PhysicsBody*>& list = *ListFor(*body);
  auto it = std::find(list.begin(), list.end(), body);
  if (it == list.end()) return;
  list.erase(it);
  TreeFor(*body)->RemoveLeaf(body->GetTreeProxy());
  body->SetTreeProxy(BoundingTree::kNull);
  ++m_treeGeneration;
  if (body->IsStatic() && body->GetShape() == Polygon) {
    body->SetInnerFaces(0);
    // The faces the neighbours shared with it are outer again.
    FindFaceNeighbours(*body, m_leftNeighbours);
    for (PhysicsBody* neighbour : m_leftNeighbours) MarkInnerFaces(*neighbour, false);
  }
}

void PhysicsWorld::FindFaceNeighbours(const PhysicsBody& body, std::vector<PhysicsBody*>& out) {
  out.clear();
  const AABB box = body.GetAABB();
  const Vec2 margin(kFaceNeighbourMargin, kFaceNeighbourMargin);
  m_staticTree.QueryBox(
      [&](PhysicsBody* other) {
        if (MayShareFaces(body, *other)) out.push_back(other);
        return true;
      },
      AABB(box.minimum - margin, box.maximum + margin));
}

void PhysicsWorld::MarkInnerFaces(PhysicsBody& body, bool neighboursToo) {
  FindFaceNeighbours(body, m_faceNeighbours);
  unsigned int inner = 0;
  for (PhysicsBody* neighbour : m_faceNeighbours) {
    const SharedFaces shared = FindSharedFaces(body, *neighbour);
    inner |= shared.ofA;
    if (neighboursToo) neighbour->SetInnerFaces(neighbour->GetInnerFaces() | shared.ofB);
  }
  body.SetInnerFaces(inner);
}

void PhysicsWorld::Clear() {
  // The step in progress still walks the lists and the work arrays.
  if (m_stepping) {
    // Step carries this out once it has finished; until then the bodies stay registered.
    m_clearPending = true;
    return;
  }
  ClearNow();
}

void PhysicsWorld::ClearNow() {
  m_clearPending = false;
  for (auto* list : {&m_staticBodies, &m_dynamicBodies, &m_particles}) {
    // Without this a body that outlives the clearing could not be added again, as AddBody would
    // still take it for registered.
    for (PhysicsBody* body : *list) body->SetTreeProxy(BoundingTree::kNull);
    list->clear();
  }
  m_staticTree.Reset();
  m_dynamicTree.Reset();
  m_particleTree.Reset();
  ++m_treeGeneration;
  m_candidates.clear();
  m_contactsToTest.clear();
  m_manifolds.clear();
  m_measuredAt.clear();
  // The array keeps its size for reuse; overwriting the entries drops their pointers to the
  // bodies.
  std::fill(m_fluidPairs.begin(), m_fluidPairs.end(), FluidPair());
  m_fluidPairCount = 0;
}

void PhysicsWorld::Step(float dt) {
  // While this is set, Clear is put off to the end of the step.
  m_stepping = true;
  // Takes the plain route: separate walks here, the trees' AsWritten searches in GatherCandidates
  // and the quadratic scan in FindFluidPairs.
  if (m_referenceStep) {
    MarkOffScreen();
    IntegrateParticles(dt);
    RefitParticles();
  } else {
    // Each particle's marking, integration and refit touch only that particle and its leaf:
    // done together, the particle is read from memory once.
    AABB view;
    const bool marking = FindView(view);
    if (marking)
      for (PhysicsBody* body : m_dynamicBodies) MarkBody(*body, view);
    MoveParticles(dt, marking ? &view : nullptr);
  }
  IntegrateDynamics(dt);
  // Bodies have been moved by now, so the passes act on the new positions. Relaxation follows
  // because it derives the particles' velocities from where the passes leave them.
  for (int pass = 0; pass < kCollisionPasses; ++pass) CollisionPass(pass);
  Relax(dt);
  m_stepping = false;
  if (m_clearPending) ClearNow();
}

// When this returns false nothing is marked, and bodies keep the off-screen flags they had.
bool PhysicsWorld::FindView(AABB& view) {
  if (!m_cameraLookedUp) {
    // The first step only finds the camera.
    m_cameraLookedUp = true;
    m_camera = g_graphics ? &g_graphics->m_camera : nullptr;
    return false;
  }
  if (!m_camera || !g_graphics) return false;
  const float zoom = m_camera->GetZoom();
  // The margin is added after the division by the zoom, so it stays 256 world units at any zoom. A
  // virtual width of 1920 at zoom 2 gives 480 + 256 = 736 on either side of the camera.
  const float halfWidth = g_graphics->GetVirtualWidth() * 0.5f / zoom + kOffScreenMargin;
  const float halfHeight = g_graphics->GetVirtualHeight() * 0.5f / zoom + kOffScreenMargin;
  const Vec2& centre = m_camera->GetPosition();
  view = AABB(Vec2(centre.x - halfWidth, centre.y - halfHeight),
              Vec2(centre.x + halfWidth, centre.y + halfHeight));
  return true;
}

void PhysicsWorld::MarkBody(PhysicsBody& body, const AABB& view) {
  body.SetOffScreen(!AABB::Overlaps(body.GetAABB(), view));
}

void PhysicsWorld::MarkOffScreen() {
  AABB view;
  if (!FindView(view)) return;
  for (auto* list : {&m_dynamicBodies, &m_particles})
    for (PhysicsBody* body : *list) MarkBody(*body, view);
}

void PhysicsWorld::IntegrateParticle(PhysicsBody& particle, float dt) {
  // Gravity is added straight to the velocity, scaled neither by dt nor by mass. A held particle
  // is spared it but still moves with the velocity it has.
  if (particle.IsAffectedByGravity() && !IsHeldParticle(particle)) {
    const Vec2& v = particle.GetVelocity();
    particle.SetVelocity(v.x, v.y + m_particleGravity);
  }
  const Vec2 position = particle.GetPosition();
  // Must be stored before the move: Relax computes the velocity from the whole displacement since
  // this point.
  particle.SetPreviousPosition(position);
  particle.SetPosition(position + particle.GetVelocity() * dt);
  particle.SetDensity(0);
  particle.SetNearDensity(0);
}

void PhysicsWorld::IntegrateParticles(float dt) {
  for (PhysicsBody* particle : m_particles) IntegrateParticle(*particle, dt);
}

void PhysicsWorld::RefitParticles() {
  for (PhysicsBody* particle : m_particles)
    m_particleTree.UpdateLeaf(particle->GetTreeProxy(), particle->GetAABB());
}

// Does the work of the three reference walks for the particles in one; a null view leaves out the
// marking. Marking and refitting read the box of the particle's last Update, which the integration
// between them does not change, so combining them alters no result.
void PhysicsWorld::MoveParticles(float dt, const AABB* view) {
  const size_t count = m_particles.size();
  // Runs parallel to m_particles, index by index, and so holds only while that list is unchanged.
  m_mayBeWalkingPlayer.resize(count);
  for (size_t i = 0; i < count; ++i) {
    PhysicsBody& particle = *m_particles[i];
    if (view) MarkBody(particle, *view);
    IntegrateParticle(particle, dt);
    m_particleTree.UpdateLeaf(particle.GetTreeProxy(), particle.GetAABB());
    // Only a body with a ride component can be the walking player; which have one is known
    // here for nothing, and stays true while no object's components change.
    m_mayBeWalkingPlayer[i] = particle.FindSibling(PhysicsBody::Sibling::RideAnimal) ? 1 : 0;
  }
  // Both counters are recorded so that FindFluidPairs can tell whether a component or a body has
  // changed since this walk.
  m_walkersKnownAt = {ComponentOwner::GetComponentsGeneration(), m_treeGeneration, true};
}

void PhysicsWorld::IntegrateDynamics(float dt) {
  for (PhysicsBody* body : m_dynamicBodies) {
    // Refitted before the move with the box of the last Update; SetPosition below does not alter
    // that box.
    m_dynamicTree.UpdateLeaf(body->GetTreeProxy(), body->GetAABB());
    if (body->IsAffectedByGravity()) {
      if (body->GetShape() == Circle) {
        const Vec2& v = body->GetVelocity();
        body->SetVelocity(v.x, v.y + kCircleGravity);
      } else if (body->GetShape() == Polygon && !(IsPlayer(*body) && StandsOnStaticGround(*body))) {
        // As an impulse this is scaled by the inverse mass: a body of mass 2 gains half the speed
        // of one of mass 1. The player gets none while standing on static ground.
        body->ApplyImpulse(Vec2(0, m_gravity));
      }
    }
    // For a body with mass, mass times inverse mass is about 1, so the force acts as an
    // acceleration: 100 over a step of 0.016 adds 1.6 to the velocity.
    const Vec2 force = body->GetForce();
    if (!IsZero(force)) {
      // A body of mass 0 ignores forces: mass times inverse mass is then 0.
      body->SetVelocity(body->GetVelocity() +
                        force * body->GetMass() * body->GetInverseMass() * dt);
      // A force lasts for one step; whoever wants a steady one must add it again.
      body->SetForce(Vec2());
    }
    if (!IsPlayer(*body) && InWater(*body)) body->SetVelocity(body->GetVelocity() * kWaterDrag);
    const Vec2 velocity = body->GetVelocity();
    if (!IsZero(velocity)) {
      const Vec2 position = body->GetPosition();
      body->SetPreviousPosition(position);
      body->SetPosition(position + velocity * dt);
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Collision passes

void PhysicsWorld::GatherCandidates() {
  m_candidates.clear();
  if (m_referenceStep) {
    m_dynamicTree.SelfPairsAsWritten(m_candidates);
    if (m_particlePairColouring) m_particleTree.SelfPairsAsWritten(m_candidates);
    BoundingTree::CrossPairsAsWritten(m_dynamicTree, m_particleTree, m_candidates);
    BoundingTree::CrossPairsAsWritten(m_particleTree, m_staticTree, m_candidates);
    BoundingTree::CrossPairsAsWritten(m_dynamicTree, m_staticTree, m_candidates);
    return;
  }
  // The particles' tree changes every step, so its grid is rebuilt every step; in a large pool
  // the tree grows deep and loose and the walks below each tile cost more than that.
  m_particleTree.SetLeafGrid(m_particles.size() >= kParticleLeafGridFrom);
  m_dynamicTree.SelfPairs(m_candidates);
  if (m_particlePairColouring) m_particleTree.SelfPairs(m_candidates);
  BoundingTree::CrossPairs(m_dynamicTree, m_particleTree, m_candidates);
  BoundingTree::CrossPairs(m_particleTree, m_staticTree, m_candidates);
  BoundingTree::CrossPairs(m_dynamicTree, m_staticTree, m_candidates);
}

void PhysicsWorld::SendDetection(const BodyPair& pair) {
  // Handlers get their own copy: they may add bodies while it is in use.
  BodyPair payload = pair;
  DispatchEvent(ObjectId(*pair.bodyA), EventType::Detections, &payload);
  if (pair.bodyB->GetCollisionLayer() != CollisionLayer::kNoEvents)
    DispatchEvent(ObjectId(*pair.bodyB), EventType::Detections, &payload);
}

// Handlers get the stored manifold itself, unlike the copy made for a detection, so a change they
// make to it carries through to its resolution.
void PhysicsWorld::SendManifold(Manifold& manifold) {
  DispatchEvent(ObjectId(*manifold.bodyA), EventType::Manifolds, &manifold);
  if (manifold.bodyB->GetCollisionLayer() != CollisionLayer::kNoEvents)
    DispatchEvent(ObjectId(*manifold.bodyB), EventType::Manifolds, &manifold);
}

void PhysicsWorld::CollisionPass(int pass) {
  // The pass works only on its own arrays, never on the body lists or the trees: contact rules
  // and event handlers add and remove bodies while it runs.
  // Trees are not refitted between passes: unless a body came or went, the walks would
  // find the same candidates again.
  if (m_referenceStep || pass == 0 || !m_haveCandidates ||
      m_candidatesGeneration != m_treeGeneration) {
    GatherCandidates();
    m_candidatesGeneration = m_treeGeneration;
    m_haveCandidates = true;
  }
  // Contact rules and detections run for the whole list before any narrow-phase test, so what they
  // change is in place when shapes are compared.
  for (size_t k = m_candidates.size(); k-- > 0;) {
    const BodyPair pair = m_candidates[k];
    PhysicsBody& a = *pair.bodyA;
    PhysicsBody& b = *pair.bodyB;
    // Candidates may be kept from an earlier pass, so the bodies' present boxes decide.
    if (!AABB::Overlaps(a.GetAABB(), b.GetAABB())) {
      a.SetAABBColor(kApartColor);
      b.SetAABBColor(kApartColor);
      continue;
    }
    a.SetAABBColor(kOverlapColor);
    b.SetAABBColor(kOverlapColor);
    // Any other outcome ends the pair here: no event and no contact test.
    if (ApplyContactRules(a, b) != ContactOutcome::Detection) continue;
    SendDetection(pair);
    m_contactsToTest.push_back(pair);
  }

  for (size_t k = 0; k < m_contactsToTest.size(); ++k) {
    Manifold m = NarrowPhase(m_contactsToTest[k]);
    // A body that is not solid has had its detection event already, but it is neither pushed nor
    // reported in a manifold.
    if (!m.hasContact || !m.bodyA->IsSolid() || !m.bodyB->IsSolid()) continue;
    m_manifolds.push_back(m);
    // Entry k belongs to manifold k, so the two arrays must grow together. Taken before the
    // handlers run, so that CorrectPositions also counts any move they make.
    m_measuredAt.emplace_back(m.bodyA->GetPosition(), m.bodyB->GetPosition());
    SendManifold(m_manifolds.back());
    m.bodyA->SetShapeColor(kOverlapColor);
    m.bodyB->SetShapeColor(kOverlapColor);
  }

  // Impulses are applied in each pass, but positions are corrected just once a step, in the last
  // one.
  const bool correct = pass == kCollisionPasses - 1;
  for (size_t k = 0; k < m_manifolds.size(); ++k) {
    ResolveImpulse(m_manifolds[k]);
    if (correct) CorrectPositions(m_manifolds[k], m_measuredAt[k].first, m_measuredAt[k].second);
  }
  m_manifolds.clear();
  m_measuredAt.clear();
  m_contactsToTest.clear();
  // The bodies will have moved by the next step, so its first pass must search again.
  if (pass == kCollisionPasses - 1) m_haveCandidates = false;
}

// The normal points from a to b, so a negative vn means the bodies approach. With a static a, the
// normal (0, 1), and b of inverse mass 1 falling at -100 with restitution 0.01, vn is -100, j is
// 1.01 * 100 = 101, and b leaves at 1.
void PhysicsWorld::ResolveImpulse(const Manifold& m) {
  PhysicsBody& a = *m.bodyA;
  PhysicsBody& b = *m.bodyB;
  const float vn = Dot(b.GetVelocity() - a.GetVelocity(), m.normal);
  if (vn > 0) return;  // separating
  const float inverseMasses = a.GetInverseMass() + b.GetInverseMass();
  // Neither body can be moved, and the division below would be by zero.
  if (inverseMasses == 0) return;
  const float j = -(1 + m.restitution) * vn / inverseMasses;
  const Vec2 impulse = m.normal * j;
  // A body the player stands on gets no push from the player's weight.
  if (!a.IsStatic() && !(impulse.y > 0 && IsPlayer(b))) a.ApplyImpulse(-impulse);
  // The mirrored case: the player is a, and the impulse would push b down.
  if (!b.IsStatic() && !(impulse.y < 0 && IsPlayer(a))) b.ApplyImpulse(impulse);
}

// Moves the rider sideways by as much as the carrier has moved since its previous position: from x
// 100 to 103 adds 3. The height is left to the correction. The carrier's own correction has been
// applied by the time of the call and is part of the distance.
void PhysicsWorld::CarryRider(PhysicsBody& rider, const PhysicsBody& carrier) {
  const float dx = carrier.GetPosition().x - carrier.GetPreviousPosition().x;
  rider.SetPosition(rider.GetPosition() + Vec2(dx, 0));
  if (auto* queries = Sibling<CollisionQueries>(rider, PhysicsBody::Sibling::CollisionQueries))
    queries->AddGroundContact();
}

void PhysicsWorld::CorrectPositions(const Manifold& m, const Vec2& measuredA,
                                    const Vec2& measuredB) {
  PhysicsBody& a = *m.bodyA;
  PhysicsBody& b = *m.bodyB;
  const float inverseMasses = a.GetInverseMass() + b.GetInverseMass();
  if (inverseMasses == 0) return;
  // Earlier corrections of this pass may already have moved the bodies apart along the
  // normal (a body on two tiles is corrected by both): only the overlap left is corrected.
  const Vec2 movedApart = (b.GetPosition() - measuredB) - (a.GetPosition() - measuredA);
  // With 5 measured and the bodies already 3 further apart along the normal, 2 remain. The floor
  // of 0 keeps bodies that have been separated beyond the overlap from being pulled together
  // again.
  const float penetration = std::max(m.penetration - Dot(movedApart, m.normal), 0.0f);
  // Shared out by inverse mass. A penetration of 10 between inverse masses 1 and 0.25 gives 10 /
  // 1.25 * 0.8 = 6.4: a moves by 6.4 and b by 1.6, together 8 of the 10.
  const Vec2 correction = m.normal * (penetration / inverseMasses) * kCorrectedShare;
  if (!a.IsStatic()) {
    a.SetPosition(a.GetPosition() - correction * a.GetInverseMass());
    // A positive y means b is above a, so b is the one carried. The test sits inside the branch
    // for a body that is not static, since static ground carries nobody.
    if (HasSibling(b, PhysicsBody::Sibling::SnapToDynamicGround) && m.normal.y > 0) CarryRider(b, a);
  }
  if (!b.IsStatic()) {
    b.SetPosition(b.GetPosition() + correction * b.GetInverseMass());
    // The same with the roles exchanged: a negative y puts a on top of b.
    if (HasSibling(a, PhysicsBody::Sibling::SnapToDynamicGround) && m.normal.y < 0) CarryRider(a, b);
  }
}

// ---------------------------------------------------------------------------------------------
// Fluid relaxation

void PhysicsWorld::FindFluidPairs() {
  const size_t count = m_particles.size();
  m_x.resize(count);
  m_y.resize(count);
  m_snaps.resize(count);
  m_held.resize(count);
  // The particles that may be the walking player are still those the integration saw unless
  // a body or a component came or went since.
  const bool walkersKnown = m_walkersKnownAt.valid &&
                            m_walkersKnownAt.components == ComponentOwner::GetComponentsGeneration() &&
                            m_walkersKnownAt.bodies == m_treeGeneration;
  m_walkersKnownAt.valid = false;
  // One walk over the particles for what the relaxation reads of them.
  for (size_t i = 0; i < count; ++i) {
    const PhysicsBody& particle = *m_particles[i];
    const Vec2& p = particle.GetTransform()->pos;
    m_x[i] = p.x;
    m_y[i] = p.y;
    m_snaps[i] = (!walkersKnown || m_mayBeWalkingPlayer[i]) && particle.IsWalkingPlayer() ? 1 : 0;
    m_held[i] = IsHeldParticle(particle) ? 1 : 0;
  }
  const float h = m_fluid.interactionRadius;
  if (m_referenceStep) ScanNeighbourPairs(m_x, m_y, 2 * h * h, m_fluid.maxNeighbours, m_neighbourPairs);
  else m_grid.FindPairs(m_x, m_y, 2 * h * h, m_fluid.maxNeighbours, m_neighbourPairs);

  // The pairs' entries are filled in by the density pass; here the array only grows, by half
  // whenever it is full.
  m_fluidPairCount = static_cast<unsigned int>(m_neighbourPairs.size());
  while (m_fluidPairs.size() < m_fluidPairCount)
    m_fluidPairs.resize(m_fluidPairs.size() + std::max<size_t>(m_fluidPairs.size() / 2, 1));
}

void PhysicsWorld::Relax(float dt) {
  // Particles with a transform only: every one registered has one.
  const size_t count = m_particles.size();
  FindFluidPairs();
  m_density.assign(count, 0.0f);
  m_nearDensity.assign(count, 0.0f);

  const float h2 = 2 * m_fluid.interactionRadius;
  for (unsigned int k = 0; k < m_fluidPairCount; ++k) {
    FluidPair& pair = m_fluidPairs[k];
    const NeighbourPair& index = m_neighbourPairs[k];
    pair.bodyA = m_particles[index.first];
    pair.bodyB = m_particles[index.second];
    const float dx = m_x[index.first] - m_x[index.second];
    const float dy = m_y[index.first] - m_y[index.second];
    float distance = std::sqrt(dx * dx + dy * dy);
    if (distance == 0) distance = 1;
    const float q = std::max(1 - distance / h2, 0.0f);
    pair.distance = distance;
    pair.q = q;
    pair.q2 = q * q;
    pair.q3 = q * q * q;
    m_density[index.first] += pair.q2;
    m_density[index.second] += pair.q2;
    m_nearDensity[index.first] += pair.q3;
    m_nearDensity[index.second] += pair.q3;
  }

  m_pressure.resize(count);
  m_nearPressure.resize(count);
  for (size_t i = 0; i < count; ++i) {
    m_pressure[i] = m_fluid.stiffness * (m_density[i] - m_fluid.restDensity);
    m_nearPressure[i] = m_fluid.nearStiffness * m_nearDensity[i];
  }

  // Pairs move the particles in pair order, each reading the positions the earlier ones left.
  auto place = [&](size_t i, float x, float y) {
    if (m_snaps[i]) {
      x = std::trunc(x + 0.5f);
      y = std::trunc(y + 0.5f);
    }
    m_x[i] = x;
    m_y[i] = y;
  };
  const float dt2 = dt * dt;
  for (unsigned int k = 0; k < m_fluidPairCount; ++k) {
    const FluidPair& pair = m_fluidPairs[k];
    const size_t a = m_neighbourPairs[k].first, b = m_neighbourPairs[k].second;
    const float p = m_pressure[a] + m_pressure[b];
    const float pn = m_nearPressure[a] + m_nearPressure[b];
    const float d = dt2 * (p * pair.q2 + pn * pair.q3);
    // The unit direction at the current positions: earlier pairs have moved the particles
    // since the search, and the distance stored then would no longer make it unit length.
    const float dx = m_x[b] - m_x[a], dy = m_y[b] - m_y[a];
    float length = std::sqrt(dx * dx + dy * dy);
    if (length == 0) length = 1;
    const float ux = dx / length;
    const float uy = dy / length;
    place(a, m_x[a] - ux * d, m_y[a] - uy * d);
    place(b, m_x[b] + ux * d, m_y[b] + uy * d);
  }

  m_vx.resize(count);
  m_vy.resize(count);
  for (size_t i = 0; i < count; ++i) {
    PhysicsBody& particle = *m_particles[i];
    particle.GetTransform()->pos = Vec2(m_x[i], m_y[i]);
    particle.SetDensity(m_density[i]);
    particle.SetNearDensity(m_nearDensity[i]);
    particle.SetPressure(m_pressure[i]);
    particle.SetNearPressure(m_nearPressure[i]);
    particle.SetVelocity((particle.GetPosition() - particle.GetPreviousPosition()) / dt);
    m_vx[i] = particle.GetVelocity().x;
    m_vy[i] = particle.GetVelocity().y;
  }
  DampClosingPairs();
  for (size_t i = 0; i < count; ++i) {
    PhysicsBody& particle = *m_particles[i];
    if (m_vx[i] != particle.GetVelocity().x || m_vy[i] != particle.GetVelocity().y)
      particle.SetVelocity(m_vx[i], m_vy[i]);
  }
}

void PhysicsWorld::DampClosingPairs() {
  const float halfShare = m_fluid.closingDamping * 0.5f;
  for (unsigned int k = 0; k < m_fluidPairCount; ++k) {
    const size_t a = m_neighbourPairs[k].first, b = m_neighbourPairs[k].second;
    // Water the player holds moves as the power moves it.
    if (m_held[a] | m_held[b]) continue;
    const float dx = m_x[b] - m_x[a], dy = m_y[b] - m_y[a];
    const float closing = (m_vx[a] - m_vx[b]) * dx + (m_vy[a] - m_vy[b]) * dy;  // times the length
    if (!(closing > 0)) continue;
    // Each gives up half of the share along the unit direction: the direction's length enters
    // twice, once in the closing speed and once in the push.
    const float share = halfShare * closing / (dx * dx + dy * dy);
    m_vx[a] -= dx * share;
    m_vy[a] -= dy * share;
    m_vx[b] += dx * share;
    m_vy[b] += dy * share;
  }
}

// ---------------------------------------------------------------------------------------------

void PhysicsWorld::DrawDebug() {
  for (auto* list : {&m_dynamicBodies, &m_particles, &m_staticBodies}) {
    for (PhysicsBody* body : *list) {
      if (m_debugOutlinesQueued) {
        if (m_debugFlags & kDebugShapes) body->DrawDebugShape();
        if (m_debugFlags & kDebugBounds) body->DrawDebugBounds();
      }
      // Done even when no outlines are drawn, so that the colours of one step's contacts do not
      // linger into the next.
      body->SetShapeColor(kRestingShapeColor);
      body->SetAABBColor(kApartColor);
    }
  }
}

}  // namespace Tenvik
