/*
 * Reaches a component's owner by an unchecked downcast, so the owner must really be a GameObject;
 * null passes through.
 */
#include "game/OwnerObject.h"

#include "objects/GameObject.h"

namespace Tenvik {

GameObject* OwnerObject(const Component& component) {
  return static_cast<GameObject*>(component.GetOwner());
}

int OwnerObjectId(const Component& component) {
  GameObject* object = OwnerObject(component);
  return object ? object->GetId() : -1;
}

}  // namespace Tenvik
