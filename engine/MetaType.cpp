/*
 * Keeps the table from short names to type records and the members of each record. Constructing a
 * MetaType enters it in the table, where FindType looks it up; the table holds plain pointers and
 * owns nothing.
 */
#include "engine/MetaType.h"

#include "engine/Member.h"

namespace Tenvik {

namespace {

// Created on first use, so records may be built in any order during static initialisation.
std::unordered_map<std::string, MetaType*>& Registry() {
  static std::unordered_map<std::string, MetaType*> registry;
  return registry;
}

}  // namespace

// "Tenvik::MinMax" becomes "MinMax" and "m_texture[0]" becomes "texture[0]". Only the first
// underscore after the colon counts, so later ones stay in the name.
std::string MetaType::StripName(const std::string& fullName) {
  std::string name = fullName;
  size_t colon = name.find_last_of(':');
  if (colon != std::string::npos) name = name.substr(colon + 1);
  size_t underscore = name.find('_');
  if (underscore != std::string::npos) name = name.substr(underscore + 1);
  return name;
}

MetaType::MetaType(const std::string& fullName, unsigned int size)
    : m_name(StripName(fullName)), m_size(size) {
  Registry().emplace(m_name, this);  // the first record of a name stays registered
}

// Defined here because destroying the members needs the complete Member type, which the header
// only declares.
MetaType::~MetaType() = default;

void MetaType::AddMember(Member* member) {
  std::unique_ptr<Member> owned(member);
  // The key is a copy of its own, independent of the member being moved. On a duplicate name the
  // first member stays and the new one is destroyed.
  const std::string name = owned->GetName();
  m_members.emplace(name, std::move(owned));
}

Member* MetaType::GetMember(const std::string& name) const {
  auto it = m_members.find(name);
  return it == m_members.end() ? nullptr : it->second.get();
}

MetaType* FindType(const std::string& name) {
  auto it = Registry().find(name);
  return it == Registry().end() ? nullptr : it->second;
}

// A case-sensitive substring test, so "unsigned int" and "std::string" both match.
bool IsPrimitiveTypeName(const std::string& name) {
  static const char* const kWords[] = {"char",  "short",  "int",  "unsigned", "long",
                                       "float", "double", "bool", "string"};
  for (const char* word : kWords)
    if (name.find(word) != std::string::npos) return true;
  return false;
}

Member::Member(const std::string& fullName, unsigned int size, unsigned int offset,
               MetaType* type)
    : m_name(MetaType::StripName(fullName)), m_size(size), m_offset(offset), m_type(type) {}

}  // namespace Tenvik
