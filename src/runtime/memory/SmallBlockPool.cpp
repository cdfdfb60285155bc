// Sections: tagged stack; thread caches; allocation and release; shared lists, use counting
// and release; carving; statistics.
//
// Safety of the release. Handing the chunks back would pull the memory from under a thread
// that is reading a shared list or a cache at that moment. Two rules keep that from happening.
// Every step that reads a shared list counts itself in the user count first, and the release
// only starts by swapping the count from "nothing out" to the same value plus a releasing flag;
// that swap fails while any step is under way, and a step that starts during a release waits on
// the release lock. Every block outside the shared lists, in use or resting in a cache, counts
// as a user too, so no chunk goes while a cache holds one of its blocks.
//
// Collecting caches. A cache belongs to its thread, which works on it with plain loads and
// stores, flagged busy. To take the blocks of every cache, Trim raises a gate, makes every
// thread of the process pass a full memory barrier (an asymmetric barrier: the fast path pays
// nothing for it), and waits until no cache is flagged busy. A thread that flagged itself busy
// before that barrier is seen busy; one that flags itself after it sees the gate and goes to the
// shared lists. The caches are then the collector's until it lowers the gate.
#include "runtime/memory/SmallBlockPool.h"

#include "platform/Kernel.h"


#include <new>
#include <thread>

// The double-width compare-and-swap of the lists needs cmpxchg16b.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC target("cx16")
#endif

namespace Orvic {

namespace {

constexpr std::uint32_t kReleasingFlag = 0x40000000;
constexpr std::uint32_t kGateCollecting = 1;
constexpr std::uint32_t kGateNoCaches = 2;
// The bits that keep the slow paths off the caches as well.
constexpr std::uint32_t kGateClosed = kGateCollecting | kGateNoCaches;

// A spare region: a stretch of a chunk not yet carved into blocks.
struct SpareRegion {
  void* link;
  char* end;
};
static_assert(sizeof(SpareRegion) <= kSmallBlockStep);

struct ChunkHead {
  void* link;
  std::uintptr_t size;
};
static_assert(sizeof(ChunkHead) == kChunkHeadBytes);

// The first word of a free block links shared-list entries; the second chains the blocks of a
// cache or a batch. A batch's first block uses both.
void*& LinkOf(void* entry) noexcept { return *static_cast<void**>(entry); }
static_assert(2 * sizeof(void*) <= kSmallBlockStep);

void* ReadLink(void* entry) noexcept {
  // Another thread may have popped the entry and be writing into it: the value read is then
  // stale, and the swap that follows fails because the counter moved on.
  return __atomic_load_n(static_cast<void**>(entry), __ATOMIC_RELAXED);
}

TaggedStack::Word LoadWord(const TaggedStack::Word& word) noexcept {
  // The halves are read one by one; a torn pair only makes the next swap fail and retry.
  TaggedStack::Word seen;
  seen.parts.counter = __atomic_load_n(&word.parts.counter, __ATOMIC_ACQUIRE);
  seen.parts.head = __atomic_load_n(&word.parts.head, __ATOMIC_ACQUIRE);
  return seen;
}

// Swaps when word still equals expected; otherwise expected receives the current value.
bool SwapWord(TaggedStack::Word& word, TaggedStack::Word& expected, void* head) noexcept {
  TaggedStack::Word desired;
  desired.parts.head = head;
  desired.parts.counter = expected.parts.counter + 1;
  TaggedStack::Word seen;
  seen.whole = __sync_val_compare_and_swap(&word.whole, expected.whole, desired.whole);
  if (seen.whole == expected.whole) return true;
  expected = seen;
  return false;
}

std::uint32_t ClassIndexOf(std::uint32_t blockSize) noexcept { return blockSize / kSmallBlockStep - 1; }


// The process-wide write-buffer flush; without it, threads get no cache.
bool ProcessBarrierReady() noexcept { return plat::IsProcessWriteBufferFlushAvailable(); }

// Set once the thread's caches were handed back at its end; later work goes to the shared lists.
thread_local bool t_cachesClosed = false;

}  // namespace

// The binding of each thread to its caches, for the slow paths and the hand-back at thread end.
constinit thread_local SmallBlockCacheSlot t_smallBlockCacheSlots[kThreadCacheSlots];

std::int64_t SmallBlockThreadCache::Bytes() const noexcept {
  std::int64_t bytes = 0;
  for (std::uint32_t classIndex = 0; classIndex < kSizeClassCount; ++classIndex) {
    const ClassCache& entry = classes[classIndex];
    // Per thread and class far fewer than 2^31 blocks are ever in use, so the difference
    // modulo 2^32 read as signed is exact.
    std::int64_t blocks = static_cast<std::int32_t>(entry.moved - entry.Count());
    bytes += blocks * (classIndex + 1) * kSmallBlockStep;
  }
  return bytes;
}

std::uint32_t SmallBlockThreadCache::Allocations() const noexcept {
  std::uint64_t count = 0;
  for (const ClassCache& entry : classes) count += entry.HandedOut();
  return static_cast<std::uint32_t>(count);
}

// Hands the thread's caches back when the thread ends.
struct SmallBlockThreadExit {
  bool m_armed = false;
  ~SmallBlockThreadExit() {
    t_cachesClosed = true;
    for (SmallBlockCacheSlot& slot : t_smallBlockCacheSlots) {
      CSmallBlockPool* pool = slot.pool.load(std::memory_order_relaxed);
      if (pool != nullptr) pool->CloseCache(slot.cache.load(std::memory_order_relaxed));
    }
  }
};

namespace {
thread_local SmallBlockThreadExit t_threadExit;
}  // namespace

// ---------------------------------------------------------------------------------------
// Tagged stack
// ---------------------------------------------------------------------------------------

void TaggedStack::Push(void* entry) noexcept { PushChain(entry, entry); }

void TaggedStack::PushChain(void* first, void* last) noexcept {
  Word expected = LoadWord(m_word);
  do {
    __atomic_store_n(static_cast<void**>(last), expected.parts.head, __ATOMIC_RELAXED);
  } while (!SwapWord(m_word, expected, first));
}

void* TaggedStack::Pop() noexcept {
  Word expected = LoadWord(m_word);
  while (expected.parts.head != nullptr) {
    void* top = expected.parts.head;
    if (SwapWord(m_word, expected, ReadLink(top))) return top;
  }
  return nullptr;
}

void* TaggedStack::TakeAll() noexcept {
  Word expected = LoadWord(m_word);
  while (!SwapWord(m_word, expected, nullptr)) {
  }
  return expected.parts.head;
}

void* TaggedStack::PeekTop() const noexcept { return LoadWord(m_word).parts.head; }

// ---------------------------------------------------------------------------------------
// Thread caches
// ---------------------------------------------------------------------------------------

CSmallBlockPool::~CSmallBlockPool() {
  std::lock_guard<std::mutex> guard(m_cacheLock);
  while (m_caches != nullptr) {
    SmallBlockThreadCache* cache = m_caches;
    m_caches = cache->next;
    cache->slot->pool.store(nullptr, std::memory_order_relaxed);
    cache->slot->cache.store(nullptr, std::memory_order_relaxed);
    delete cache;
  }
}

SmallBlockThreadCache* CSmallBlockPool::FindCache() noexcept {
  for (SmallBlockCacheSlot& slot : t_smallBlockCacheSlots) {
    if (slot.pool.load(std::memory_order_relaxed) == this) return slot.cache.load(std::memory_order_relaxed);
  }
  return BindCache();
}

SmallBlockThreadCache* CSmallBlockPool::FindCacheIfBound() const noexcept {
  for (SmallBlockCacheSlot& slot : t_smallBlockCacheSlots) {
    if (slot.pool.load(std::memory_order_relaxed) == this) return slot.cache.load(std::memory_order_relaxed);
  }
  return nullptr;
}

SmallBlockThreadCache* CSmallBlockPool::BindCache() noexcept {
  if (t_cachesClosed || (m_gate.load(std::memory_order_relaxed) & kGateNoCaches) != 0) return nullptr;
  if (!ProcessBarrierReady()) return nullptr;
  SmallBlockCacheSlot* slot = nullptr;
  for (SmallBlockCacheSlot& candidate : t_smallBlockCacheSlots) {
    if (candidate.pool.load(std::memory_order_relaxed) == nullptr) {
      slot = &candidate;
      break;
    }
  }
  if (slot == nullptr) return nullptr;
  auto* cache = new (std::nothrow) SmallBlockThreadCache();
  if (cache == nullptr) return nullptr;
  // The first use of the exit hook registers it for this thread.
  t_threadExit.m_armed = true;
  cache->slot = slot;
  {
    std::lock_guard<std::mutex> guard(m_cacheLock);
    cache->next = m_caches;
    m_caches = cache;
    const std::uintptr_t thread = CurrentThreadKey();
    const std::size_t index = FastEntryIndexOf(thread);
    if (m_fastThreads[index].load(std::memory_order_relaxed) == 0) {
      m_fastCaches[index].store(cache, std::memory_order_relaxed);
      m_fastThreads[index].store(thread, std::memory_order_relaxed);
      cache->fastIndex = static_cast<std::int32_t>(index);
    }
  }
  slot->cache.store(cache, std::memory_order_relaxed);
  slot->pool.store(this, std::memory_order_relaxed);
  return cache;
}

void CSmallBlockPool::CloseCaches() noexcept {
  m_gate.fetch_or(kGateCollecting, std::memory_order_seq_cst);
  plat::FlushProcessWriteBuffers();
  for (SmallBlockThreadCache* cache = m_caches; cache != nullptr; cache = cache->next) {
    while (cache->busy.load(std::memory_order_acquire) != 0) std::this_thread::yield();
  }
}

void CSmallBlockPool::ReopenCaches() noexcept { m_gate.fetch_and(~kGateCollecting, std::memory_order_release); }

void CSmallBlockPool::CollectCaches() noexcept {
  if (m_caches == nullptr) return;
  CloseCaches();
  for (SmallBlockThreadCache* cache = m_caches; cache != nullptr; cache = cache->next) ReturnCache(*cache);
  ReopenCaches();
}

void CSmallBlockPool::ReturnCache(SmallBlockThreadCache& cache) noexcept {
  std::uint32_t returned = 0;
  for (std::uint32_t classIndex = 0; classIndex < kSizeClassCount; ++classIndex) {
    SmallBlockThreadCache::ClassCache& entry = cache.classes[classIndex];
    if (entry.full != nullptr) {
      m_batches[classIndex].Push(entry.full);
      returned += kRefillBlockCount;
    }
    if (entry.current != nullptr) {
      if (entry.Count() == kRefillBlockCount) {
        m_batches[classIndex].Push(entry.current);
      } else {
        PushLooseChain(classIndex, entry.current);
      }
      returned += entry.Count();
    }
    entry.moved -= entry.Count();
    entry.current = nullptr;
    entry.full = nullptr;
    entry.SetCount(0);
  }
  // The caller decides on the release once every cache it handles is back.
  if (returned != 0) m_users.fetch_sub(returned, std::memory_order_acq_rel);
}

void CSmallBlockPool::CloseCache(SmallBlockThreadCache* cache) noexcept {
  {
    std::lock_guard<std::mutex> guard(m_cacheLock);
    ReturnCache(*cache);
    m_sharedBytes.fetch_add(cache->Bytes(), std::memory_order_relaxed);
    m_sharedAllocations.fetch_add(cache->Allocations(), std::memory_order_relaxed);
    SmallBlockThreadCache** link = &m_caches;
    while (*link != cache) link = &(*link)->next;
    *link = cache->next;
    if (cache->fastIndex >= 0) {
      m_fastThreads[cache->fastIndex].store(0, std::memory_order_relaxed);
      m_fastCaches[cache->fastIndex].store(nullptr, std::memory_order_relaxed);
    }
    cache->slot->pool.store(nullptr, std::memory_order_relaxed);
    cache->slot->cache.store(nullptr, std::memory_order_relaxed);
  }
  delete cache;
  ReleaseIfIdle();
}

void CSmallBlockPool::Trim() noexcept {
  {
    std::lock_guard<std::mutex> guard(m_cacheLock);
    CollectCaches();
  }
  ReleaseIfIdle();
}

void CSmallBlockPool::DropOwnReference() noexcept {
  if (m_ownReferences.exchange(0, std::memory_order_acq_rel) == 0) return;
  m_gate.fetch_or(kGateNoCaches, std::memory_order_seq_cst);
  {
    std::lock_guard<std::mutex> guard(m_cacheLock);
    CollectCaches();
  }
  m_users.fetch_sub(1, std::memory_order_acq_rel);
  ReleaseIfIdle();
}

// ---------------------------------------------------------------------------------------
// Allocation and release
// ---------------------------------------------------------------------------------------

// The fast paths are inline in the header; these take over when they cannot finish.

void* CSmallBlockPool::AllocSlow(std::uint32_t step) noexcept {
  const std::uint32_t classIndex = ClassIndexOf(step);
  if (SmallBlockThreadCache* cache = FindCache()) {
    cache->busy.store(1, std::memory_order_relaxed);
    std::atomic_signal_fence(std::memory_order_seq_cst);
    if ((m_gate.load(std::memory_order_acquire) & kGateClosed) == 0) {
      void* block = AllocCachedSlow(*cache, classIndex, step);
      // A block found was counted there.
      if (block == nullptr) m_sharedAllocations.fetch_add(1, std::memory_order_relaxed);
      cache->busy.store(0, std::memory_order_release);
      return block;
    }
    cache->busy.store(0, std::memory_order_release);
  }
  return AllocShared(classIndex, step);
}

void CSmallBlockPool::FreeSlow(void* block, std::uint32_t size) noexcept {
  const std::uint32_t classIndex = ClassIndexOf(size);
  if (SmallBlockThreadCache* cache = FindCache()) {
    cache->busy.store(1, std::memory_order_relaxed);
    std::atomic_signal_fence(std::memory_order_seq_cst);
    if ((m_gate.load(std::memory_order_acquire) & kGateClosed) == 0) {
      SmallBlockThreadCache::ClassCache& entry = cache->classes[classIndex];
      if (entry.Count() == kRefillBlockCount) FreeCachedSlow(*cache, classIndex);
      ChainOf(block) = entry.current;
      entry.current = block;
      ++entry.tally;
      cache->busy.store(0, std::memory_order_release);
      return;
    }
    cache->busy.store(0, std::memory_order_release);
  }
  FreeShared(block, classIndex, size);
}

void* CSmallBlockPool::AllocCachedSlow(SmallBlockThreadCache& cache, std::uint32_t classIndex,
                                       std::uint32_t step) noexcept {
  SmallBlockThreadCache::ClassCache& entry = cache.classes[classIndex];
  if (entry.current != nullptr) {
    // The fast path met the gate, which has opened again since.
  } else if (entry.full != nullptr) {
    entry.current = entry.full;
    entry.full = nullptr;
    entry.SetCount(kRefillBlockCount);
    entry.moved += kRefillBlockCount;
  } else {
    EnterUse(1);
    // A whole batch in one swap; single blocks (from frees that bypassed the caches) only when
    // no batch is left.
    void* chain = m_batches[classIndex].Pop();
    std::uint32_t count = 0;
    if (chain != nullptr) {
      count = kRefillBlockCount;
    } else {
      for (; count < kRefillBlockCount; ++count) {
        void* single = m_loose[classIndex].Pop();
        if (single == nullptr) break;
        ChainOf(single) = chain;
        chain = single;
      }
    }
    if (count == 0) {
      count = kRefillBlockCount;
      char* run = static_cast<char*>(Carve(step, count));
      if (run == nullptr) {
        LeaveUse(1);
        return nullptr;
      }
      // Chained in address order, so a new run is handed out front to back.
      char* last = run + static_cast<std::size_t>(count - 1) * step;
      for (char* block = run; block < last; block += step) ChainOf(block) = block + step;
      ChainOf(last) = nullptr;
      chain = run;
    }
    // The step's own count becomes the first block's.
    if (count > 1) m_users.fetch_add(count - 1, std::memory_order_acq_rel);
    entry.current = chain;
    entry.SetCount(count);
    entry.moved += count;
  }
  void* block = entry.current;
  entry.current = ChainOf(block);
  entry.tally += SmallBlockThreadCache::ClassCache::kAllocTally;
  return block;
}

void CSmallBlockPool::FreeCachedSlow(SmallBlockThreadCache& cache, std::uint32_t classIndex) noexcept {
  // The current chain is full: it becomes the full one, and a full one already there goes to
  // the shared lists, so a thread that frees steadily moves one batch per kRefillBlockCount.
  SmallBlockThreadCache::ClassCache& entry = cache.classes[classIndex];
  if (entry.full != nullptr) {
    m_batches[classIndex].Push(entry.full);
    LeaveUse(kRefillBlockCount);
  }
  entry.full = entry.current;
  entry.current = nullptr;
  entry.moved -= entry.Count();
  entry.SetCount(0);
}

// ---------------------------------------------------------------------------------------
// Shared lists, use counting and release
// ---------------------------------------------------------------------------------------

void* CSmallBlockPool::AllocShared(std::uint32_t classIndex, std::uint32_t step) noexcept {
  m_sharedAllocations.fetch_add(1, std::memory_order_relaxed);
  // The step's count becomes the block's when one is found.
  EnterUse(1);
  void* block = m_loose[classIndex].Pop();
  if (block == nullptr) {
    block = m_batches[classIndex].Pop();
    if (block != nullptr && ChainOf(block) != nullptr) PushLooseChain(classIndex, ChainOf(block));
  }
  if (block == nullptr) {
    std::uint32_t count = kRefillBlockCount;
    char* run = static_cast<char*>(Carve(step, count));
    if (run != nullptr && count >= 2) {
      // Blocks 2..count are listed in address order with a single swap.
      char* last = run + static_cast<std::size_t>(count - 1) * step;
      for (char* next = run + step; next < last; next += step) LinkOf(next) = next + step;
      m_loose[classIndex].PushChain(run + step, last);
    }
    block = run;
  }
  if (block == nullptr) {
    LeaveUse(1);
    return nullptr;
  }
  m_sharedBytes.fetch_add(step, std::memory_order_relaxed);
  return block;
}

void CSmallBlockPool::FreeShared(void* block, std::uint32_t classIndex, std::uint32_t step) noexcept {
  m_loose[classIndex].Push(block);
  m_sharedBytes.fetch_sub(step, std::memory_order_relaxed);
  LeaveUse(1);
}

void CSmallBlockPool::PushLooseChain(std::uint32_t classIndex, void* first) noexcept {
  void* last = first;
  for (;;) {
    void* next = ChainOf(last);
    LinkOf(last) = next;
    if (next == nullptr) break;
    last = next;
  }
  m_loose[classIndex].PushChain(first, last);
}

void CSmallBlockPool::EnterUse(std::uint32_t count) noexcept {
  for (;;) {
    std::uint32_t before = m_users.fetch_add(count, std::memory_order_acq_rel);
    if ((before & kReleasingFlag) == 0) return;
    m_users.fetch_sub(count, std::memory_order_acq_rel);
    std::lock_guard<std::mutex> waitForRelease(m_releaseLock);
  }
}

void CSmallBlockPool::LeaveUse(std::uint32_t count) noexcept {
  std::uint32_t after = m_users.fetch_sub(count, std::memory_order_acq_rel) - count;
  std::uint32_t idle = m_ownReferences.load(std::memory_order_acquire);
  if (after == idle) TryRelease(idle);
}

void CSmallBlockPool::ReleaseIfIdle() noexcept {
  std::uint32_t idle = m_ownReferences.load(std::memory_order_acquire);
  if (m_users.load(std::memory_order_acquire) == idle) TryRelease(idle);
}

void CSmallBlockPool::TryRelease(std::uint32_t idleCount) noexcept {
  std::lock_guard<std::mutex> guard(m_releaseLock);
  std::uint32_t seen = m_users.load(std::memory_order_acquire);
  do {
    // A step that started since the count fell keeps the pool; its own end will try again.
    if (seen != idleCount) return;
  } while (!m_users.compare_exchange_weak(seen, seen | kReleasingFlag, std::memory_order_acq_rel,
                                          std::memory_order_acquire));
  ReleaseChunks();
  m_releases.fetch_add(1, std::memory_order_relaxed);
  m_users.fetch_sub(kReleasingFlag, std::memory_order_acq_rel);
}

void CSmallBlockPool::ReleaseChunks() noexcept {
  // No block is out of the shared lists, so no cache holds one either.
  m_spareRegions.TakeAll();
  m_chunkBytes.store(0, std::memory_order_relaxed);
  for (TaggedStack& list : m_loose) list.TakeAll();
  for (TaggedStack& list : m_batches) list.TakeAll();
  void* chunk = m_chunks.TakeAll();
  while (chunk != nullptr) {
    auto* head = static_cast<ChunkHead*>(chunk);
    void* next = head->link;
    m_source->GiveChunk(chunk, static_cast<std::uint32_t>(head->size));
    chunk = next;
  }
}

// ---------------------------------------------------------------------------------------
// Carving
// ---------------------------------------------------------------------------------------

void* CSmallBlockPool::Carve(std::uint32_t step, std::uint32_t& count) noexcept {
  std::size_t wanted = static_cast<std::size_t>(count) * step;
  if (auto* region = static_cast<SpareRegion*>(m_spareRegions.Pop())) {
    char* begin = reinterpret_cast<char*>(region);
    char* end = region->end;
    std::size_t available = static_cast<std::size_t>(end - begin);
    std::size_t taken = 0;
    if (available >= wanted) {
      taken = wanted;
    } else if (available >= step) {
      count = static_cast<std::uint32_t>(available / step);
      taken = static_cast<std::size_t>(count) * step;
    }
    PlaceRest(begin + taken, end, taken != 0);
    if (taken != 0) return begin;
  }
  return TakeChunk(static_cast<std::uint32_t>(wanted));
}

void CSmallBlockPool::PlaceRest(char* begin, char* end, bool tookSome) noexcept {
  std::size_t rest = static_cast<std::size_t>(end - begin) / kSmallBlockStep * kSmallBlockStep;
  if (rest == 0) return;
  if (tookSome) {
    AddSpareRegion(begin, end);
    return;
  }
  // Too small for one block of the class that asked: it still serves a smaller class. A
  // region is never wider than the largest block here, since nothing was taken from it.
  m_loose[ClassIndexOf(static_cast<std::uint32_t>(rest))].Push(begin);
}

void CSmallBlockPool::AddSpareRegion(char* begin, char* end) noexcept {
  auto* region = reinterpret_cast<SpareRegion*>(begin);
  region->end = end;
  m_spareRegions.Push(region);
}

void* CSmallBlockPool::TakeChunk(std::uint32_t wanted) noexcept {
  std::uint32_t size = kChunkBytes;
  void* chunk = m_source->TakeChunk(size);
  if (chunk == nullptr) return nullptr;
  if (size < kChunkBytes) {
    // A source that hands out less than asked cannot be carved safely.
    m_source->GiveChunk(chunk, size);
    return nullptr;
  }
  std::uint32_t held = m_chunkBytes.fetch_add(size, std::memory_order_relaxed) + size;
  m_chunkBytesAtLastChunk.store(held, std::memory_order_relaxed);
  auto* head = static_cast<ChunkHead*>(chunk);
  head->size = size;
  m_chunks.Push(chunk);
  char* run = static_cast<char*>(chunk) + kChunkHeadBytes;
  char* areaEnd = static_cast<char*>(chunk) + size / kSmallBlockStep * kSmallBlockStep;
  if (run + wanted < areaEnd) AddSpareRegion(run + wanted, areaEnd);
  return run;
}

// ---------------------------------------------------------------------------------------
// Statistics
// ---------------------------------------------------------------------------------------

// The caches' figures are plain fields of their threads: read only while the caches are closed.
std::uint32_t CSmallBlockPool::GetSmallBytes() noexcept {
  std::lock_guard<std::mutex> guard(m_cacheLock);
  std::int64_t bytes = 0;
  if (m_caches != nullptr) {
    CloseCaches();
    for (const SmallBlockThreadCache* cache = m_caches; cache != nullptr; cache = cache->next)
      bytes += cache->Bytes();
    // Read before reopening: a thread that meets the closed caches counts its block here.
    bytes += m_sharedBytes.load(std::memory_order_relaxed);
    ReopenCaches();
  } else {
    bytes = m_sharedBytes.load(std::memory_order_relaxed);
  }
  return static_cast<std::uint32_t>(bytes);
}

std::uint32_t CSmallBlockPool::GetAllocationCount() noexcept {
  std::lock_guard<std::mutex> guard(m_cacheLock);
  std::uint32_t count = 0;
  if (m_caches != nullptr) {
    CloseCaches();
    for (const SmallBlockThreadCache* cache = m_caches; cache != nullptr; cache = cache->next)
      count += cache->Allocations();
    count += m_sharedAllocations.load(std::memory_order_relaxed);
    ReopenCaches();
  } else {
    count = m_sharedAllocations.load(std::memory_order_relaxed);
  }
  return count;
}

std::uint32_t CSmallBlockPool::GetChunkBytes() const noexcept { return m_chunkBytes.load(std::memory_order_relaxed); }

std::uint32_t CSmallBlockPool::GetChunkBytesAtLastChunk() const noexcept {
  return m_chunkBytesAtLastChunk.load(std::memory_order_relaxed);
}

std::int32_t CSmallBlockPool::GetUserCount() const noexcept {
  return static_cast<std::int32_t>(m_users.load(std::memory_order_acquire) & ~kReleasingFlag);
}

std::uint32_t CSmallBlockPool::GetReleaseCount() const noexcept { return m_releases.load(std::memory_order_relaxed); }

std::size_t CSmallBlockPool::CountChunks() const noexcept {
  std::size_t count = 0;
  for (void* chunk = m_chunks.PeekTop(); chunk != nullptr; chunk = static_cast<ChunkHead*>(chunk)->link) ++count;
  return count;
}

std::size_t CSmallBlockPool::CountFreeBlocks(std::uint32_t blockSize) const noexcept {
  if (!IsClassSize(blockSize)) return 0;
  const std::uint32_t classIndex = ClassIndexOf(blockSize);
  std::size_t count = 0;
  for (void* block = m_loose[classIndex].PeekTop(); block != nullptr; block = LinkOf(block)) ++count;
  for (void* batch = m_batches[classIndex].PeekTop(); batch != nullptr; batch = LinkOf(batch)) {
    for (void* block = batch; block != nullptr; block = ChainOf(block)) ++count;
  }
  return count;
}

std::size_t CSmallBlockPool::CountCachedBlocks(std::uint32_t blockSize) const noexcept {
  const SmallBlockThreadCache* cache = FindCacheIfBound();
  if (cache == nullptr || !IsClassSize(blockSize)) return 0;
  const SmallBlockThreadCache::ClassCache& entry = cache->classes[ClassIndexOf(blockSize)];
  return entry.Count() + (entry.full != nullptr ? kRefillBlockCount : 0);
}

}  // namespace Orvic
