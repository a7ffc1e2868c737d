#pragma once
#include <string>

#include "engine/MetaType.h"

namespace Tenvik {

// One object of a reflected type, addressed without its C++ type.
struct VariableRef {
  MetaType* type = nullptr;
  void* address = nullptr;

  // Null when the type has no member of that name.
  void* GetMemberAddress(const std::string& name) const;
  // {null, null} when the type has no member of that name.
  VariableRef GetMemberRef(const std::string& name) const;
};

}  // namespace Tenvik
