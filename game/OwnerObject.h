#pragma once

namespace Tenvik {

class Component;
class GameObject;

// The game object that owns a component placed on objects (never on a scene or a system).
GameObject* OwnerObject(const Component& component);
// Its id, or -1 while the component has no owner.
int OwnerObjectId(const Component& component);

}  // namespace Tenvik
