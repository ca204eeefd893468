// A tag naming a C++ type without run-time type information (the web module is built without
// it): each type has its own address.
#pragma once

namespace cs {

using TypeTag = const void*;

template <class T>
struct TypeTagOf {
  static inline char id = 0;  // not const: never merged with another type's
};

template <class T>
TypeTag TypeTagFor() {
  return &TypeTagOf<T>::id;
}

}  // namespace cs
