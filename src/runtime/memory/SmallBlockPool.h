// The small-block pool of the module allocator: size classes of 16 to 1,024 bytes served from
// lock-free lists and carved out of 2 MB chunks that a chunk source (the process allocator of
// the shared service host, for the module's own pool) hands out.
//
// Sizes go in steps of 16 bytes, not 8: chunks are 16-byte aligned, so every block, and the
// caller's pointer behind the module allocator's 16-byte head, stays 16-byte aligned.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>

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
// Blocks carved for a size class in one refill.
inline constexpr std::uint32_t kRefillBlockCount = 20;
// Lists and hot counters sit on cache lines of their own, so threads using different classes
// do not slow each other down.
inline constexpr std::size_t kPoolCacheLineBytes = 64;

// Where a pool takes its chunks and gives them back.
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

// The pool. Allocation and release are lock-free while the pool holds chunks; a lock is taken
// only to hand every chunk back when the last block in use returns.
class CSmallBlockPool {
 public:
  explicit constexpr CSmallBlockPool(IChunkSource& source) noexcept : m_source(&source) {}
  CSmallBlockPool(const CSmallBlockPool&) = delete;
  CSmallBlockPool& operator=(const CSmallBlockPool&) = delete;

  // A block for size bytes (1 to kLargestSmallBlock, head included); size rises to its class
  // size. Null when size is out of range or no chunk can be had. Give it back through Free.
  void* Alloc(std::uint32_t& size) noexcept;
  // Takes back a block with the class size Alloc reported (any other size is ignored). When
  // it was the last block in use, every chunk goes back to the source.
  void Free(void* block, std::uint32_t size) noexcept;
  // Drops the pool's own reference (module unload): the pool is released now when nothing is
  // in use, otherwise when the last block in use comes back. Later calls do nothing.
  void DropOwnReference() noexcept;

  // Bytes of small blocks now handed out.
  std::uint32_t GetSmallBytes() const noexcept;
  // Bytes of chunks now held.
  std::uint32_t GetChunkBytes() const noexcept;
  // Bytes of chunks held right after the last chunk was taken (0 before the first one).
  std::uint32_t GetChunkBytesAtLastChunk() const noexcept;

  // For tests: the user count, 1 (the pool's own reference) plus the blocks in use.
  std::int32_t GetUserCount() const noexcept;
  // For tests: how many times the pool handed its chunks back.
  std::uint32_t GetReleaseCount() const noexcept;
  // For tests, while no other thread uses the pool: the chunks now held.
  std::size_t CountChunks() const noexcept;
  // For tests, while no other thread uses the pool: the free blocks listed in one class.
  std::size_t CountFreeBlocks(std::uint32_t blockSize) const noexcept;

 private:
  // Counts an allocation of step bytes in before any list is read; waits while a release runs.
  void EnterUse(std::uint32_t step) noexcept;
  // Counts a block of step bytes, or a failed allocation, out; releases the pool when nothing
  // is in use any more.
  void LeaveUse(std::uint32_t step) noexcept;
  void TryRelease(std::uint32_t idleCount) noexcept;
  void ReleaseChunks() noexcept;
  void* Refill(std::uint32_t classIndex, std::uint32_t step) noexcept;
  void* Carve(std::uint32_t step, std::uint32_t& count) noexcept;
  void* TakeChunk(std::uint32_t wanted) noexcept;
  void PlaceRest(char* begin, char* end, bool tookSome) noexcept;
  void AddSpareRegion(char* begin, char* end) noexcept;

  IChunkSource* m_source = nullptr;
  TaggedStack m_classes[kSizeClassCount];
  TaggedStack m_spareRegions;
  TaggedStack m_chunks;
  // Low half: the user count, 1 for the pool's own reference plus one per block in use and per
  // allocation under way, with a releasing flag added while the chunks are handed back. High
  // half: bytes of small blocks in use. One word, so an allocation or a free pays for a single
  // atomic addition.
  alignas(kPoolCacheLineBytes) std::atomic<std::uint64_t> m_useWord{1};
  // 1 until DropOwnReference; the user count at which nothing is in use.
  std::atomic<std::uint32_t> m_ownReferences{1};
  alignas(kPoolCacheLineBytes) std::atomic<std::uint32_t> m_chunkBytes{0};
  std::atomic<std::uint32_t> m_chunkBytesAtLastChunk{0};
  std::atomic<std::uint32_t> m_releases{0};
  // Held while the chunks are handed back; allocations that meet a release wait on it.
  std::mutex m_releaseLock;
};

}  // namespace Orvic
