#pragma once
#include <string>

#include "objects/ComponentOwner.h"

namespace Tenvik {

// A named bag of components, at most one per type name. Owned by the Factory.
class GameObject : public ComponentOwner {
 public:
  GameObject() = default;
  virtual ~GameObject();

  // A copy of the live components, added to the Factory's current objects (fresh id), not
  // initialised. Null when memory runs out.
  virtual GameObject* Clone();
  // False when already initialised.
  virtual bool Initialize();
  virtual void Update(float dt);
  virtual MetaType* GetMeta();
  // Fires the destroyed event and destroys the components, once.
  virtual void Destroy();

  const std::string& GetName() const { return m_name; }
  const std::string& GetObjectGroupName() const { return m_objectGroupName; }
  int GetId() const { return m_id; }
  bool UpdatesWhenPaused() const { return m_updateWhenPaused; }
  bool IsDestroyed() const { return m_destroyed; }
  bool IsInitialized() const { return m_initialized; }

  // The id is declared next to the name: the physics step reads both for every contact, and
  // so they share a cache line.
 private:
  friend class Factory;
  int m_id = 0;  // 0 marks a template that was never added

 public:
  std::string m_name;
  std::string m_objectGroupName = "default";
  bool m_updateWhenPaused = false;

 private:
  bool m_initialized = false;
  bool m_destroyed = false;
};

// Frees an object that was never added to the Factory (id 0).
void DeleteTemplate(GameObject* object);

void RegisterGameObjectMembers();

}  // namespace Tenvik

TENVIK_DECLARE_META(Tenvik::GameObject)
