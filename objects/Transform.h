#pragma once
#include "engine/Vec2.h"
#include "objects/Component.h"

namespace Tenvik {

// A game object's place in the world: position, scale and rotation in degrees.
class Transform : public Component {
 public:
  Transform() : Component("Transform") {}
  Transform(const Transform&) = default;
  Transform& operator=(const Transform&) = default;

  Component* Clone() override;

  Vec2 pos;
  Vec2 scale{1, 1};
  float angle = 0;
};

void RegisterTransformMembers();

}  // namespace Tenvik

TENVIK_DECLARE_META(Tenvik::Transform)
