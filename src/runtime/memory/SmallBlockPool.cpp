// Sections: tagged stack; use counting and release; allocation and carving; statistics.
//
// Safety of the release. Handing the chunks back when the last block returns would pull the
// memory from under a thread that is reading a free list at that moment. Every allocation
// therefore counts itself in the user count before it reads any list, and the release only
// starts by swapping the count from "nothing in use" to the same value plus a releasing flag.
// That swap fails while any allocation is under way; an allocation that starts during a
// release sees the flag, counts itself out again and waits on the release lock. The fast
// paths stay lock-free: the lock is taken only by the release and by allocations that meet
// one. Refills need no lock, since they run inside a counted allocation.
#include "runtime/memory/SmallBlockPool.h"

#include <type_traits>

// The double-width compare-and-swap of the lists needs cmpxchg16b.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC target("cx16")
#endif

namespace Orvic {

namespace {

constexpr std::uint32_t kReleasingFlag = 0x40000000;

// What one block of step bytes adds to the use word: one user and its bytes.
constexpr std::uint64_t UseOf(std::uint32_t step) { return (std::uint64_t{step} << 32) | 1; }
constexpr std::uint32_t UsersIn(std::uint64_t word) { return static_cast<std::uint32_t>(word); }
constexpr std::uint32_t BytesIn(std::uint64_t word) { return static_cast<std::uint32_t>(word >> 32); }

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

void*& LinkOf(void* entry) noexcept { return *static_cast<void**>(entry); }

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

bool IsClassSize(std::uint32_t size) noexcept {
  return size != 0 && size <= kLargestSmallBlock && size % kSmallBlockStep == 0;
}

}  // namespace

// The pool must outlive every static destructor: objects of other modules may give their
// blocks back during unload.
static_assert(std::is_trivially_destructible_v<CSmallBlockPool>);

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
// Use counting and release
// ---------------------------------------------------------------------------------------

void CSmallBlockPool::EnterUse(std::uint32_t step) noexcept {
  for (;;) {
    std::uint64_t before = m_useWord.fetch_add(UseOf(step), std::memory_order_acq_rel);
    if ((UsersIn(before) & kReleasingFlag) == 0) return;
    m_useWord.fetch_sub(UseOf(step), std::memory_order_acq_rel);
    std::lock_guard<std::mutex> waitForRelease(m_releaseLock);
  }
}

void CSmallBlockPool::LeaveUse(std::uint32_t step) noexcept {
  std::uint64_t after = m_useWord.fetch_sub(UseOf(step), std::memory_order_acq_rel) - UseOf(step);
  std::uint32_t idle = m_ownReferences.load(std::memory_order_acquire);
  if (UsersIn(after) == idle) TryRelease(idle);
}

void CSmallBlockPool::DropOwnReference() noexcept {
  if (m_ownReferences.exchange(0, std::memory_order_acq_rel) == 0) return;
  std::uint64_t after = m_useWord.fetch_sub(1, std::memory_order_acq_rel) - 1;
  if (UsersIn(after) == 0) TryRelease(0);
}

void CSmallBlockPool::TryRelease(std::uint32_t idleCount) noexcept {
  std::lock_guard<std::mutex> guard(m_releaseLock);
  std::uint64_t seen = m_useWord.load(std::memory_order_acquire);
  do {
    // An allocation that started since the count fell keeps the pool; its own return will
    // try again.
    if (UsersIn(seen) != idleCount) return;
  } while (!m_useWord.compare_exchange_weak(seen, seen | kReleasingFlag, std::memory_order_acq_rel,
                                            std::memory_order_acquire));
  ReleaseChunks();
  m_releases.fetch_add(1, std::memory_order_relaxed);
  m_useWord.fetch_sub(kReleasingFlag, std::memory_order_acq_rel);
}

void CSmallBlockPool::ReleaseChunks() noexcept {
  m_spareRegions.TakeAll();
  m_chunkBytes.store(0, std::memory_order_relaxed);
  for (TaggedStack& list : m_classes) list.TakeAll();
  void* chunk = m_chunks.TakeAll();
  while (chunk != nullptr) {
    auto* head = static_cast<ChunkHead*>(chunk);
    void* next = head->link;
    m_source->GiveChunk(chunk, static_cast<std::uint32_t>(head->size));
    chunk = next;
  }
}

// ---------------------------------------------------------------------------------------
// Allocation and carving
// ---------------------------------------------------------------------------------------

void* CSmallBlockPool::Alloc(std::uint32_t& size) noexcept {
  if (size == 0 || size > kLargestSmallBlock) return nullptr;
  std::uint32_t step = (size + kSmallBlockStep - 1) / kSmallBlockStep * kSmallBlockStep;
  std::uint32_t classIndex = ClassIndexOf(step);
  EnterUse(step);
  void* block = m_classes[classIndex].Pop();
  if (block == nullptr) block = Refill(classIndex, step);
  if (block == nullptr) {
    LeaveUse(step);
    return nullptr;
  }
  size = step;
  return block;
}

void CSmallBlockPool::Free(void* block, std::uint32_t size) noexcept {
  if (block == nullptr || !IsClassSize(size)) return;
  m_classes[ClassIndexOf(size)].Push(block);
  LeaveUse(size);
}

void* CSmallBlockPool::Refill(std::uint32_t classIndex, std::uint32_t step) noexcept {
  std::uint32_t count = kRefillBlockCount;
  char* run = static_cast<char*>(Carve(step, count));
  if (run == nullptr) return nullptr;
  if (count >= 2) {
    // Link blocks 2..count in address order and list them with a single swap.
    char* last = run + static_cast<std::size_t>(count - 1) * step;
    for (char* block = run + step; block < last; block += step) LinkOf(block) = block + step;
    m_classes[classIndex].PushChain(run + step, last);
  }
  return run;
}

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
  m_classes[ClassIndexOf(static_cast<std::uint32_t>(rest))].Push(begin);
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

std::uint32_t CSmallBlockPool::GetSmallBytes() const noexcept {
  return BytesIn(m_useWord.load(std::memory_order_relaxed));
}

std::uint32_t CSmallBlockPool::GetChunkBytes() const noexcept { return m_chunkBytes.load(std::memory_order_relaxed); }

std::uint32_t CSmallBlockPool::GetChunkBytesAtLastChunk() const noexcept {
  return m_chunkBytesAtLastChunk.load(std::memory_order_relaxed);
}

std::int32_t CSmallBlockPool::GetUserCount() const noexcept {
  return static_cast<std::int32_t>(UsersIn(m_useWord.load(std::memory_order_acquire)) & ~kReleasingFlag);
}

std::uint32_t CSmallBlockPool::GetReleaseCount() const noexcept { return m_releases.load(std::memory_order_relaxed); }

std::size_t CSmallBlockPool::CountChunks() const noexcept {
  std::size_t count = 0;
  for (void* chunk = m_chunks.PeekTop(); chunk != nullptr; chunk = static_cast<ChunkHead*>(chunk)->link) ++count;
  return count;
}

std::size_t CSmallBlockPool::CountFreeBlocks(std::uint32_t blockSize) const noexcept {
  if (!IsClassSize(blockSize)) return 0;
  std::size_t count = 0;
  for (void* block = m_classes[ClassIndexOf(blockSize)].PeekTop(); block != nullptr; block = LinkOf(block)) ++count;
  return count;
}

}  // namespace Orvic
