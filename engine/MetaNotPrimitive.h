#pragma once
#include <new>

#include "engine/BlockNew.h"

namespace Tenvik {

// Creates, copies and destroys objects of one reflected type through untyped pointers.
class MetaNotPrimitive {
 public:
  virtual ~MetaNotPrimitive() = default;
  virtual void Destruct(void* object) = 0;
  virtual void CopyConstruct(void* destination, const void* source) = 0;
  virtual void Assign(void* destination, const void* source) = 0;
  virtual void Construct(void* destination) = 0;
  // A default-constructed object in a block of the global allocator; null when none is free.
  virtual void* New() = 0;
};

template <typename T>
class DerivedMetaNotPrimitive : public MetaNotPrimitive {
 public:
  void Destruct(void* object) override {
    if (object) static_cast<T*>(object)->~T();
  }
  void CopyConstruct(void* destination, const void* source) override {
    if (destination) new (destination) T(*static_cast<const T*>(source));
  }
  void Assign(void* destination, const void* source) override {
    *static_cast<T*>(destination) = *static_cast<const T*>(source);
  }
  void Construct(void* destination) override {
    if (destination) new (destination) T();
  }
  void* New() override { return BlockNew<T>(); }
};

// Registers T as created by name; components may then appear in a "Components" element.
template <typename T>
void SetCreator(MetaType* meta, bool isComponent) {
  static DerivedMetaNotPrimitive<T> creator;
  meta->SetCreator(&creator);
  meta->SetComponentType(isComponent);
}

}  // namespace Tenvik
