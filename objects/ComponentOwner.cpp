#include "objects/ComponentOwner.h"

#include "engine/BlockAllocator.h"
#include "engine/FatalError.h"

TENVIK_DEFINE_META(Tenvik::ComponentOwner, "Tenvik::ComponentOwner")
TENVIK_DEFINE_META(Tenvik::ComponentMap, "Tenvik::ComponentMap")

namespace Tenvik {

ComponentOwner::~ComponentOwner() {
  // Owners that never destroyed their components (systems, scenes) free them here.
  DestroyAllComponents();
  DeleteDestroyedComponents();
}

void DeleteComponent(Component* component) {
  MetaType* meta = component->GetMeta();
  unsigned int size = meta ? meta->GetSize() : 0;
  component->~Component();
  if (g_blockAllocator) g_blockAllocator->Free(component, size);
}

void ComponentOwner::AddComponent(Component* component) {
  if (!component) {
    FatalError("Tried to add a NULL component!");
    return;
  }
  component->SetOwner(this);
  m_components.emplace(component->GetTypeName(), component);
  ComponentsChanged();
}

Component* ComponentOwner::GetComponent(const std::string& typeName) const {
  auto it = m_components.find(typeName);
  return it == m_components.end() ? nullptr : it->second;
}

void ComponentOwner::DestroyComponent(Component* component) {
  if (!component) {
    FatalError("Tried to destroy a NULL component!");
    return;
  }
  component->Destroy();
  m_destroyedComponents.insert(component);
}

void ComponentOwner::InitializeComponents() {
  for (auto& [name, component] : m_components) component->Initialize();
}

void ComponentOwner::UpdateComponents(float dt) {
  // Destroyed components still update in the frame they were destroyed.
  for (auto& [name, component] : m_components) component->Update(dt);
}

void ComponentOwner::DestroyAllComponents() {
  // A component destroyed on its own, not through its owner, is collected here too, or it would
  // never be freed.
  for (auto& [name, component] : m_components) {
    if (!component->IsDestroyed()) component->Destroy();
    m_destroyedComponents.insert(component);
  }
}

void ComponentOwner::DeleteDestroyedComponents() {
  if (m_destroyedComponents.empty()) return;
  // Freeing may run destructors that destroy further components: take the set first.
  std::set<Component*> destroyed;
  destroyed.swap(m_destroyedComponents);
  for (Component* component : destroyed) {
    auto it = m_components.find(component->GetTypeName());
    if (it == m_components.end() || it->second != component) {
      FatalErrorIf(true, "Component was deleted twice or is bad memory for some reason.");
      continue;
    }
    m_components.erase(it);
    ComponentsChanged();
    DeleteComponent(component);
  }
}

void ComponentOwner::SetComponentOwners() {
  for (auto& [name, component] : m_components) component->SetOwner(this);
}

}  // namespace Tenvik
