#pragma once
#include <string>

#include "engine/MetaType.h"

namespace Tenvik {

class ComponentOwner;

// Base of every component. A component belongs to at most one owner, under its type name.
class Component {
 public:
  explicit Component(std::string typeName) : m_typeName(std::move(typeName)) {}
  // Copies are detached: no owner, flags cleared.
  Component(const Component& other) : m_typeName(other.m_typeName) {}
  // Assignment copies everything, owner and flags included.
  Component& operator=(const Component&) = default;
  virtual ~Component() = default;

  // A detached copy allocated from the block allocator; the base has none to give.
  virtual Component* Clone() { return nullptr; }
  // Looks up siblings and registers with a system; false when a required sibling is missing.
  virtual bool Initialize() { return true; }
  virtual void Update(float /*dt*/) {}
  // Overrides check IsDestroyed first, call the base, then unregister from their system.
  virtual void Destroy() { m_destroyed = true; }
  virtual MetaType* GetMeta();

  ComponentOwner* GetOwner() const { return m_owner; }
  void SetOwner(ComponentOwner* owner) { m_owner = owner; }
  const std::string& GetTypeName() const { return m_typeName; }
  bool IsDestroyed() const { return m_destroyed; }

 protected:
  ComponentOwner* m_owner = nullptr;
  std::string m_typeName;
  bool m_destroyed = false;
};

}  // namespace Tenvik

TENVIK_DECLARE_META(Tenvik::Component)
