/*
 * Gives the two probe component types their type records, members and creators, so that tests can
 * build them by name from XML files.
 */
#include "tests/objects/ProbeComponent.h"

#include "engine/Member.h"
#include "engine/MetaNotPrimitive.h"
#include "engine/PrimitiveTypes.h"

TENVIK_DEFINE_META(Tenvik::Testing::ProbeComponent, "Tenvik::Testing::ProbeComponent")
TENVIK_DEFINE_META(Tenvik::Testing::OtherComponent, "Tenvik::Testing::OtherComponent")

namespace Tenvik::Testing {

void RegisterProbeTypes() {
  // Fixtures call this before each of their tests, but the records are shared by the whole
  // program, so the members are added on the first call only.
  static bool registered = false;
  if (registered) return;
  registered = true;
  MetaType* probe = MetaTypeOf<ProbeComponent>();
  TENVIK_MEMBER(probe, ProbeComponent, m_value);
  TENVIK_MEMBER(probe, ProbeComponent, m_speed);
  TENVIK_MEMBER(probe, ProbeComponent, m_label);
  TENVIK_MEMBER(probe, ProbeComponent, m_flag);
  TENVIK_MEMBER(probe, ProbeComponent, m_letter);
  TENVIK_MEMBER(probe, ProbeComponent, m_offset);
  TENVIK_MEMBER(probe, ProbeComponent, m_tint);
  SetCreator<ProbeComponent>(probe, true);
  MetaType* other = MetaTypeOf<OtherComponent>();
  TENVIK_MEMBER(other, OtherComponent, m_count);
  SetCreator<OtherComponent>(other, true);
}

}  // namespace Tenvik::Testing
