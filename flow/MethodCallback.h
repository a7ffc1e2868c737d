#pragma once
#include "flow/Callback.h"

namespace Tenvik {

// Calls one member function without arguments on one object.
template <typename T>
class MethodCallback : public Callback {
 public:
  using Method = void (T::*)();
  MethodCallback(T* object, Method method) : m_object(object), m_method(method) {}
  void Invoke() override {
    if (m_object && m_method) (m_object->*m_method)();
  }

 private:
  T* m_object;
  Method m_method;
};

}  // namespace Tenvik
