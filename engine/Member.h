#pragma once
#include <cstddef>
#include <string>
#include <type_traits>

#include "engine/MetaType.h"

namespace Tenvik {

// One reflected data member: short name, size, offset in its object, and type.
class Member {
 public:
  Member(const std::string& fullName, unsigned int size, unsigned int offset, MetaType* type);

  const std::string& GetName() const { return m_name; }
  unsigned int GetSize() const { return m_size; }
  unsigned int GetOffset() const { return m_offset; }
  MetaType* GetType() const { return m_type; }

 private:
  std::string m_name;
  unsigned int m_size;
  unsigned int m_offset;
  MetaType* m_type;
};

}  // namespace Tenvik

// Registers Class::member (an array element such as m_texture[0] works too) with its type's
// record. Offsets are taken on the concrete class; the classes are not standard-layout, which
// GCC and Clang support for offsetof.
#define TENVIK_MEMBER(meta, Class, member)                                                 \
  do {                                                                                     \
    _Pragma("GCC diagnostic push") _Pragma("GCC diagnostic ignored \"-Winvalid-offsetof\"") \
    (meta)->AddMember(new ::Tenvik::Member(                                               \
        #member, static_cast<unsigned int>(sizeof(static_cast<Class*>(nullptr)->member)), \
        static_cast<unsigned int>(offsetof(Class, member)),                               \
        ::Tenvik::MetaTypeOf<std::remove_cvref_t<decltype(static_cast<Class*>(nullptr)->member)>>())); \
    _Pragma("GCC diagnostic pop")                                                        \
  } while (false)
