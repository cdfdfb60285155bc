// The module allocator: size-headed blocks, small ones from the module's pool, large ones and
// the pool's chunks from the process allocator of the shared service host.
//
// The head is 16 bytes rather than the 4 a 32-bit build would need: it keeps the caller's
// pointer 16-byte aligned. Only its first 32-bit word is used, for the size handed out.
#include "runtime/memory/ModuleMemory.h"

#include <atomic>

#include "runtime/services/SharedServiceLookup.h"
#include "runtime/memory/SmallBlockPool.h"

namespace Orvic {

namespace {

struct alignas(kBlockHeadBytes) BlockHead {
  std::uint32_t size;
};
static_assert(sizeof(BlockHead) == kBlockHeadBytes);

// Counters for the statistics. The allocation counts only feed the figures: they are bumped by
// relaxed loads and stores, which may lose another thread's update but cost no locked
// instruction on the fast path. The byte counters are exact.
struct ModuleCounters {
  std::atomic<std::uint32_t> sharedBytes{0};
  std::atomic<std::uint32_t> allocationCount{0};
  std::atomic<std::uint32_t> largeAllocationCount{0};
  std::atomic<std::uint32_t> sharedBytesAtLastSmall{0};
  std::atomic<std::uint32_t> smallAllocationCount{0};
};
constinit ModuleCounters g_counters;

void Bump(std::atomic<std::uint32_t>& counter) noexcept {
  counter.store(counter.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
}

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
  return block;
}

void SharedFree(void* block, std::uint32_t size) noexcept {
  IProcessAllocator* allocator = FindProcessAllocator();
  if (allocator == nullptr) return;
  g_counters.sharedBytes.fetch_sub(size, std::memory_order_relaxed);
  allocator->Free(block, size);
}

class CProcessChunkSource final : public IChunkSource {
 public:
  void* TakeChunk(std::uint32_t& size) noexcept override { return SharedAlloc(size); }
  void GiveChunk(void* chunk, std::uint32_t size) noexcept override { SharedFree(chunk, size); }
};

constinit CProcessChunkSource g_chunkSource;
// Constant-initialised and never destroyed, so blocks can come and go at any point of load
// and unload.
constinit CSmallBlockPool g_pool(g_chunkSource);

void NoteSmallBlockTraffic() noexcept {
  g_counters.sharedBytesAtLastSmall.store(g_counters.sharedBytes.load(std::memory_order_relaxed),
                                          std::memory_order_relaxed);
}

void* ModuleAlloc(std::uint32_t& size) noexcept {
  Bump(g_counters.allocationCount);
  if (size > kLargestSmallBlock) {
    Bump(g_counters.largeAllocationCount);
    return SharedAlloc(size);
  }
  g_counters.smallAllocationCount.store(g_counters.allocationCount.load(std::memory_order_relaxed) -
                                            g_counters.largeAllocationCount.load(std::memory_order_relaxed),
                                        std::memory_order_relaxed);
  void* block = g_pool.Alloc(size);
  NoteSmallBlockTraffic();
  return block;
}

void ModuleFree(void* block, std::uint32_t size) noexcept {
  if (size > kLargestSmallBlock) {
    SharedFree(block, size);
    return;
  }
  g_pool.Free(block, size);
  NoteSmallBlockTraffic();
}

// At unload the pool drops its own reference: it goes back to the process allocator as soon
// as no block is in use.
struct PoolReferenceKeeper {
  ~PoolReferenceKeeper() { g_pool.DropOwnReference(); }
};
PoolReferenceKeeper g_poolReferenceKeeper;

}  // namespace

void* ModuleNew(std::size_t size) noexcept {
  if (size > kLargestModuleRequest) return nullptr;
  // A zero-byte request still gets one usable byte, so its pointer is distinct and writable.
  std::uint32_t request = static_cast<std::uint32_t>((size == 0 ? 1 : size) + kBlockHeadBytes);
  void* block = ModuleAlloc(request);
  if (block == nullptr) return nullptr;
  static_cast<BlockHead*>(block)->size = request;
  return static_cast<char*>(block) + kBlockHeadBytes;
}

void ModuleDelete(void* block) noexcept {
  if (block == nullptr) return;
  char* head = static_cast<char*>(block) - kBlockHeadBytes;
  ModuleFree(head, reinterpret_cast<BlockHead*>(head)->size);
}

ModuleMemoryFigures GetModuleMemoryFigures() noexcept {
  ModuleMemoryFigures figures;
  figures.sharedBytes = g_counters.sharedBytesAtLastSmall.load(std::memory_order_relaxed);
  figures.chunkBytes = g_pool.GetChunkBytesAtLastChunk();
  figures.smallBytes = g_pool.GetSmallBytes();
  figures.allocationCount = g_counters.allocationCount.load(std::memory_order_relaxed);
  figures.smallAllocationCount = g_counters.smallAllocationCount.load(std::memory_order_relaxed);
  return figures;
}

CSmallBlockPool& GetModulePool() noexcept { return g_pool; }

}  // namespace Orvic
