#pragma once
#include <atomic>
#include <map>
#include <set>
#include <string>

#include "objects/Component.h"

namespace Tenvik {

// Components by type name. Ordered, so that components initialise and update in the same
// order on every run.
using ComponentMap = std::map<std::string, Component*>;

// Holds components keyed by type name: game objects, systems and scenes derive from it.
// Destroyed components are freed later, by DeleteDestroyedComponents.
class ComponentOwner {
 public:
  ComponentOwner() = default;
  ComponentOwner(const ComponentOwner&) = delete;
  ComponentOwner& operator=(const ComponentOwner&) = delete;
  // Virtual so that a component can tell which kind of owner it has.
  virtual ~ComponentOwner();

  // A second component of a type name already present is not stored.
  void AddComponent(Component* component);
  Component* GetComponent(const std::string& typeName) const;
  template <typename T>
  T* GetComponent(const std::string& typeName = "") const {
    return static_cast<T*>(GetComponent(typeName.empty() ? MetaTypeOf<T>()->GetName() : typeName));
  }
  void DestroyComponent(Component* component);
  void InitializeComponents();
  void UpdateComponents(float dt);
  void DestroyAllComponents();
  void DeleteDestroyedComponents();
  void SetComponentOwners();
  void MarkForDeletion() { m_markedForDeletion = true; }
  bool IsMarkedForDeletion() const { return m_markedForDeletion; }

  const ComponentMap& GetComponents() const { return m_components; }
  // Changes whenever a component joins or leaves the map through the operations above, so a
  // lookup remembered with it stays right while it is unchanged.
  unsigned int GetComponentsVersion() const { return m_componentsVersion; }
  // Changes whenever any owner's components change, the same way.
  static unsigned long GetComponentsGeneration() {
    return s_componentsGeneration.load(std::memory_order_relaxed);
  }

  ComponentMap m_components;

 protected:
  void ComponentsChanged() {
    ++m_componentsVersion;
    // The loader thread builds objects while the main thread steps.
    s_componentsGeneration.fetch_add(1, std::memory_order_relaxed);
  }

  std::set<Component*> m_destroyedComponents;
  bool m_markedForDeletion = false;
  // Last, next to what a game object declares first (its id and name): the physics step reads
  // them together.
  unsigned int m_componentsVersion = 1;

 private:
  static inline std::atomic<unsigned long> s_componentsGeneration = 0;
};

// Frees a component through its type record (destructor, then its block).
void DeleteComponent(Component* component);

}  // namespace Tenvik

TENVIK_DECLARE_META(Tenvik::ComponentOwner)
TENVIK_DECLARE_META(Tenvik::ComponentMap)
