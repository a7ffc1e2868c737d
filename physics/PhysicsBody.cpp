/*
 * Holds a body's collision shape and keeps its world-space form in step with the object's
 * transform. Initialize finds the transform, lets CheckData repair or refuse the loaded values,
 * derives normals and inverse mass, runs a first Update and only then announces the body to the
 * engine; Destroy announces its removal. Update rebuilds the world vertices, normals and bounding
 * box from the local ones. The setters for position, rotation and box leave that world data alone,
 * so it stays stale until the next Update.
 */
#include "physics/PhysicsBody.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

#include "engine/BlockNew.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/MathFunctions.h"
#include "engine/Matrix4.h"
#include "graphics/Graphics.h"
#include "objects/GameObject.h"
#include "engine/Member.h"
#include "engine/MetaNotPrimitive.h"
#include "engine/PrimitiveTypes.h"
#include "objects/Transform.h"
#include "physics/AddPhysicsBodyMsg.h"
#include "physics/PhysicsGameHooks.h"
#include "physics/RemovePhysicsBodyMsg.h"

TENVIK_DEFINE_META(Tenvik::PhysicsBody, "Tenvik::PhysicsBody")

namespace Tenvik {

namespace {

const int kDefaultVertexCount = 4;
// In this order the normals from ComputeNormals point out of the box; SetBox lists its corners the
// same way.
const Vec2 kDefaultBox[kDefaultVertexCount] = {{-32, 32}, {32, 32}, {32, -32}, {-32, -32}};

// A number in a file too large for a float reads as the largest float: as unusable as infinity.
bool IsNumber(float v) { return std::isfinite(v) && std::fabs(v) < std::numeric_limits<float>::max(); }
bool IsNumber(const Vec2& v) { return IsNumber(v.x) && IsNumber(v.y); }
// Meant for computed bounds, where an overflow shows as infinity; unlike IsNumber it accepts the
// largest float.
bool IsFinite(const Vec2& v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// Heavier than this, the impulses and position corrections made from a body's mass overflow a
// float even for overlaps far larger than anything in a level.
constexpr float kHeaviest = 1e30f;

std::string Described(const GameObject* object) {
  return object ? "\"" + object->GetName() + "\"" : "without an object";
}

}  // namespace

PhysicsBody::PhysicsBody() : Component(ComponentName::kPhysicsBody) {
  SetDefaultBox();
  std::fill(std::begin(m_collidesWith), std::end(m_collidesWith), kNoLayer);
}

PhysicsBody::PhysicsBody(const PhysicsBody& other) : PhysicsBody() {
  // Taken before the assignment, which overwrites the base part with the other body's. Putting it
  // back afterwards leaves the copy with the base state of a new component.
  const Component base(*this);
  *this = other;
  static_cast<Component&>(*this) = base;  // detached, like every copy
  // Cleared so that Initialize looks up the new owner's transform. With m_object null as well,
  // finding an object there also drops the sibling cache copied from the other body.
  m_transform = nullptr;
  m_object = nullptr;
  m_treeProxy = -1;
  m_innerFaces = 0;  // a copy has no neighbours yet
  if (other.m_vertexCount < 1) {
    SetDefaultBox();
    return;
  }
  // Only the vertices in use travel; the rest are the origin.
  const int used = std::min(other.m_vertexCount, kMaxVertices);
  // With 4 vertices in use, entries 4 to 7 are reset. A count above 8 resets none and is itself
  // left for CheckData to cut down.
  for (int i = used; i < kMaxVertices; ++i) m_vertex[i] = Vec2();
}

void PhysicsBody::SetDefaultBox() {
  m_vertexCount = kDefaultVertexCount;
  for (int i = 0; i < kMaxVertices; ++i)
    m_vertex[i] = i < kDefaultVertexCount ? kDefaultBox[i] : Vec2();
}

Component* PhysicsBody::Clone() { return BlockNew<PhysicsBody>(*this); }

// Returns the first reason to refuse the body, or an empty string. A bad vertex count is repaired
// in place and an unknown shape only logged, so neither refuses it. m_transform must already be
// set. The count is repaired first because the vertex loop below indexes the array with it.
std::string PhysicsBody::CheckData() {
  const std::string who = "PhysicsBody of " + Described(m_object);
  if (m_vertexCount < 1) {
    LogWarning(who + ": vertexCount " + std::to_string(m_vertexCount) +
               " is below 1; the body is the default 64 x 64 box.");
    SetDefaultBox();
  } else if (m_vertexCount > kMaxVertices) {
    LogWarning(who + ": vertexCount " + std::to_string(m_vertexCount) +
               " is above 8; only the first 8 vertices are used.");
    m_vertexCount = kMaxVertices;
  }
  if (m_shape < Circle || m_shape > Particle)
    LogWarning(who + ": shape " + std::to_string(m_shape) +
               " is not 0, 1 or 2; the body touches nothing.");

  // IsNumber has to be asked too: a NaN mass would pass both comparisons, as each is false for it.
  if (!IsNumber(m_mass) || m_mass < 0 || m_mass > kHeaviest)
    return "its mass must be a number from 0 to 1e30";
  if (!IsNumber(m_maxVelocity)) return "its maxVelocity must be a number";
  if (!IsNumber(m_radius)) return "its radius must be a number";
  // A polygon may have a radius of 0, since its box and contacts come from its vertices.
  if (IsCircular() && !(m_radius > 0)) return "a circle's radius must be above 0";
  for (int i = 0; i < m_vertexCount; ++i)
    if (!IsNumber(m_vertex[i])) return "its vertex " + std::to_string(i) + " is not a number";
  if (!IsNumber(m_transform->pos) || !IsNumber(m_transform->scale) ||
      !IsNumber(m_transform->angle))
    return "its transform must hold numbers";
  return "";
}

// Returns false, with nothing sent to the engine, when there is no transform or the data is
// refused. The order matters: normals must exist before the world lists are filled from them, and
// the world box before it can be checked.
bool PhysicsBody::Initialize() {
  if (m_owner) {
    GameObject* object = dynamic_cast<GameObject*>(m_owner);
    if (object != m_object) m_siblings = RememberedSiblings();  // they were another object's
    m_object = object;
  }
  if (!m_transform && m_owner) m_transform = m_owner->GetComponent<Transform>(ComponentName::kTransform);
  if (!m_transform) return false;
  const std::string problem = CheckData();
  if (!problem.empty()) {
    // One bad body must not stop a level: it stays out of the world, and says why.
    LogWarning("PhysicsBody of " + Described(m_object) + ": " + problem +
               "; the body is left out of the world.");
    return false;
  }

  // Previous and current position start out equal, so the body does not seem to have moved before
  // its first step.
  SetPreviousPosition(m_transform->pos);
  ComputeNormals();
  ComputeLocalBounds();
  if (m_static) m_mass = 0;
  // A static body gets 0 and a mass of 4 gives 0.25. A moving body with mass 0 gets 1, which
  // avoids dividing by zero.
  m_inverseMass = m_static ? 0.0f : (m_mass != 0 ? 1.0f / m_mass : 1.0f);
  RefillWorldLists();
  Update(0);
  // A vertex at 1e30 with a scale of 1e30 passes CheckData, yet their product exceeds a float's
  // range of about 3.4e38.
  if (!IsFinite(GetAABB().minimum) || !IsFinite(GetAABB().maximum)) {
    // Numbers that each fit a float can still overflow together (a huge scale times a vertex).
    LogWarning("PhysicsBody of " + Described(m_object) +
               ": its shape at its transform's scale and position is too large for the world;"
               " the body is left out of the world.");
    return false;
  }
  // Without an engine the body still initializes and returns true, but nobody is told about it.
  if (g_engine) {
    AddPhysicsBodyMsg message(this);
    g_engine->SendSystemMessage(message);
  }
  return true;
}

// Turns each edge by a quarter and makes it unit length. For the default box the first edge gives
// d = (-64, 0) and so the normal (0, 1), out of the top. A lone vertex gives a zero edge.
void PhysicsBody::ComputeNormals() {
  const int count = std::clamp(m_vertexCount, 1, kMaxVertices);
  for (int i = 0; i < count; ++i) {
    // The closing edge runs the other way round: last minus first.
    const Vec2 d = i + 1 < count ? m_vertex[i] - m_vertex[i + 1] : m_vertex[count - 1] - m_vertex[0];
    m_normal[i] = Normalized(Vec2(d.y, -d.x));
  }
}

// This box is in local space and lasts only until Update replaces it with the world one.
void PhysicsBody::ComputeLocalBounds() {
  const int count = std::clamp(m_vertexCount, 1, kMaxVertices);
  AABB box(m_vertex[0], m_vertex[0]);
  for (int i = 1; i < count; ++i) {
    box.minimum = Vec2(std::min(box.minimum.x, m_vertex[i].x), std::min(box.minimum.y, m_vertex[i].y));
    box.maximum = Vec2(std::max(box.maximum.x, m_vertex[i].x), std::max(box.maximum.y, m_vertex[i].y));
  }
  SetAABB(box);
}

// Gives the lists their size; the local values copied in are placeholders that Update transforms.
// The clamp keeps the copy inside the arrays for any count.
void PhysicsBody::RefillWorldLists() {
  const int count = std::clamp(m_vertexCount, 0, kMaxVertices);
  m_worldVertices.assign(m_vertex, m_vertex + count);
  m_worldNormals.assign(m_normal, m_normal + count);
}

void PhysicsBody::Update(float /*dt*/) {
  if (!m_transform) return;
  // The count can change after Initialize, for instance through SetBox.
  if (m_worldVertices.size() != static_cast<size_t>(m_vertexCount) ||
      m_worldNormals.size() != static_cast<size_t>(m_vertexCount))
    RefillWorldLists();

  Matrix4 scale, rotation, translation;
  MatrixScaling(&scale, m_transform->scale.x, m_transform->scale.y);
  MatrixRotationZ(&rotation, m_transform->angle);
  MatrixTranslation(&translation, m_transform->pos.x, m_transform->pos.y);
  // Scale comes first, so it stretches along the body's own axes, and translation last, so the
  // position is not scaled. With scale 2, no rotation and position (100, 50), vertex (32, 32)
  // lands on (164, 114).
  const Matrix4 world = scale * rotation * translation;
  for (size_t i = 0; i < m_worldVertices.size(); ++i) {
    m_worldVertices[i] = TransformPoint(m_vertex[i], world);
    // Normals are directions: the translation would shift them and the scale would change their
    // length, so only the rotation applies.
    m_worldNormals[i] = TransformPoint(m_normal[i], rotation);
  }

  const Vec2& position = m_transform->pos;
  if (m_shape == Polygon) {
    if (m_worldVertices.empty()) {
      SetAABB(AABB(position, position));
      return;
    }
    AABB box(m_worldVertices[0], m_worldVertices[0]);
    for (const Vec2& v : m_worldVertices) {
      box.minimum = Vec2(std::min(box.minimum.x, v.x), std::min(box.minimum.y, v.y));
      box.maximum = Vec2(std::max(box.maximum.x, v.x), std::max(box.maximum.y, v.y));
    }
    SetAABB(box);
  } else {
    // The radius is used as it is, without the transform's scale: position (100, 50) and radius 16
    // give (84, 34) to (116, 66).
    SetAABB(AABB(Vec2(position.x - m_radius, position.y - m_radius),
                 Vec2(position.x + m_radius, position.y + m_radius)));
  }
}

void PhysicsBody::Destroy() {
  // A body already marked destroyed sends no further removal message.
  if (IsDestroyed()) return;
  Component::Destroy();
  if (g_engine) {
    RemovePhysicsBodyMsg message(this);
    g_engine->SendSystemMessage(message);
  }
}

// Fills the mutable sibling cache from a const method. A name is looked up only when the object's
// components version differs from the one stored for that slot, so a missing sibling is remembered
// as null too. This needs the version to change whenever the object's components do.
Component* PhysicsBody::LookUpSibling(int slot, unsigned long generation) const {
  static const std::string* const kNames[] = {
      &ComponentName::kFluidParticleSettings, &ComponentName::kRideAnimal,
      &ComponentName::kSnapToDynamicGround, &ComponentName::kBuoyancy,
      &ComponentName::kCollisionQueries};
  // Checks only the number of names; their order must be kept equal to that of the Sibling enum by
  // hand.
  static_assert(std::size(kNames) == static_cast<size_t>(Sibling::Count));
  if (!m_object) return nullptr;
  const unsigned int version = m_object->GetComponentsVersion();
  m_siblings.checkedAt = generation;
  m_siblings.checkedVersion = version;
  if (m_siblings.versions[slot] != version) {
    m_siblings.components[slot] = m_object->GetComponent(*kNames[slot]);
    m_siblings.versions[slot] = version;
  }
  return m_siblings.components[slot];
}

bool PhysicsBody::IsWalkingPlayer() const {
  // The remembered component first: most bodies never need their object's name read.
  if (!FindSibling(Sibling::RideAnimal) || m_object->GetName() != ObjectName::kPlayer) return false;
  const auto& isRiding = GetPhysicsGameHooks().isRiding;
  // With no isRiding hook installed, the player counts as walking.
  return !(isRiding && isRiding(*m_object));
}

void PhysicsBody::SetPosition(const Vec2& position) {
  if (!m_transform) return;
  m_transform->pos = position;
  // A walking player is kept on whole coordinates: 10.6 becomes trunc(11.1) = 11, and 10.4 becomes
  // trunc(10.9) = 10.
  if (IsWalkingPlayer())
    m_transform->pos = Vec2(std::trunc(position.x + 0.5f), std::trunc(position.y + 0.5f));
}

float PhysicsBody::GetRotation() const { return m_transform ? m_transform->angle : 0.0f; }

void PhysicsBody::SetRotation(float degrees) {
  if (m_transform) m_transform->angle = degrees;
}

// Each axis is limited separately, so a clamped velocity can change direction: with a limit of
// 100, (300, 50) becomes (100, 50). A diagonal can reach about 1.41 times the limit.
void PhysicsBody::SetVelocity(const Vec2& velocity) {
  m_velocity = {Clamp(velocity.x, -m_maxVelocity, m_maxVelocity),
                Clamp(velocity.y, -m_maxVelocity, m_maxVelocity)};
}

float PhysicsBody::GetAABBArea() const {
  return (m_aabb.maxY - m_aabb.minY) * (m_aabb.maxX - m_aabb.minX);
}

void PhysicsBody::SetBox(const AABB& box) {
  // Vertices 4 to 7 keep their old values, which the count of 4 leaves out of use.
  m_vertexCount = 4;
  m_vertex[0] = Vec2(box.minimum.x, box.maximum.y);
  m_vertex[1] = Vec2(box.maximum.x, box.maximum.y);
  m_vertex[2] = Vec2(box.maximum.x, box.minimum.y);
  m_vertex[3] = Vec2(box.minimum.x, box.minimum.y);
  // The separating-axis test reads the normals: they must describe the new box.
  ComputeNormals();
}

void PhysicsBody::SetCollisionLayer(int layer) {
  // The current layer decides, not the new one: once a body is on a layer from kFixedLayerFrom up,
  // later calls change nothing.
  if (m_collisionLayer < kFixedLayerFrom) m_collisionLayer = layer;
}

void PhysicsBody::DrawDebugShape() const {
  if (!g_graphics) return;
  if (m_shape == Polygon) {
    const size_t count = m_worldVertices.size();
    // The modulo joins the last vertex back to the first; with an empty list the loop never
    // reaches it.
    for (size_t i = 0; i < count; ++i)
      g_graphics->DrawLine(m_worldVertices[i], m_worldVertices[(i + 1) % count], GetShapeColor());
  } else {
    g_graphics->DrawCircle(GetPosition(), m_radius, GetShapeColor());
  }
}

void PhysicsBody::DrawDebugBounds() const {
  if (g_graphics) {
    const AABB box = GetAABB();
    g_graphics->DrawBox(box.minimum, box.maximum, GetAABBColor());
  }
}

void PhysicsBody::RegisterMembers() {
  MetaType* meta = MetaTypeOf<PhysicsBody>();
  TENVIK_MEMBER(meta, PhysicsBody, m_affectedByGravity);
  TENVIK_MEMBER(meta, PhysicsBody, m_maxVelocity);
  TENVIK_MEMBER(meta, PhysicsBody, m_mass);
  TENVIK_MEMBER(meta, PhysicsBody, m_radius);
  TENVIK_MEMBER(meta, PhysicsBody, m_static);
  TENVIK_MEMBER(meta, PhysicsBody, m_shape);
  TENVIK_MEMBER(meta, PhysicsBody, m_vertexCount);
  // Array elements are registered one by one, so enlarging either array needs matching lines here.
  TENVIK_MEMBER(meta, PhysicsBody, m_vertex[0]);
  TENVIK_MEMBER(meta, PhysicsBody, m_vertex[1]);
  TENVIK_MEMBER(meta, PhysicsBody, m_vertex[2]);
  TENVIK_MEMBER(meta, PhysicsBody, m_vertex[3]);
  TENVIK_MEMBER(meta, PhysicsBody, m_vertex[4]);
  TENVIK_MEMBER(meta, PhysicsBody, m_vertex[5]);
  TENVIK_MEMBER(meta, PhysicsBody, m_vertex[6]);
  TENVIK_MEMBER(meta, PhysicsBody, m_vertex[7]);
  TENVIK_MEMBER(meta, PhysicsBody, m_collisionLayer);
  TENVIK_MEMBER(meta, PhysicsBody, m_numCollideLayers);
  TENVIK_MEMBER(meta, PhysicsBody, m_collidesWith[0]);
  TENVIK_MEMBER(meta, PhysicsBody, m_collidesWith[1]);
  TENVIK_MEMBER(meta, PhysicsBody, m_collidesWith[2]);
  TENVIK_MEMBER(meta, PhysicsBody, m_collidesWith[3]);
  TENVIK_MEMBER(meta, PhysicsBody, m_collidesWith[4]);
  TENVIK_MEMBER(meta, PhysicsBody, m_collidesWith[5]);
  TENVIK_MEMBER(meta, PhysicsBody, m_collidesWith[6]);
  SetCreator<PhysicsBody>(meta, true);
}

}  // namespace Tenvik
