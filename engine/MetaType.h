#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace Tenvik {

class Member;
class MetaNotPrimitive;

// Run-time record of one reflected type: its short name, size, data members and, for types
// created by name, the object that creates them.
class MetaType {
 public:
  // Reads a list of names into an object of this type (animation lists).
  using ListReader = void (*)(void* target, const std::vector<std::string>& items);

  MetaType(const std::string& fullName, unsigned int size);
  ~MetaType();
  MetaType(const MetaType&) = delete;
  MetaType& operator=(const MetaType&) = delete;

  const std::string& GetName() const { return m_name; }
  unsigned int GetSize() const { return m_size; }

  // Takes ownership; a second member of the same name is dropped.
  void AddMember(Member* member);
  Member* GetMember(const std::string& name) const;
  size_t MemberCount() const { return m_members.size(); }

  MetaNotPrimitive* GetCreator() const { return m_creator; }
  void SetCreator(MetaNotPrimitive* creator) { m_creator = creator; }

  // Only component types may be created inside a "Components" element.
  bool IsComponentType() const { return m_isComponent; }
  void SetComponentType(bool isComponent) { m_isComponent = isComponent; }

  // Plain scalars (and enumerations stored as integers) that the XML loader may write into.
  bool IsScalar() const { return m_isScalar; }
  void SetScalar(bool isScalar) { m_isScalar = isScalar; }

  ListReader GetListReader() const { return m_listReader; }
  void SetListReader(ListReader reader) { m_listReader = reader; }

  // Drops everything up to the last ':' and then up to the first '_'.
  static std::string StripName(const std::string& fullName);

 private:
  MetaNotPrimitive* m_creator = nullptr;
  std::string m_name;
  unsigned int m_size;
  std::unordered_map<std::string, std::unique_ptr<Member>> m_members;
  bool m_isComponent = false;
  bool m_isScalar = false;
  ListReader m_listReader = nullptr;
};

// The record registered under a short name ("Transform", not "Tenvik::Transform"), or null.
MetaType* FindType(const std::string& name);

// True when the name contains one of the primitive words ("int", "float", "string", ...).
bool IsPrimitiveTypeName(const std::string& name);

// Each reflected C++ type has exactly one record, defined with TENVIK_DEFINE_META.
template <typename T>
MetaType* MetaTypeOf();

}  // namespace Tenvik

// In a header, after the type: announces that the type has a record.
#define TENVIK_DECLARE_META(Type) \
  template <>                     \
  ::Tenvik::MetaType* ::Tenvik::MetaTypeOf<Type>();

#define TENVIK_META_CONCAT_INNER(a, b) a##b
#define TENVIK_META_CONCAT(a, b) TENVIK_META_CONCAT_INNER(a, b)

// In one source file: defines the record under its full name. The record is built during
// static initialisation, so FindType knows every linked type before the program starts.
#define TENVIK_DEFINE_META(Type, FullName)                                          \
  template <>                                                                       \
  ::Tenvik::MetaType* ::Tenvik::MetaTypeOf<Type>() {                                \
    static ::Tenvik::MetaType meta(FullName, static_cast<unsigned int>(sizeof(Type))); \
    return &meta;                                                                   \
  }                                                                                 \
  namespace {                                                                       \
  [[maybe_unused]] ::Tenvik::MetaType* const TENVIK_META_CONCAT(g_metaRecord_, __LINE__) = \
      ::Tenvik::MetaTypeOf<Type>();                                                 \
  }
