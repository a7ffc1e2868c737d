/*
 * Carries a game object through cloning, one-time initialisation, updates and destruction. Destroy
 * announces the end and destroys the components, but the object's memory stays until the Factory
 * frees it and the destructor deletes what is left. Two flags keep initialisation and destruction
 * from running twice, and id 0 marks an object that DeleteTemplate may free.
 */
#include "objects/GameObject.h"

#include "engine/BlockNew.h"
#include "engine/FatalError.h"
#include "engine/Member.h"
#include "engine/PrimitiveTypes.h"
#include "objects/EventHub.h"
#include "objects/Factory.h"

TENVIK_DEFINE_META(Tenvik::GameObject, "Tenvik::GameObject")

namespace Tenvik {

GameObject::~GameObject() {
  // Still unset for a template, since DeleteTemplate destroys the components without calling
  // Destroy.
  if (!m_destroyed) {
    DispatchEvent(m_id, EventType::ObjectDestroyed, this);
    DestroyAllComponents();
  }
  DeleteDestroyedComponents();
}

GameObject* GameObject::Clone() {
  GameObject* copy = BlockNew<GameObject>();
  if (!copy) return nullptr;
  copy->m_name = m_name;
  copy->m_objectGroupName = m_objectGroupName;
  copy->m_updateWhenPaused = m_updateWhenPaused;
  for (auto& [typeName, component] : m_components) {
    if (component->IsDestroyed()) continue;
    Component* componentCopy = component->Clone();
    if (!componentCopy) continue;
    componentCopy->SetOwner(copy);
    copy->m_components.emplace(typeName, componentCopy);
    copy->ComponentsChanged();
  }
  if (!g_factory || g_factory->AddObject(copy, false)) return copy;
  // In no table, nothing would ever free it.
  copy->m_id = 0;
  // AddObject sets an id before it can fail, and DeleteTemplate refuses a nonzero one, hence the
  // reset.
  DeleteTemplate(copy);
  return nullptr;
}

bool GameObject::Initialize() {
  if (m_initialized) return false;
  m_initialized = true;
  InitializeComponents();
  return true;
}

void GameObject::Update(float dt) {
  UpdateComponents(dt);
  DeleteDestroyedComponents();
}

MetaType* GameObject::GetMeta() { return FindType("GameObject"); }

void GameObject::Destroy() {
  if (m_destroyed) return;
  // Set before the dispatch, so a handler that calls Destroy again returns at once.
  m_destroyed = true;
  DispatchEvent(m_id, EventType::ObjectDestroyed, this);
  DestroyAllComponents();
}

void DeleteTemplate(GameObject* object) {
  if (!object) return;
  if (object->GetId() != 0) {
    FatalError("Tried to Delete a GameObject through DeleteTemplate that wasn't a Template!");
    return;
  }
  object->DestroyAllComponents();
  BlockDelete(object, sizeof(GameObject));
}

void RegisterGameObjectMembers() {
  MetaType* meta = MetaTypeOf<GameObject>();
  TENVIK_MEMBER(meta, GameObject, m_components);
  TENVIK_MEMBER(meta, GameObject, m_name);
  TENVIK_MEMBER(meta, GameObject, m_objectGroupName);
  TENVIK_MEMBER(meta, GameObject, m_updateWhenPaused);
}

}  // namespace Tenvik
