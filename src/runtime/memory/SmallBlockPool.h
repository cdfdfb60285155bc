// The small-block pool of the module allocator: size classes of 16 to 1,024 bytes carved out of
// 2 MB chunks that a chunk source (the process allocator of the shared service host, for the
// module's own pool) hands out.
//
// Sizes go in steps of 16 bytes, not 8: chunks are 16-byte aligned, so every block, and the
// caller's pointer behind the module allocator's 16-byte head, stays 16-byte aligned.
//
// Layers. Each thread that uses the pool gets a cache of its own with two short chains per size
// class; allocation and release work on that cache with plain loads and stores, no locked
// instruction. Chains of kRefillBlockCount blocks move between a thread's cache and the shared
// lock-free lists in one swap. A thread without a cache (none could be made, the thread is
// ending, the pool was dropped at unload, or its caches are being collected) uses the shared
// lists directly, one swap per block.
//
// Finding the cache. The fast paths find the calling thread's cache in a small table of the
// pool, keyed by the thread pointer, which identifies a live thread and costs one load. Thread-
// local data would cost a call: the module is loaded at run time and reaches its thread-local
// data through TLS descriptors. The thread-local bindings serve the slow paths, a thread whose
// table entry another thread holds, and the hand-back at thread end, which also clears the
// entry before the thread pointer can pass to a new thread.
//
// The contract.
// - Chunks go back to the source only when no block of the pool is in use, and never on the
//   fast path. The release is decided on the slow path: whenever a step there (a thread that
//   ends and returns its cache, a free that bypasses the caches, Trim) leaves no block in use
//   and none in any thread's cache, every chunk goes back at once.
// - Blocks resting in other threads' caches would keep chunks alive; Trim collects every
//   thread's cache first. The module calls it when the registry sends its idle notice, when
//   CanUnloadNow answers 1, and at unload (DropOwnReference), so at those points a module that
//   uses no block holds no chunk either.
// - A thread that ends gives its cached blocks back to the shared lists.
// - A block may be freed on any thread, also after the thread that allocated it ended; it then
//   goes to the freeing thread's cache and from there to the shared lists. Nothing is lost.
// - GetSmallBytes and GetAllocationCount are exact: per-thread figures summed on demand while
//   the caches are closed for a moment, the way Trim closes them, so the sum is one moment's.
// - Frees with a size that is no class size are ignored.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>

#include "runtime/memory/Prefetch.h"

namespace Orvic {

// Step between size classes; every block size and address is a multiple of it.
inline constexpr std::uint32_t kSmallBlockStep = 16;
// The largest block (head included) that the pool serves; larger ones go elsewhere.
inline constexpr std::uint32_t kLargestSmallBlock = 1024;
// Number of size classes: class k holds blocks of kSmallBlockStep * (k + 1) bytes.
inline constexpr std::uint32_t kSizeClassCount = kLargestSmallBlock / kSmallBlockStep;
// Bytes asked of the chunk source per chunk.
inline constexpr std::uint32_t kChunkBytes = 0x200000;
// A chunk starts with a header {link to the next chunk, size the source reported}.
inline constexpr std::uint32_t kChunkHeadBytes = 16;
// Blocks carved for a size class in one refill, and blocks moved between a thread's cache and
// the shared lists in one swap. A thread caches at most twice as many per class.
inline constexpr std::uint32_t kRefillBlockCount = 20;
// Lists and hot counters sit on cache lines of their own, so threads using different classes
// do not slow each other down.
inline constexpr std::size_t kPoolCacheLineBytes = kCacheLineBytes;
// Pools whose caches one thread keeps at once; a thread beyond that uses the shared lists.
inline constexpr std::size_t kThreadCacheSlots = 4;
// Entries of a pool's table of threads and their caches (2 to this power).
inline constexpr unsigned kFastCacheTableBits = 8;

// Where a pool takes its chunks and gives them back. It must not call back into the pool.
struct IChunkSource {
  // A block of at least size bytes, 16-byte aligned; may raise size to what it handed out.
  // Null when it has none. The pool gives it back through GiveChunk.
  virtual void* TakeChunk(std::uint32_t& size) noexcept = 0;
  // Takes back a chunk with the size TakeChunk reported.
  virtual void GiveChunk(void* chunk, std::uint32_t size) noexcept = 0;

 protected:
  ~IChunkSource() = default;
};

// A lock-free stack of free entries whose first word links to the next entry. Its head and a
// change counter are swapped together, so an entry popped and pushed back between another
// thread's read and its swap is never mistaken for an unchanged head.
struct alignas(kPoolCacheLineBytes) TaggedStack {
  // Puts one entry on top.
  void Push(void* entry) noexcept;
  // Puts a chain first..last (already linked, last's link is overwritten) on top in one swap.
  void PushChain(void* first, void* last) noexcept;
  // The top entry, or null when the stack is empty; the caller owns it.
  void* Pop() noexcept;
  // Empties the stack; answers the former top (the entries stay linked), or null.
  void* TakeAll() noexcept;
  // The top entry without taking it; only meaningful while no other thread changes the stack.
  void* PeekTop() const noexcept;

  union Word {
    unsigned __int128 whole;
    struct {
      void* head;
      std::uint64_t counter;
    } parts;
  };
  Word m_word{};
};

class CSmallBlockPool;
struct SmallBlockThreadExit;

// One thread's cache of one pool. Only its thread works on it, flagged busy while it does;
// other threads read its figures and Trim takes its blocks, both only while no fast path can
// run, so its fields are plain.
struct alignas(kPoolCacheLineBytes) SmallBlockThreadCache {
  // The figures sit beside the chain they count, so an allocation or a free touches one entry.
  // A free only moves a block into the current chain and counts nothing: the blocks in use
  // from this thread's side follow from how many entered that chain by other ways.
  struct ClassCache {
    void* current = nullptr;  // blocks chained through their second word, Count() of them
    void* full = nullptr;     // null or a chain of exactly kRefillBlockCount blocks
    // Low half: the blocks in the current chain; high half: the blocks allocated on this
    // thread (modulo 2^32). An allocation adds kAllocTally, which takes one from the low half
    // (never 0 then) and its carry adds one to the high half: one addition counts both.
    std::uint64_t tally = 0;
    // Blocks moved into the current chain from elsewhere minus blocks moved out to elsewhere
    // (not counting allocations and frees); minus Count(), the blocks this thread has in use.
    std::uint32_t moved = 0;

    static constexpr std::uint64_t kAllocTally = 0xFFFFFFFFu;
    std::uint32_t Count() const noexcept { return static_cast<std::uint32_t>(tally); }
    std::uint32_t HandedOut() const noexcept { return static_cast<std::uint32_t>(tally >> 32); }
    void SetCount(std::uint32_t count) noexcept { tally = (tally & ~std::uint64_t{0xFFFFFFFFu}) | count; }
  };
  // An entry's offset in classes is twice its class size less one step.
  static_assert(sizeof(ClassCache) == 2 * kSmallBlockStep);

  // Bytes handed out minus bytes taken back on this thread; negative when it freed blocks
  // that other threads allocated.
  // Only while the cache is closed or on its own thread.
  std::int64_t Bytes() const noexcept;
  // Allocations on this thread (modulo 2^32); only while the cache is closed or on its own thread.
  std::uint32_t Allocations() const noexcept;

  std::atomic<std::uint32_t> busy{0};
  struct SmallBlockCacheSlot* slot = nullptr;
  std::int32_t fastIndex = -1;  // the pool's table entry it holds, or -1
  SmallBlockThreadCache* next = nullptr;
  ClassCache classes[kSizeClassCount];
};

// A thread's binding of one pool to its cache. The pool is written last when binding and
// cleared first when unbinding.
struct SmallBlockCacheSlot {
  std::atomic<CSmallBlockPool*> pool{nullptr};
  std::atomic<SmallBlockThreadCache*> cache{nullptr};
};

// The calling thread's thread pointer: distinct among live threads, never 0.
inline std::uintptr_t CurrentThreadKey() noexcept {
#if defined(__x86_64__)
  std::uintptr_t key;
  // The thread control block's first word points to itself.
  asm("mov %%fs:0, %0" : "=r"(key));
  return key;
#else
  return reinterpret_cast<std::uintptr_t>(__builtin_thread_pointer());
#endif
}

// Each thread's bindings. The default (dynamic) TLS model: the module is loaded at run time
// by its host, and the loader's static TLS reserve for such modules is too small to count on.
extern constinit thread_local SmallBlockCacheSlot t_smallBlockCacheSlots[kThreadCacheSlots];

// The pool. Constant-initialisable, so a module can keep one that serves before and after
// every other static object; such a pool must never be destroyed (keep it in storage whose
// destructor does nothing). Destroying a pool (tests) detaches every thread's cache of it; no
// other thread may use it any more by then, and its chunks stay with the source.
class CSmallBlockPool {
 public:
  explicit constexpr CSmallBlockPool(IChunkSource& source) noexcept : m_source(&source) {}
  ~CSmallBlockPool();
  CSmallBlockPool(const CSmallBlockPool&) = delete;
  CSmallBlockPool& operator=(const CSmallBlockPool&) = delete;

  // A block for size bytes (1 to kLargestSmallBlock, head included); size rises to its class
  // size. Null when size is out of range or no chunk can be had. Give it back through Free.
  void* Alloc(std::uint32_t& size) noexcept {
    if (size - 1 >= kLargestSmallBlock) return nullptr;
    const std::uint32_t classSize = ClassSizeOf(size);
    void* block = AllocOfClass(classSize);
    if (block != nullptr) size = classSize;
    return block;
  }
  // A block of exactly classSize bytes, which must be ClassSizeOf some size in range; null
  // when no chunk can be had. Give it back through Free.
  void* AllocOfClass(std::uint32_t classSize) noexcept {
    if (void* block = TryAllocCached(classSize)) return block;
    return AllocSlow(classSize);
  }
  // The fast path of AllocOfClass alone: a block from this thread's cache, or null when the
  // cache is empty, not at hand or closed for a moment (then call AllocOfClass).
  void* TryAllocCached(std::uint32_t classSize) noexcept {
    SmallBlockThreadCache* cache = FindFastCache();
    if (cache == nullptr) return nullptr;
    cache->busy.store(1, std::memory_order_relaxed);
    // Keeps the compiler from reading the gate before the flag is written; the processor's
    // side is the collector's barrier.
    std::atomic_signal_fence(std::memory_order_seq_cst);
    void* block = nullptr;
    if (m_gate.load(std::memory_order_acquire) == 0) {
      SmallBlockThreadCache::ClassCache& entry = EntryOf(*cache, classSize);
      block = entry.current;
      if (block != nullptr) {
        entry.current = ChainOf(block);
        entry.tally += SmallBlockThreadCache::ClassCache::kAllocTally;
      }
    }
    cache->busy.store(0, std::memory_order_release);
    return block;
  }
  // The class size that serves size bytes (1 to kLargestSmallBlock).
  static constexpr std::uint32_t ClassSizeOf(std::uint32_t size) noexcept {
    return (size + kSmallBlockStep - 1) / kSmallBlockStep * kSmallBlockStep;
  }
  // Whether size is a class size: a multiple of the step, 1 to kLargestSmallBlock. One
  // comparison, since both are powers of two: exactly the bits below the largest block
  // are set in size - 1 or the multiples of the step below it.
  static constexpr bool IsClassSize(std::uint32_t size) noexcept {
    return ((size - 1) | (kLargestSmallBlock - kSmallBlockStep)) == kLargestSmallBlock - 1;
  }
  // Takes back a block with the class size Alloc reported, on any thread (any other size is
  // ignored). It rests in this thread's cache until a batch goes back to the shared lists.
  void Free(void* block, std::uint32_t size) noexcept {
    if (block == nullptr || !IsClassSize(size)) return;
    if (!TryFreeCached(block, size)) FreeSlow(block, size);
  }
  // The fast path of Free alone, for a block and class size already checked: true when the
  // block went into this thread's cache; false when that needs the slow path (then call Free).
  bool TryFreeCached(void* block, std::uint32_t classSize) noexcept {
    SmallBlockThreadCache* cache = FindFastCache();
    if (cache == nullptr) return false;
    cache->busy.store(1, std::memory_order_relaxed);
    std::atomic_signal_fence(std::memory_order_seq_cst);
    bool done = false;
    if (m_gate.load(std::memory_order_acquire) == 0) {
      SmallBlockThreadCache::ClassCache& entry = EntryOf(*cache, classSize);
      if (entry.Count() != kRefillBlockCount) {
        ChainOf(block) = entry.current;
        entry.current = block;
        ++entry.tally;
        done = true;
      }
    }
    cache->busy.store(0, std::memory_order_release);
    return done;
  }
  // Collects every thread's cached blocks into the shared lists, then gives every chunk back
  // when no block is in use. Other threads keep allocating meanwhile, through the shared lists.
  void Trim() noexcept;
  // Drops the pool's own reference (module unload): thread caches are collected and no longer
  // used, and the pool is released now when nothing is in use, otherwise as soon as the last
  // block in use comes back. Later calls do nothing.
  void DropOwnReference() noexcept;
  // Makes the next allocation or free through a thread cache, on any thread, take the slow
  // path, where DisarmTrafficWatch tells it; lets the module note the first small-block
  // traffic after an event without a test on every fast path.
  void ArmTrafficWatch() noexcept {
    if ((m_gate.load(std::memory_order_relaxed) & kGateTrafficWatch) == 0)
      m_gate.fetch_or(kGateTrafficWatch, std::memory_order_acq_rel);
  }
  // True, once, when the watch was armed; clears it.
  bool DisarmTrafficWatch() noexcept {
    if ((m_gate.load(std::memory_order_relaxed) & kGateTrafficWatch) == 0) return false;
    return (m_gate.fetch_and(~kGateTrafficWatch, std::memory_order_acq_rel) & kGateTrafficWatch) != 0;
  }

  // Bytes of small blocks now handed out (exact; see the contract above).
  std::uint32_t GetSmallBytes() noexcept;
  // Allocation requests within the pool's range since construction, refused ones included.
  std::uint32_t GetAllocationCount() noexcept;
  // Bytes of chunks now held.
  std::uint32_t GetChunkBytes() const noexcept;
  // Bytes of chunks held right after the last chunk was taken (0 before the first one).
  std::uint32_t GetChunkBytesAtLastChunk() const noexcept;

  // For tests: the user count, the pool's own reference (1 until DropOwnReference) plus every
  // block out of the shared lists, whether in use or resting in a thread's cache.
  std::int32_t GetUserCount() const noexcept;
  // For tests: how many times the pool handed its chunks back.
  std::uint32_t GetReleaseCount() const noexcept;
  // For tests, while no other thread uses the pool: the chunks now held.
  std::size_t CountChunks() const noexcept;
  // For tests, while no other thread uses the pool: the free blocks of one class in the
  // shared lists (thread caches not included).
  std::size_t CountFreeBlocks(std::uint32_t blockSize) const noexcept;
  // For tests: the blocks of one class resting in the calling thread's cache.
  std::size_t CountCachedBlocks(std::uint32_t blockSize) const noexcept;

 private:
  friend struct SmallBlockThreadExit;

  // The first word of a free block links shared-list entries; the second chains the blocks of
  // a cache or a batch. A batch's first block uses both.
  static void*& ChainOf(void* block) noexcept { return static_cast<void**>(block)[1]; }
  // The entry of a class by its size, with one address computation.
  static SmallBlockThreadCache::ClassCache& EntryOf(SmallBlockThreadCache& cache, std::uint32_t classSize) noexcept {
    return *reinterpret_cast<SmallBlockThreadCache::ClassCache*>(reinterpret_cast<char*>(cache.classes) +
                                                                 (2 * static_cast<std::size_t>(classSize) -
                                                                  sizeof(SmallBlockThreadCache::ClassCache)));
  }
  // Bit of m_gate (see there).
  static constexpr std::uint32_t kGateTrafficWatch = 4;
  // The calling thread's cache when it holds its entry in the table; null otherwise (then the
  // slow paths look in the thread-local bindings).
  SmallBlockThreadCache* FindFastCache() const noexcept {
    const std::uintptr_t thread = CurrentThreadKey();
    const std::size_t index = FastEntryIndexOf(thread);
    if (m_fastThreads[index].load(std::memory_order_relaxed) != thread) return nullptr;
    SmallBlockThreadCache* cache = m_fastCaches[index].load(std::memory_order_relaxed);
    // An entry names its thread only while its cache is set: this tells the compiler, which
    // then drops the test of the callers.
    if (cache == nullptr) __builtin_unreachable();
    return cache;
  }
  // Thread pointers lie at large, regular strides; a multiplicative hash spreads them.
  static std::size_t FastEntryIndexOf(std::uintptr_t thread) noexcept {
    return static_cast<std::size_t>((static_cast<std::uint64_t>(thread) * 0x9E3779B97F4A7C15ull) >>
                                    (64 - kFastCacheTableBits));
  }

  // Thread caches.
  void* AllocSlow(std::uint32_t classSize) noexcept;
  void FreeSlow(void* block, std::uint32_t size) noexcept;
  SmallBlockThreadCache* FindCache() noexcept;
  SmallBlockThreadCache* FindCacheIfBound() const noexcept;
  SmallBlockThreadCache* BindCache() noexcept;
  void* AllocCachedSlow(SmallBlockThreadCache& cache, std::uint32_t classIndex, std::uint32_t step) noexcept;
  void FreeCachedSlow(SmallBlockThreadCache& cache, std::uint32_t classIndex) noexcept;
  void CollectCaches() noexcept;
  // Closes every thread's cache until ReopenCaches, waiting for fast paths under way; the
  // caller holds m_cacheLock.
  void CloseCaches() noexcept;
  void ReopenCaches() noexcept;
  void ReturnCache(SmallBlockThreadCache& cache) noexcept;
  void CloseCache(SmallBlockThreadCache* cache) noexcept;

  // Shared lists, use counting and release.
  void* AllocShared(std::uint32_t classIndex, std::uint32_t step) noexcept;
  void FreeShared(void* block, std::uint32_t classIndex, std::uint32_t step) noexcept;
  // Counts count users in before any shared list is read; waits while a release runs.
  void EnterUse(std::uint32_t count) noexcept;
  // Counts count users out; releases the pool when nothing is in use any more.
  void LeaveUse(std::uint32_t count) noexcept;
  void ReleaseIfIdle() noexcept;
  void TryRelease(std::uint32_t idleCount) noexcept;
  void ReleaseChunks() noexcept;
  void PushLooseChain(std::uint32_t classIndex, void* first) noexcept;

  // Carving.
  void* Carve(std::uint32_t step, std::uint32_t& count) noexcept;
  void* TakeChunk(std::uint32_t wanted) noexcept;
  void PlaceRest(char* begin, char* end, bool tookSome) noexcept;
  void AddSpareRegion(char* begin, char* end) noexcept;

  // The threads whose caches the fast paths find, and those caches, by the same index; an
  // entry is written by its thread under m_cacheLock, the thread last when binding and first
  // when unbinding. Two arrays rather than one of pairs: one base address serves both loads.
  std::atomic<std::uintptr_t> m_fastThreads[std::size_t{1} << kFastCacheTableBits] = {};
  std::atomic<SmallBlockThreadCache*> m_fastCaches[std::size_t{1} << kFastCacheTableBits] = {};
  IChunkSource* m_source = nullptr;
  // Non-zero while the fast paths must not finish: bit 0 while the caches are collected or
  // read, bit 1 once the own reference is dropped (both keep the slow paths off the caches
  // too), bit 2 while the traffic watch is armed. Read on every fast path, written rarely.
  std::atomic<std::uint32_t> m_gate{0};

  // Per class: single free blocks (linked through their first word) and batches of exactly
  // kRefillBlockCount blocks (the batch's first block links batches through its first word;
  // the batch's blocks are chained through their second word).
  TaggedStack m_loose[kSizeClassCount];
  TaggedStack m_batches[kSizeClassCount];
  TaggedStack m_spareRegions;
  TaggedStack m_chunks;
  // The user count (see GetUserCount), plus one per shared-list step under way, with a
  // releasing flag added while the chunks are handed back.
  alignas(kPoolCacheLineBytes) std::atomic<std::uint32_t> m_users{1};
  // 1 until DropOwnReference; the user count at which nothing is in use.
  std::atomic<std::uint32_t> m_ownReferences{1};
  // Figures of blocks handled without a cache, and of caches already closed.
  alignas(kPoolCacheLineBytes) std::atomic<std::int64_t> m_sharedBytes{0};
  std::atomic<std::uint32_t> m_sharedAllocations{0};
  alignas(kPoolCacheLineBytes) std::atomic<std::uint32_t> m_chunkBytes{0};
  std::atomic<std::uint32_t> m_chunkBytesAtLastChunk{0};
  std::atomic<std::uint32_t> m_releases{0};
  // Held while the chunks are handed back; shared-list steps that meet a release wait on it.
  std::mutex m_releaseLock;
  // Guards the list of thread caches and serialises collecting them.
  mutable std::mutex m_cacheLock;
  SmallBlockThreadCache* m_caches = nullptr;
};

}  // namespace Orvic
