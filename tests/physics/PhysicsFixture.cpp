/*
 * Starts an engine with a factory and a physics system for each test and turns BodySpec values
 * into live objects in it. Spawn makes stub components from their names and hands them to
 * SpawnWith, which builds the transform and body, adds the object to the factory and then
 * initialises it. Frame updates the objects before each world step. EventRecorder connects itself
 * to one object's events and keeps what arrives until the test reads it.
 */
#include "tests/physics/PhysicsFixture.h"

#include "engine/BlockNew.h"
#include "objects/EventHub.h"
#include "objects/Transform.h"

TENVIK_DEFINE_META(Tenvik::Testing::NamedStub, "Tenvik::Testing::NamedStub")

namespace Tenvik::Testing {

MetaType* NamedStub::GetMeta() { return MetaTypeOf<NamedStub>(); }

// The name is the handler name given in Listen and decides how data is cast: anything but
// "HandleDetections" is read as a Manifold, so a third kind of event would need its own branch.
void EventRecorder::HandleEvent(const std::string& name, void* data) {
  if (name == "HandleDetections") {
    auto* pair = static_cast<BodyPair*>(data);
    records.push_back({name, pair->bodyA, pair->bodyB});
  } else {
    auto* manifold = static_cast<Manifold*>(data);
    records.push_back({name, manifold->bodyA, manifold->bodyB});
  }
  // Runs after the record is stored, so the callback already sees this event in records.
  if (onEvent) onEvent();
}

void EventRecorder::Listen(GameObject* object) {
  m_id = object->GetId();
  ConnectEvent(m_id, EventType::Detections, this, "HandleDetections");
  ConnectEvent(m_id, EventType::Manifolds, this, "HandleManifolds");
}

// Works on the object of the last Listen call, as only one id is kept.
void EventRecorder::Forget() {
  DisconnectEvent(m_id, EventType::Detections, this);
  DisconnectEvent(m_id, EventType::Manifolds, this);
}

int EventRecorder::Count(const std::string& name) const {
  int count = 0;
  for (const Record& record : records) count += record.name == name;
  return count;
}

PhysicsFixture::PhysicsFixture() {
  factory = new Factory();
  for (const char* group : {"fluid", "tiles", "fluid_crabs"}) factory->CreateObjectGroup(group);
  physics = new Physics();
  engine.AddSystem(factory);
  engine.AddSystem(physics);
  engine.Initialize();
}

PhysicsFixture::~PhysicsFixture() {
  engine.Shutdown();
  ClearEventHub();
}

GameObject* PhysicsFixture::SpawnWith(const std::string& name, const BodySpec& spec,
                                      const std::vector<Component*>& extra) {
  GameObject* object = factory->NewObject();
  object->m_name = name;
  if (spec.shape == Particle) object->m_objectGroupName = "fluid";
  auto* transform = BlockNew<Transform>();
  transform->pos = spec.position;
  object->AddComponent(transform);
  auto* body = BlockNew<PhysicsBody>();
  body->m_shape = spec.shape;
  body->m_radius = spec.radius;
  body->m_mass = spec.mass;
  body->m_static = spec.isStatic;
  body->m_affectedByGravity = spec.gravity;
  body->m_collisionLayer = spec.layer;
  // Only the first seven layers are copied; later entries are ignored.
  for (size_t i = 0; i < spec.collidesWith.size() && i < 7; ++i)
    body->m_collidesWith[i] = spec.collidesWith[i];
  if (!spec.vertices.empty()) {
    body->m_vertexCount = static_cast<int>(spec.vertices.size());
    for (size_t i = 0; i < spec.vertices.size() && i < 8; ++i) body->m_vertex[i] = spec.vertices[i];
  }
  object->AddComponent(body);
  // Extras go in last, in the order given, once the transform and body are present.
  for (Component* component : extra) object->AddComponent(component);
  factory->AddObject(object, false);
  object->Initialize();
  return object;
}

GameObject* PhysicsFixture::Spawn(const std::string& name, const BodySpec& spec,
                                  const std::vector<std::string>& stubs) {
  std::vector<Component*> extra;
  for (const std::string& stub : stubs) extra.push_back(BlockNew<NamedStub>(stub));
  return SpawnWith(name, spec, extra);
}

void PhysicsFixture::UpdateObjects(float dt) { factory->Update(dt); }

void PhysicsFixture::Frame(int frames) {
  for (int i = 0; i < frames; ++i) {
    UpdateObjects();
    World().Step(Physics::kStep);
  }
}

GameObject* PhysicsFixture::Tile(const Vec2& position, int layer) {
  BodySpec spec;
  spec.position = position;
  spec.isStatic = true;
  spec.gravity = false;
  spec.layer = layer;
  return Spawn("tile", spec);
}

}  // namespace Tenvik::Testing
