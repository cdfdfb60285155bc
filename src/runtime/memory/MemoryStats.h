// Component 0x1000020: the module allocator's counters, a singleton like the other services.
#pragma once

#include "orvic/IMemoryStats.h"
#include "runtime/component/ComponentBase.h"

namespace Orvic {

class MemoryStats final : public TComponentImpl<IMemoryStats, IMemoryStats::kComponentId> {
 public:
  MemoryStats() = default;

  // Bytes held from the process allocator at the last small-block allocation or release.
  std::uint32_t GetSharedBytes() override;
  // Bytes of chunks held when the last chunk was taken.
  std::uint32_t GetChunkBytes() override;
  // Bytes of small blocks now handed out.
  std::uint32_t GetSmallBytes() override;
  // Allocations since load.
  std::uint32_t GetAllocationCount() override;
  // Allocations minus large ones, as of the last small allocation.
  std::uint32_t GetSmallAllocationCount() override;
};

// The singleton creator of MemoryStats, for the catalogue; null when memory runs out.
IComponent* CreateMemoryStats();
}  // namespace Orvic
