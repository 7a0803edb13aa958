// Tsafearray: the owned output buffer of the registered methods. It owns one
// array of elements and frees it on every path out of a method, so no result
// buffer can leak when a conversion stops early.
#pragma once

#include <cstdint>
#include <new>

template <typename T>
class Tsafearray {
 public:
  T* array = nullptr;       // first element; null while nothing is allocated
  uint32_t count = 0;       // valid elements
  uint32_t alloccount = 0;  // allocated elements

  Tsafearray() = default;
  Tsafearray(const Tsafearray&) = delete;
  Tsafearray& operator=(const Tsafearray&) = delete;
  ~Tsafearray() { delete[] array; }

  // Replaces the array with a new one of n elements (contents undefined) and
  // returns it. A failed allocation raises nothing: the buffer is left empty
  // and null comes back.
  T* Alloc(uint32_t n) {
    Delete();
    // At least one element, so that an empty result is not taken for a failure.
    array = new (std::nothrow) T[n == 0 ? 1 : n];
    if (array != nullptr) {
      count = n;
      alloccount = n;
    }
    return array;
  }

  // Frees the array and leaves the buffer empty.
  void Delete() {
    delete[] array;
    array = nullptr;
    count = 0;
    alloccount = 0;
  }
};

extern template class Tsafearray<unsigned char>;
extern template class Tsafearray<char>;
