// The process allocator of the stand-in host: 16-byte aligned blocks from the C heap, with
// counters, and a switch that makes it refuse for failure tests.
#pragma once

#include <cstdint>
#include <mutex>

#include "share/FlatAddressTable.h"
#include "orvic/SharedServices.h"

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

  CHeapAllocator() = default;
  // Blocks still handed out are not freed: their holder may outlive this object's owner.
  ~CHeapAllocator() = default;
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
  mutable std::mutex m_mutex;
  bool m_refusing = false;
  int m_allowance = -1;
  HeapAllocatorStats m_stats;
  // Each block handed out with the size it was handed out with; a flat table, as the module
  // allocator asks for every block over 1 KB, a control's core among them.
  FlatAddressTable<std::uint32_t> m_blocks;
};

}  // namespace Orvic::Host
