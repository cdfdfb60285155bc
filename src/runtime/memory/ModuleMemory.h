// Allocation for the module's own objects: components, property sets and their containers
// take their memory from the module allocator through class-level operators. Global
// operator new and delete stay untouched.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>

#include "runtime/memory/SanitizerBuild.h"

namespace Orvic {

// A block of at least size bytes, 16-byte aligned, or null (never throws).
void* ModuleNew(std::size_t size) noexcept;
// Gives a block from ModuleNew back; null is ignored.
void ModuleDelete(void* block) noexcept;
// Gives back a block that ModuleNew(size) handed out, with that very size: a small block then
// goes back without its head being read, which for a block its owner never reads at release
// (a string's or a buffer's memory) saves the only touch of a line long gone cold. Only for
// callers that know the exact request, as a standard container does; null is ignored.
void ModuleDeleteSized(void* block, std::size_t size) noexcept;

// Every block starts with a head of this many bytes holding the size handed out, head
// included; the caller's pointer follows it. A block of at most kLargestSmallBlock bytes,
// head included, comes from the module's small-block pool, a larger one from the process
// allocator of the shared service host.
inline constexpr std::size_t kBlockHeadBytes = 16;
// Where the address sanitizer runs, small blocks come from its heap instead of the pool, one
// block per request of exactly the bytes asked for (head included): the sanitizer then sees a
// freed block as freed, keeps it from the next requests for a while, and reports a use after
// free, a free of a freed block or a write past the request with the stacks that allocated and
// freed it. A pool hands a freed block to the next request of its class at once, to an object
// of another class as well, and the sanitizer sees none of it. The head, the 16-byte
// alignment, the size classes and the figures stay as the pool gives them; no chunk is taken.
inline constexpr bool kSmallBlocksFromSanitizerHeap = ORVIC_ADDRESS_SANITIZER != 0;
// The largest request that still fits, with its head, into the 32-bit size that the process
// allocator takes; ModuleNew answers null above it.
inline constexpr std::size_t kLargestModuleRequest = 0xFFFFFFFFu - kBlockHeadBytes;

// The allocator's counters as the memory-statistics component reports them.
struct ModuleMemoryFigures {
  std::uint32_t sharedBytes = 0;           // held from the process allocator at the last small allocation or release
  std::uint32_t chunkBytes = 0;            // chunk bytes held when the last chunk was taken
  std::uint32_t smallBytes = 0;            // bytes of small blocks now handed out
  std::uint32_t allocationCount = 0;       // allocations since load
  std::uint32_t smallAllocationCount = 0;  // allocations minus large ones, as of the last small one
};
// A snapshot of the counters.
ModuleMemoryFigures GetModuleMemoryFigures() noexcept;

// Gives the pool's chunks back to the process allocator when no block is in use, after
// collecting every thread's cached blocks. The registry calls it at its idle notice and when
// CanUnloadNow answers 1; unload does the same by itself.
void TrimModuleMemory() noexcept;

class CSmallBlockPool;
// The module's one small-block pool (for tests and statistics); it lives as long as the module.
CSmallBlockPool& GetModulePool() noexcept;

// Base for classes whose objects live in the module allocator. The operators are
// non-throwing, so `new T` answers null instead of throwing when memory runs out.
struct ModuleAllocated {
  static void* operator new(std::size_t size) noexcept { return ModuleNew(size); }
  static void* operator new[](std::size_t size) noexcept { return ModuleNew(size); }
  static void operator delete(void* block) noexcept { ModuleDelete(block); }
  static void operator delete[](void* block) noexcept { ModuleDelete(block); }
  static void* operator new(std::size_t, void* place) noexcept { return place; }
  static void operator delete(void*, void*) noexcept {}
};

// Standard-library allocator over the module allocator, for the module's containers.
template <class T>
struct ModuleStdAllocator {
  using value_type = T;
  ModuleStdAllocator() noexcept = default;
  template <class U>
  ModuleStdAllocator(const ModuleStdAllocator<U>&) noexcept {}
  T* allocate(std::size_t n) {
    void* p = ModuleNew(n * sizeof(T));
    if (!p) throw std::bad_alloc();
    return static_cast<T*>(p);
  }
  // The containers give back exactly the count they asked for.
  void deallocate(T* p, std::size_t n) noexcept { ModuleDeleteSized(p, n * sizeof(T)); }
  template <class U>
  bool operator==(const ModuleStdAllocator<U>&) const noexcept { return true; }
};

}  // namespace Orvic
