// The bytes the process holds from its heap now, for tests that bound how much a long run keeps:
// the C library's counters, or the address sanitizer's when it supplies the heap.
#pragma once

#include <cstddef>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ORVIC_TEST_HEAP_IS_SANITIZERS 1
#endif
#endif
#if !defined(ORVIC_TEST_HEAP_IS_SANITIZERS) && defined(__SANITIZE_ADDRESS__)
#define ORVIC_TEST_HEAP_IS_SANITIZERS 1
#endif

#ifdef ORVIC_TEST_HEAP_IS_SANITIZERS
#include <sanitizer/allocator_interface.h>
#else
#include <malloc.h>
#endif

namespace OrvicTest {

#ifdef ORVIC_TEST_HEAP_IS_SANITIZERS
inline constexpr bool kHeapIsSanitizers = true;
#else
inline constexpr bool kHeapIsSanitizers = false;
#endif

inline std::size_t HeapInUse() {
#ifdef ORVIC_TEST_HEAP_IS_SANITIZERS
  return __sanitizer_get_current_allocated_bytes();
#else
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
#endif
}

}  // namespace OrvicTest
