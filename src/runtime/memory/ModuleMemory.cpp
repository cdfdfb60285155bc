// The module allocator: size-headed blocks, small ones from the module's pool, large ones and
// the pool's chunks from the process allocator of the shared service host.
//
// The head is 16 bytes rather than the 4 a 32-bit build would need: it keeps the caller's
// pointer 16-byte aligned. Only its first 32-bit word is used, for the size handed out.
//
// Under the address sanitizer the small blocks come from the sanitizer's heap instead of the
// pool (see kSmallBlocksFromSanitizerHeap); the choice is made at compile time, so the pool's
// fast paths in other builds carry no test for it.
#include "runtime/memory/ModuleMemory.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

#include "runtime/services/SharedServiceLookup.h"
#include "runtime/memory/SmallBlockPool.h"

namespace Orvic {

namespace {

struct alignas(kBlockHeadBytes) BlockHead {
  std::uint32_t size;
};
static_assert(sizeof(BlockHead) == kBlockHeadBytes);

// Counters for the statistics. The pool keeps its own per thread (small allocations, small
// bytes); the ones here change only on paths that reach the process allocator anyway. The
// snapshot of the shared bytes at the last small-block traffic is taken on the slow paths:
// every change of the shared bytes arms the pool's traffic watch, which sends the next small
// allocation or free there, so the fast paths pay nothing for it.
struct alignas(64) ModuleCounters {
  std::atomic<std::uint32_t> sharedBytes{0};
  std::atomic<std::uint32_t> sharedBytesAtLastSmall{0};
  std::atomic<std::uint32_t> largeAllocationCount{0};
};
constinit ModuleCounters g_counters;

CSmallBlockPool& Pool() noexcept;

IProcessAllocator* FindProcessAllocator() noexcept {
  ISharedServiceHost* host = GetSharedServiceHost();
  return host != nullptr ? host->GetAllocator() : nullptr;
}

void* SharedAlloc(std::uint32_t& size) noexcept {
  IProcessAllocator* allocator = FindProcessAllocator();
  if (allocator == nullptr) return nullptr;
  const std::uint32_t asked = size;
  void* block = allocator->Alloc(size);
  if (block == nullptr) return nullptr;
  if (size < asked) {
    // Less than asked would be written past, and its head could pass for a small block.
    allocator->Free(block, size);
    return nullptr;
  }
  // Counted only when handed out, and with the size handed out, so the figure matches what
  // SharedFree takes off again.
  g_counters.sharedBytes.fetch_add(size, std::memory_order_relaxed);
  Pool().ArmTrafficWatch();
  return block;
}

void SharedFree(void* block, std::uint32_t size) noexcept {
  IProcessAllocator* allocator = FindProcessAllocator();
  if (allocator == nullptr) return;
  g_counters.sharedBytes.fetch_sub(size, std::memory_order_relaxed);
  Pool().ArmTrafficWatch();
  allocator->Free(block, size);
}

class CProcessChunkSource final : public IChunkSource {
 public:
  void* TakeChunk(std::uint32_t& size) noexcept override { return SharedAlloc(size); }
  void GiveChunk(void* chunk, std::uint32_t size) noexcept override { SharedFree(chunk, size); }
};

constinit CProcessChunkSource g_chunkSource;

// Constant-initialised and never destroyed, so blocks can come and go at any point of load
// and unload: the union's destructor leaves the pool alone.
union NeverDestroyedPool {
  constexpr NeverDestroyedPool() noexcept : pool(g_chunkSource) {}
  ~NeverDestroyedPool() {}
  CSmallBlockPool pool;
};
constinit NeverDestroyedPool g_poolStorage;

CSmallBlockPool& Pool() noexcept { return g_poolStorage.pool; }

void TakeSharedBytesSnapshot() noexcept {
  g_counters.sharedBytesAtLastSmall.store(g_counters.sharedBytes.load(std::memory_order_relaxed),
                                          std::memory_order_relaxed);
}

// On every small-block slow path: the shared bytes may have changed since the last traffic.
void NoteSmallBlockTraffic() noexcept {
  if (Pool().DisarmTrafficWatch()) TakeSharedBytesSnapshot();
}

// Small blocks from the sanitizer's heap (kSmallBlocksFromSanitizerHeap): the figures the pool
// would keep are kept here, and the snapshot of the shared bytes is taken at every small block.
struct SanitizerHeapFigures {
  std::atomic<std::int64_t> smallBytes{0};
  std::atomic<std::uint32_t> smallAllocations{0};
};
constinit SanitizerHeapFigures g_heapFigures;

// A block of exactly request bytes, head included, counted as one of classSize bytes. Null
// where the pool would have had no chunk to carve it from: without a process allocator.
// (Builds without the sanitizer compile these two but never call them.)
[[maybe_unused]] void* SanitizerHeapAlloc(std::uint32_t request, std::uint32_t classSize) noexcept {
  g_heapFigures.smallAllocations.fetch_add(1, std::memory_order_relaxed);
  void* block = nullptr;
  if (FindProcessAllocator() == nullptr || posix_memalign(&block, kSmallBlockStep, request) != 0) return nullptr;
  g_heapFigures.smallBytes.fetch_add(classSize, std::memory_order_relaxed);
  TakeSharedBytesSnapshot();
  return block;
}

// A size that is no class size is ignored, as the pool ignores it.
[[maybe_unused]] void SanitizerHeapFree(void* block, std::uint32_t classSize) noexcept {
  if (!CSmallBlockPool::IsClassSize(classSize)) return;
  g_heapFigures.smallBytes.fetch_sub(classSize, std::memory_order_relaxed);
  TakeSharedBytesSnapshot();
  std::free(block);
}

// Kept out of line so the small path of ModuleNew saves no registers for it.
__attribute__((noinline)) void* LargeAlloc(std::uint32_t& size) noexcept {
  g_counters.largeAllocationCount.fetch_add(1, std::memory_order_relaxed);
  return SharedAlloc(size);
}

// At unload the pool drops its own reference: it goes back to the process allocator as soon
// as no block is in use.
struct PoolReferenceKeeper {
  ~PoolReferenceKeeper() { Pool().DropOwnReference(); }
};
PoolReferenceKeeper g_poolReferenceKeeper;

}  // namespace

namespace {

// Everything but a small block from this thread's cache.
__attribute__((noinline)) void* ModuleNewSlow(std::size_t size) noexcept {
  if (size > kLargestModuleRequest) return nullptr;
  // A zero-byte request still gets one usable byte, so its pointer is distinct and writable.
  std::uint32_t request = static_cast<std::uint32_t>((size == 0 ? 1 : size) + kBlockHeadBytes);
  void* block = nullptr;
  if (request <= kLargestSmallBlock) {
    if constexpr (kSmallBlocksFromSanitizerHeap) {
      const std::uint32_t classSize = CSmallBlockPool::ClassSizeOf(request);
      block = SanitizerHeapAlloc(request, classSize);
      request = classSize;
    } else {
      request = CSmallBlockPool::ClassSizeOf(request);
      block = Pool().AllocOfClass(request);
      NoteSmallBlockTraffic();
    }
  } else {
    block = LargeAlloc(request);
  }
  if (block == nullptr) return nullptr;
  static_cast<BlockHead*>(block)->size = request;
  return static_cast<char*>(block) + kBlockHeadBytes;
}

// Everything but a small block going back into this thread's cache.
__attribute__((noinline)) void ModuleDeleteSlow(char* head, std::uint32_t size) noexcept {
  if (size > kLargestSmallBlock) {
    SharedFree(head, size);
    return;
  }
  if constexpr (kSmallBlocksFromSanitizerHeap) {
    SanitizerHeapFree(head, size);
    return;
  }
  // Taken before the block goes back, so the free itself ends in the pool.
  NoteSmallBlockTraffic();
  Pool().Free(head, size);
}

}  // namespace

// The common case, a small block from this thread's cache, calls nothing and saves no register.
__attribute__((hot)) void* ModuleNew(std::size_t size) noexcept {
  // Zero-byte requests fail the range test too (size - 1 wraps) and take the slow path.
  if (!kSmallBlocksFromSanitizerHeap && size - 1 < kLargestSmallBlock - kBlockHeadBytes) {
    const std::uint32_t classSize = CSmallBlockPool::ClassSizeOf(static_cast<std::uint32_t>(size + kBlockHeadBytes));
    if (void* block = Pool().TryAllocCached(classSize)) {
      static_cast<BlockHead*>(block)->size = classSize;
      return static_cast<char*>(block) + kBlockHeadBytes;
    }
  }
  return ModuleNewSlow(size);
}

__attribute__((hot)) void ModuleDelete(void* block) noexcept {
  if (block == nullptr) return;
  char* head = static_cast<char*>(block) - kBlockHeadBytes;
  const std::uint32_t size = reinterpret_cast<BlockHead*>(head)->size;
  if (!kSmallBlocksFromSanitizerHeap && CSmallBlockPool::IsClassSize(size) && Pool().TryFreeCached(head, size)) return;
  ModuleDeleteSlow(head, size);
}

__attribute__((hot)) void ModuleDeleteSized(void* block, std::size_t size) noexcept {
  // The range test of ModuleNew: a request it served from the pool names the class the head
  // holds. Anything else (a zero-byte or large request) reads the head as ModuleDelete does.
  if (size - 1 >= kLargestSmallBlock - kBlockHeadBytes || block == nullptr) {
    ModuleDelete(block);
    return;
  }
  char* head = static_cast<char*>(block) - kBlockHeadBytes;
  const std::uint32_t classSize = CSmallBlockPool::ClassSizeOf(static_cast<std::uint32_t>(size + kBlockHeadBytes));
#if ORVIC_ADDRESS_SANITIZER
  // A wrong size escapes the sanitizers (the pool, or the figures beside the sanitizer's heap,
  // take the block by the size given): checked builds compare it with the head.
  if (reinterpret_cast<BlockHead*>(head)->size != classSize) {
    std::fputs("Orvic: a module block given back with another size than it was asked for\n", stderr);
    std::abort();
  }
#endif
  if (!kSmallBlocksFromSanitizerHeap && Pool().TryFreeCached(head, classSize)) return;
  ModuleDeleteSlow(head, classSize);
}

ModuleMemoryFigures GetModuleMemoryFigures() noexcept {
  ModuleMemoryFigures figures;
  const std::uint32_t small = kSmallBlocksFromSanitizerHeap
                                  ? g_heapFigures.smallAllocations.load(std::memory_order_relaxed)
                                  : Pool().GetAllocationCount();
  figures.sharedBytes = g_counters.sharedBytesAtLastSmall.load(std::memory_order_relaxed);
  figures.chunkBytes = Pool().GetChunkBytesAtLastChunk();
  figures.smallBytes = kSmallBlocksFromSanitizerHeap
                           ? static_cast<std::uint32_t>(g_heapFigures.smallBytes.load(std::memory_order_relaxed))
                           : Pool().GetSmallBytes();
  figures.allocationCount = small + g_counters.largeAllocationCount.load(std::memory_order_relaxed);
  figures.smallAllocationCount = small;
  return figures;
}

void TrimModuleMemory() noexcept { Pool().Trim(); }

CSmallBlockPool& GetModulePool() noexcept { return Pool(); }

}  // namespace Orvic
