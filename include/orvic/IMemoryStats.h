// The memory-statistics component: the module allocator's counters, for hosts that watch
// the module's memory.
#pragma once

#include "orvic/IComponent.h"

// The eight IComponent operations, then the five figures in this fixed order. A singleton:
// Release(0) leaves it alone.
struct IMemoryStats : IComponent {
  static constexpr std::uint32_t kComponentId = 0x1000020;

  // 9. Bytes held from the process allocator (large blocks and chunks) as they stood at the
  //    last small-block allocation or release.
  virtual std::uint32_t GetSharedBytes() = 0;
  // 10. Bytes of chunks held as they stood when the last chunk was taken (0 before the first).
  virtual std::uint32_t GetChunkBytes() = 0;
  // 11. Bytes of small blocks now handed out, heads and rounding included.
  virtual std::uint32_t GetSmallBytes() = 0;
  // 12. Allocations since the module was loaded.
  virtual std::uint32_t GetAllocationCount() = 0;
  // 13. Allocations minus those too large for the pool, as of the last small allocation.
  virtual std::uint32_t GetSmallAllocationCount() = 0;

 protected:
  ~IMemoryStats() = default;
};
