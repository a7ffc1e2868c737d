/*
 * Copies transforms and registers their position, scale and angle for access by name.
 */
#include "objects/Transform.h"

#include "engine/BlockNew.h"
#include "engine/Member.h"
#include "engine/MetaNotPrimitive.h"
#include "engine/PrimitiveTypes.h"

TENVIK_DEFINE_META(Tenvik::Transform, "Tenvik::Transform")

namespace Tenvik {

// The base part is copied as well; GameObject::Clone then sets the new owner.
Component* Transform::Clone() { return BlockNew<Transform>(*this); }

void RegisterTransformMembers() {
  MetaType* meta = MetaTypeOf<Transform>();
  TENVIK_MEMBER(meta, Transform, pos);
  TENVIK_MEMBER(meta, Transform, scale);
  TENVIK_MEMBER(meta, Transform, angle);
  SetCreator<Transform>(meta, true);
}

}  // namespace Tenvik
