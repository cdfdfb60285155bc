// The bytes the process holds from its heap now, for tests that bound how much a long run keeps:
// the C library's counters, or the address sanitizer's when it supplies the heap.
#pragma once

#include <cstddef>

#include "runtime/memory/SanitizerBuild.h"

#if ORVIC_ADDRESS_SANITIZER
#include <sanitizer/allocator_interface.h>
#else
#include <malloc.h>
#endif

namespace OrvicTest {

inline constexpr bool kHeapIsSanitizers = ORVIC_ADDRESS_SANITIZER != 0;

inline std::size_t HeapInUse() {
#if ORVIC_ADDRESS_SANITIZER
  return __sanitizer_get_current_allocated_bytes();
#else
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
#endif
}

}  // namespace OrvicTest
