// The process allocator of the stand-in host: 16-byte aligned blocks from the C heap, with
// counters, and a switch that makes it refuse for failure tests.
#pragma once

#include <cstdint>
#include <mutex>

#include "share/FlatAddressTable.h"
#include "orvic/SharedServices.h"

// Whether the address sanitizer supplies the C heap of this build (decided by the compiler).
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ORVIC_HOST_HEAP_IS_SANITIZERS 1
#endif
#endif
#if !defined(ORVIC_HOST_HEAP_IS_SANITIZERS) && defined(__SANITIZE_ADDRESS__)
#define ORVIC_HOST_HEAP_IS_SANITIZERS 1
#endif

namespace Orvic::Host {

struct HeapAllocatorStats {
  std::uint64_t allocCalls = 0;        // every Alloc call, refused ones included
  std::uint64_t refusedCalls = 0;      // Alloc calls answered with null
  std::uint64_t freeCalls = 0;         // every Free call with a non-null block
  std::uint64_t bytesHandedOut = 0;    // sum of the sizes handed out since construction
  std::uint64_t bytesOutstanding = 0;  // bytes handed out and not yet freed
  std::uint64_t blocksOutstanding = 0;
  std::uint64_t badFrees = 0;          // frees of unknown blocks or with a size other than handed out
};

class CHeapAllocator final : public IProcessAllocator {
 public:
  // Block sizes are raised to a multiple of this (and blocks aligned to it).
  static constexpr std::uint32_t kBlockAlignment = 16;

  // Freed blocks of up to this many bytes are kept for the next request of their size, as a
  // heap keeps them in its bins: the module allocator asks for a control's core and caption
  // (over its own 1 KB limit) once per control, and a page of controls gives them all back.
  static constexpr std::uint32_t kLargestKeptBlock = 4096;
  // At most this many bytes are kept; a block freed beyond it goes back to the C heap.
  static constexpr std::uint64_t kMostKeptBytes = std::uint64_t{16} << 20;
  // Under the address sanitizer nothing is kept: a freed core handed to the next request of
  // its size would hide a use of the destroyed control's core from the sanitizer, whose heap
  // keeps each freed block out of use for a while and reports a touch of it.
#ifdef ORVIC_HOST_HEAP_IS_SANITIZERS
  static constexpr bool kKeepsFreedBlocks = false;
#else
  static constexpr bool kKeepsFreedBlocks = true;
#endif

  CHeapAllocator() = default;
  // Blocks still handed out are not freed: their holder may outlive this object's owner. Kept
  // blocks go back to the C heap.
  ~CHeapAllocator();
  CHeapAllocator(const CHeapAllocator&) = delete;
  CHeapAllocator& operator=(const CHeapAllocator&) = delete;

  // A 16-byte aligned block; size is raised to a multiple of 16 (0 becomes 16). Null when
  // refusing, when size cannot be rounded within 32 bits or when the heap has nothing.
  void* Alloc(std::uint32_t& size) override;
  // Takes back a block Alloc handed out; null is ignored. An unknown block is counted as a bad
  // free and left alone instead of corrupting the heap.
  void Free(void* block, std::uint32_t size) override;

  // While refusing, every Alloc answers null.
  void SetRefusing(bool refusing);
  // The next n Alloc calls succeed, the ones after refuse; a negative n lifts the limit.
  void RefuseAfter(int n);
  HeapAllocatorStats GetStats() const;

 private:
  // A kept block of exactly size bytes, or null.
  void* TakeKept(std::uint32_t size);
  // Keeps a freed block for a later request of its size; false when it is not kept.
  bool Keep(void* block, std::uint32_t size);

  mutable std::mutex m_mutex;
  bool m_refusing = false;
  int m_allowance = -1;
  HeapAllocatorStats m_stats;
  // Each block handed out with the size it was handed out with; a flat table, as the module
  // allocator asks for every block over 1 KB, a control's core among them.
  FlatAddressTable<std::uint32_t> m_blocks;
  // Kept blocks by size (16, 32, ... bytes), each linked through its first word.
  void* m_kept[kLargestKeptBlock / kBlockAlignment] = {};
  std::uint64_t m_keptBytes = 0;
};

}  // namespace Orvic::Host
