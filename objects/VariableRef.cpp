/*
 * Finds a member by name and adds its offset to the object's address.
 */
#include "objects/VariableRef.h"

#include "engine/Member.h"

namespace Tenvik {

void* VariableRef::GetMemberAddress(const std::string& name) const {
  Member* member = type ? type->GetMember(name) : nullptr;
  // Without the address check, a null object would yield the bare offset as a non-null pointer.
  if (!member || !address) return nullptr;
  return static_cast<char*>(address) + member->GetOffset();
}

VariableRef VariableRef::GetMemberRef(const std::string& name) const {
  Member* member = type ? type->GetMember(name) : nullptr;
  if (!member || !address) return {};
  return {member->GetType(), static_cast<char*>(address) + member->GetOffset()};
}

}  // namespace Tenvik
