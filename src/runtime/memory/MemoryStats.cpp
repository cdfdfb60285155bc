/*
 * Answers each query by gathering the allocator's figures anew and returning one field, so values
 * from successive calls may not describe the same moment.
 */
#include "runtime/memory/MemoryStats.h"

#include "runtime/memory/ModuleMemory.h"

namespace Orvic {

std::uint32_t MemoryStats::GetSharedBytes() { return Orvic::GetModuleMemoryFigures().sharedBytes; }

std::uint32_t MemoryStats::GetChunkBytes() { return Orvic::GetModuleMemoryFigures().chunkBytes; }

std::uint32_t MemoryStats::GetSmallBytes() { return Orvic::GetModuleMemoryFigures().smallBytes; }

// Includes large requests the process allocator refused, since they are counted before it is
// asked.
std::uint32_t MemoryStats::GetAllocationCount() { return Orvic::GetModuleMemoryFigures().allocationCount; }

std::uint32_t MemoryStats::GetSmallAllocationCount() { return Orvic::GetModuleMemoryFigures().smallAllocationCount; }

IComponent* CreateMemoryStats() { return CreateSingletonComponent<MemoryStats>(); }

}  // namespace Orvic
