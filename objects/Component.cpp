/*
 * Looks up a component's type record by its stored type name.
 */
#include "objects/Component.h"

TENVIK_DEFINE_META(Tenvik::Component, "Tenvik::Component")

namespace Tenvik {

MetaType* Component::GetMeta() { return FindType(m_typeName); }

}  // namespace Tenvik
