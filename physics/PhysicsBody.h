#pragma once
#include <string>
#include <vector>

#include "engine/AABB.h"
#include "engine/Color.h"
#include "engine/Vec2.h"
#include "objects/Component.h"
#include "objects/ComponentOwner.h"
#include "objects/Transform.h"
#include "physics/ShapeType.h"

namespace Tenvik {

class GameObject;

// Gives a game object a collision shape and simple rigid-body state. The position and rotation
// are the sibling Transform's: every move of the body is a write to it. Registers with the
// physics world when initialised and leaves it when destroyed.
class PhysicsBody : public Component {
 public:
  static constexpr int kMaxVertices = 8;
  static constexpr int kCollideSlots = 7;
  static constexpr int kNoLayer = -1;
  // SetCollisionLayer leaves a body on this layer or above where it is.
  static constexpr int kFixedLayerFrom = 7;
  static constexpr float kRestitution = 0.01f;

  PhysicsBody();
  PhysicsBody(const PhysicsBody& other);
  PhysicsBody& operator=(const PhysicsBody&) = default;
  ~PhysicsBody() override = default;

  // A copy with no transform and no tree leaf; a source without vertices gives the default box.
  Component* Clone() override;
  // Finds the transform, fixes the inverse mass and registers with the world. False (and not
  // registered) without a transform, or when the object's data is unusable (reported).
  bool Initialize() override;
  // Refreshes the world vertices, normals and bounding box from the transform.
  void Update(float dt) override;
  void Destroy() override;

  Vec2 GetPosition() const { return m_transform ? m_transform->pos : Vec2(); }
  // Writes the transform; a walking player lands on whole pixels.
  void SetPosition(const Vec2& position);
  // The object is the player and not riding: its positions are rounded to whole pixels.
  bool IsWalkingPlayer() const;
  Vec2 GetPreviousPosition() const { return Vec2(m_previousPosition.x, m_previousPosition.y); }
  void SetPreviousPosition(const Vec2& position) { m_previousPosition = {position.x, position.y}; }
  float GetRotation() const;
  void SetRotation(float degrees);

  Vec2 GetVelocity() const { return Vec2(m_velocity.x, m_velocity.y); }
  // Each component is clamped to [-maxVelocity, maxVelocity].
  void SetVelocity(const Vec2& velocity);
  void SetVelocity(float x, float y) { SetVelocity(Vec2(x, y)); }
  void ApplyImpulse(const Vec2& impulse) { SetVelocity(GetVelocity() + impulse * m_inverseMass); }
  void AddForce(const Vec2& force) { m_force += force; }
  const Vec2& GetForce() const { return m_force; }
  void SetForce(const Vec2& force) { m_force = force; }

  float GetMass() const { return m_mass; }
  float GetInverseMass() const { return m_inverseMass; }
  float GetRestitution() const { return m_restitution; }
  float GetRadius() const { return m_radius; }
  bool IsStatic() const { return m_static; }
  int GetShape() const { return m_shape; }
  bool IsCircular() const { return m_shape == Circle || m_shape == Particle; }

  int GetVertexCount() const { return m_vertexCount; }
  const Vec2& GetWorldVertex(int i) const { return m_worldVertices[static_cast<size_t>(i)]; }
  const std::vector<Vec2>& GetWorldVertices() const { return m_worldVertices; }
  const std::vector<Vec2>& GetWorldNormals() const { return m_worldNormals; }
  const Vec2& GetLocalNormal(int i) const { return m_normal[i]; }
  // Bit i set: face i (from vertex i to the next) lies against a face of a neighbouring static
  // body. The world keeps these for static bodies as neighbours come and go.
  unsigned int GetInnerFaces() const { return m_innerFaces; }
  void SetInnerFaces(unsigned int faces) { m_innerFaces = static_cast<unsigned char>(faces); }

  AABB GetAABB() const {
    return AABB(Vec2(m_aabb.minX, m_aabb.minY), Vec2(m_aabb.maxX, m_aabb.maxY));
  }
  float GetAABBArea() const;
  // A four-vertex box; world lists follow at the next Update.
  void SetBox(const AABB& box);

  int GetCollisionLayer() const { return m_collisionLayer; }
  void SetCollisionLayer(int layer);
  bool CollidesWith(int layer) const {
    for (int listed : m_collidesWith)
      if (listed == layer) return true;
    return false;
  }

  void SetAffectedByGravity(bool affected) { m_affectedByGravity = affected; }
  bool IsAffectedByGravity() const { return m_affectedByGravity; }
  void SetSolid(bool solid) { m_solid = solid; }
  bool IsSolid() const { return m_solid; }
  void SetOffScreen(bool offScreen) { m_offScreen = offScreen; }
  bool IsOffScreen() const { return m_offScreen; }
  int GetTreeProxy() const { return m_treeProxy; }
  void SetTreeProxy(int proxy) { m_treeProxy = proxy; }

  float GetDensity() const { return m_density; }
  void SetDensity(float density) { m_density = density; }
  float GetNearDensity() const { return m_nearDensity; }
  void SetNearDensity(float density) { m_nearDensity = density; }
  float GetPressure() const { return m_pressure; }
  void SetPressure(float pressure) { m_pressure = pressure; }
  float GetNearPressure() const { return m_nearPressure; }
  void SetNearPressure(float pressure) { m_nearPressure = pressure; }

  Color GetShapeColor() const { return m_shapeColor.ToColor(); }
  void SetShapeColor(const Color& color) { m_shapeColor = Rgba(color); }
  Color GetAABBColor() const { return m_aabbColor.ToColor(); }
  void SetAABBColor(const Color& color) { m_aabbColor = Rgba(color); }
  void DrawDebugShape() const;
  void DrawDebugBounds() const;

  Transform* GetTransform() const { return m_transform; }
  // The game object owning the body, known once initialised; null before.
  GameObject* GetObject() const { return m_object; }

  // Sibling components the world looks up for every particle or contact of a step; each
  // lookup is remembered until the object's components change. Those asked of every particle
  // come first.
  enum class Sibling {
    FluidParticleSettings,
    RideAnimal,
    SnapToDynamicGround,
    Buoyancy,
    CollisionQueries,
    Count
  };
  Component* FindSibling(Sibling which) const {
    const int slot = static_cast<int>(which);
    // Read first: a change after it shows as a new generation at the next lookup.
    const unsigned long generation = ComponentOwner::GetComponentsGeneration();
    if (m_siblings.checkedAt == generation && m_siblings.versions[slot] == m_siblings.checkedVersion)
      return m_siblings.components[slot];
    return LookUpSibling(slot, generation);
  }

  static void RegisterMembers();

  // The members are declared in the order the world step reads them, what it reads for every
  // body every step first, so that a body's step state shares as few cache lines as possible;
  // the reflected ones keep their registration order (RegisterMembers) and object-file names.

  // Reflected members (object files name them without the "m_").
  bool m_affectedByGravity = true;
  bool m_static = false;
  int m_shape = Polygon;
  float m_radius = 0;
  float m_mass = 0;
  float m_maxVelocity = 2000;
  int m_collisionLayer = 0;

 private:
  Transform* m_transform = nullptr;
  GameObject* m_object = nullptr;
  int m_treeProxy = -1;
  float m_inverseMass = 1;
  float m_restitution = kRestitution;
  bool m_solid = true;
  bool m_offScreen = false;
  // The step state is kept in plain numbers (the engine's vectors, boxes and colours each carry
  // a type record), so that it takes fewer cache lines.
  struct Pair {
    float x = 0, y = 0;
  };
  struct Box {
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
  };
  struct Rgba {
    float r, g, b, a;
    explicit Rgba(const Color& c) : r(c.r), g(c.g), b(c.b), a(c.a) {}
    Color ToColor() const { return Color(r, g, b, a); }
  };
  void SetAABB(const AABB& box) {
    m_aabb = {box.minimum.x, box.minimum.y, box.maximum.x, box.maximum.y};
  }

  Pair m_velocity;
  Pair m_previousPosition;
  Box m_aabb;
  float m_density = 0;
  float m_nearDensity = 0;
  float m_pressure = 0;
  float m_nearPressure = 0;

  // A copy remembers nothing: it may belong to another object.
  struct RememberedSiblings {
    static constexpr int kCount = static_cast<int>(Sibling::Count);
    // The components generation at which the object's version was last read, and that
    // version: while no owner's components change, the object need not be read again.
    unsigned long checkedAt = ~0ul;
    unsigned int checkedVersion = 0;
    unsigned int versions[kCount] = {};  // the object's components version each was found at; 0: none
    Component* components[kCount] = {};
    RememberedSiblings() = default;
    RememberedSiblings(const RememberedSiblings&) {}
    RememberedSiblings& operator=(const RememberedSiblings&) {
      for (unsigned int& version : versions) version = 0;
      checkedAt = ~0ul;
      return *this;
    }
  };
  mutable RememberedSiblings m_siblings;

  Rgba m_aabbColor{Color(0, 0.5f, 1, 1)};
  Rgba m_shapeColor{Color(0, 1, 0, 1)};

 public:
  int m_collidesWith[kCollideSlots];
  unsigned int m_numCollideLayers = 0;  // kept and written, never consulted
  int m_vertexCount = 4;
  Vec2 m_vertex[kMaxVertices];

 private:
  void SetDefaultBox();
  // FindSibling when the remembered answer may be stale.
  Component* LookUpSibling(int slot, unsigned long generation) const;
  // Repairs a vertex count outside 1..8; an empty string when the rest of the data is usable,
  // else why it is not.
  std::string CheckData();
  void ComputeNormals();
  void ComputeLocalBounds();
  void RefillWorldLists();

  Vec2 m_force;
  std::vector<Vec2> m_worldVertices;
  std::vector<Vec2> m_worldNormals;
  Vec2 m_normal[kMaxVertices];
  unsigned char m_innerFaces = 0;
  static_assert(kMaxVertices <= 8, "one bit per face");
};

}  // namespace Tenvik

TENVIK_DECLARE_META(Tenvik::PhysicsBody)
