// The slot of a virtual operation in its interface's table, counted from 1 as the interface
// headers number them, so a test can check that an interface keeps its operations in their
// fixed order. Relies on the Itanium C++ ABI of the project's compilers: a pointer to a virtual
// member function holds 1 + the byte offset of its table entry.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace OrvicTest {

template <class TClass, class TMember>
std::size_t VirtualSlot(TMember TClass::*operation) {
  struct Representation {
    std::uintptr_t pointer;
    std::ptrdiff_t adjustment;
  };
  static_assert(sizeof(operation) == sizeof(Representation), "pointer to member of the Itanium ABI");
  Representation representation{};
  std::memcpy(&representation, &operation, sizeof(representation));
  if ((representation.pointer & 1u) == 0) return 0;  // not a virtual operation
  return (representation.pointer - 1) / sizeof(void*) + 1;
}

}  // namespace OrvicTest
