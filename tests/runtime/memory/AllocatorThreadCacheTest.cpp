// The pool's thread caches across threads: collecting the cache of a thread that is still
// alive, a thread that ends with cached blocks, blocks freed after the thread that allocated
// them ended, and a producer whose blocks a consumer frees.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <latch>
#include <thread>
#include <vector>

#include "RecordingChunkSource.h"
#include "runtime/memory/SmallBlockPool.h"

namespace {

using Orvic::CSmallBlockPool;
using Orvic::kChunkBytes;
using Orvic::kRefillBlockCount;
using OrvicTest::RecordingChunkSource;

// A multiple of 16 within the pool's limit, so it is a size class of its own: Alloc leaves the
// size unchanged and Free accepts it as it stands.
constexpr std::uint32_t kSize = 64;

// The test thread and its workers share one pool and one chunk source. Blocks in a thread's cache
// still count as users of the pool, so a chunk can go back only once the caches have been
// collected and no block is in use.
class PoolThreadCacheTest : public ::testing::Test {
 protected:
  // Alloc writes the rounded size back through its argument, so each round passes a fresh copy. A
  // failed allocation is reported but does not stop the loop, so the result can contain null.
  std::vector<void*> AllocMany(std::size_t count, std::uint32_t size) {
    std::vector<void*> blocks;
    for (std::size_t i = 0; i < count; ++i) {
      std::uint32_t asked = size;
      void* block = m_pool.Alloc(asked);
      EXPECT_NE(block, nullptr) << "block " << i;
      blocks.push_back(block);
    }
    return blocks;
  }
  // The size must be the class size, not the requested one, because Free ignores sizes that are no
  // class: blocks asked for with 100 bytes go back with 112.
  void FreeAll(const std::vector<void*>& blocks, std::uint32_t size) {
    for (void* block : blocks) m_pool.Free(block, size);
  }
  std::size_t HeldChunks() {
    std::lock_guard<std::mutex> guard(m_source.m_lock);
    return m_source.m_held.size();
  }

  // Declared before the pool, which is built on it; members are destroyed in reverse order, so the
  // source outlives the pool.
  RecordingChunkSource m_source;
  CSmallBlockPool m_pool{m_source};
};

TEST_F(PoolThreadCacheTest, TrimCollectsTheCacheOfAThreadThatIsStillAlive) {
  // The two latches hand control over and back: the worker sleeps on the second with a filled
  // cache while the test thread trims, so neither touches the pool during the other's step. The
  // plain variables are read only after join().
  std::latch cached(1);
  std::latch trimmed(1);
  std::size_t cachedBefore = 0;
  std::size_t cachedAfter = 0;
  bool servesAgain = false;
  std::thread worker([&] {
    FreeAll(AllocMany(50, kSize), kSize);
    cachedBefore = m_pool.CountCachedBlocks(kSize);
    cached.count_down();
    trimmed.wait();
    cachedAfter = m_pool.CountCachedBlocks(kSize);
    std::vector<void*> again = AllocMany(5, kSize);
    servesAgain = std::none_of(again.begin(), again.end(), [](void* block) { return block == nullptr; });
    FreeAll(again, kSize);
  });
  cached.wait();
  EXPECT_EQ(HeldChunks(), 1u);
  m_pool.Trim();
  EXPECT_EQ(HeldChunks(), 0u) << "the idle worker's cache kept the chunk";
  EXPECT_EQ(m_pool.GetUserCount(), 1);
  // Checked before the worker resumes, since its later allocations need a new chunk and its end
  // can release the pool again. These checks are non-fatal: returning early would destroy a
  // joinable std::thread, which terminates the program.
  EXPECT_EQ(m_pool.GetReleaseCount(), 1u);
  trimmed.count_down();
  worker.join();
  EXPECT_GT(cachedBefore, 0u);
  EXPECT_EQ(cachedAfter, 0u);
  EXPECT_TRUE(servesAgain);
  EXPECT_EQ(m_pool.GetSmallBytes(), 0u);
  EXPECT_EQ(m_source.m_mismatched, 0);
}

TEST_F(PoolThreadCacheTest, AThreadThatEndsGivesItsCachedBlocksBack) {
  struct Case {
    const char* name;
    bool blockHeldElsewhere;
  };
  for (const Case c : {Case{"pool idle afterwards", false}, Case{"a block still in use", true}}) {
    SCOPED_TRACE(c.name);
    std::vector<void*> held;
    if (c.blockHeldElsewhere) held = AllocMany(1, 16);
    std::thread([&] { FreeAll(AllocMany(50, kSize), kSize); }).join();
    // With a block held, the count is 21: the pool's own reference, the held 16-byte block, and
    // the 19 others of its refill, which stay in this thread's cache.
    EXPECT_EQ(m_pool.GetUserCount(), c.blockHeldElsewhere ? 1 + static_cast<int>(m_pool.CountCachedBlocks(16)) + 1 : 1);
    // Fifty requests take three refills of 20, so 60 blocks come back, including the 10 that were
    // never handed out.
    if (c.blockHeldElsewhere) {
      // The ended thread's blocks wait on the shared lists; the chunk stays for the block.
      EXPECT_EQ(m_pool.CountFreeBlocks(kSize), 60u);
      EXPECT_EQ(HeldChunks(), 1u);
    } else {
      EXPECT_EQ(HeldChunks(), 0u) << "the ending thread left the pool idle, so it was released";
    }
    FreeAll(held, 16);
    // The freed 16-byte block only went into this thread's cache, where it and its 19 neighbours
    // keep the chunk until a trim collects them.
    m_pool.Trim();
    EXPECT_EQ(HeldChunks(), 0u);
    EXPECT_EQ(m_pool.GetSmallBytes(), 0u);
  }
  EXPECT_EQ(m_source.m_mismatched, 0);
}

TEST_F(PoolThreadCacheTest, BlocksFreedAfterTheirThreadEndedAreNeitherLostNorHandedOutTwice) {
  std::vector<void*> handedOver;
  // Allocates 67 blocks through four refills of 20; the 13 left over return when the thread ends.
  std::thread([&] { handedOver = AllocMany(3 * kRefillBlockCount + 7, kSize); }).join();
  EXPECT_EQ(m_pool.GetSmallBytes(), handedOver.size() * kSize);
  const std::size_t chunksTaken = m_source.m_asked.size();
  FreeAll(handedOver, kSize);
  EXPECT_EQ(m_pool.GetSmallBytes(), 0u);

  // Every block comes back, each once, without a new chunk.
  std::vector<void*> again = AllocMany(handedOver.size(), kSize);
  std::sort(again.begin(), again.end());
  std::sort(handedOver.begin(), handedOver.end());
  // Both lists are sorted, so a block handed out twice would push another out and show as a
  // difference. The 13 blocks never handed out before must not appear either.
  EXPECT_EQ(again, handedOver);
  EXPECT_EQ(m_source.m_asked.size(), chunksTaken);
  FreeAll(again, kSize);
  m_pool.Trim();
  EXPECT_EQ(HeldChunks(), 0u);
  EXPECT_EQ(m_pool.GetUserCount(), 1);
}

// A single-producer, single-consumer ring of block pointers.
class BlockRing {
 public:
  // Called by the producer alone, which is why its own counter can be read relaxed. The counters
  // only grow and their difference is the fill level: tail 4100 and head 4 mean 4096 entries, so
  // the ring is full. The acquire load ensures that the consumer has finished reading a slot
  // before it is overwritten.
  bool Push(void* block, std::uint32_t size) {
    std::uint64_t tail = m_tail.load(std::memory_order_relaxed);
    if (tail - m_head.load(std::memory_order_acquire) == kCapacity) return false;
    m_entries[tail % kCapacity] = {block, size};
    // Publishes the entry and everything written before it, including the size stamped into the
    // block, to the consumer's acquire load.
    m_tail.store(tail + 1, std::memory_order_release);
    return true;
  }
  // Called by the consumer alone. On an empty ring it returns false and leaves both arguments
  // untouched.
  bool Pop(void*& block, std::uint32_t& size) {
    std::uint64_t head = m_head.load(std::memory_order_relaxed);
    if (head == m_tail.load(std::memory_order_acquire)) return false;
    block = m_entries[head % kCapacity].block;
    size = m_entries[head % kCapacity].size;
    // Must follow both reads, because from here on the producer may reuse the slot.
    m_head.store(head + 1, std::memory_order_release);
    return true;
  }

 private:
  // Also limits how much can be live: a full ring of 64-byte blocks holds 262,144 bytes. Being a
  // power of two, it keeps slot numbers continuous even if the counters wrap.
  static constexpr std::uint64_t kCapacity = 4096;
  struct Entry {
    void* block;
    std::uint32_t size;
  };
  Entry m_entries[kCapacity] = {};
  // Each counter is written by a different thread; the alignment keeps them off a shared 64-byte
  // cache line.
  alignas(64) std::atomic<std::uint64_t> m_head{0};
  alignas(64) std::atomic<std::uint64_t> m_tail{0};
};

// Threads that follow each other often run on the same thread pointer, by which the fast
// paths find a cache: each must get a cache of its own, never the one its predecessor handed
// back at its end (under ASan that would be a use after free).
TEST_F(PoolThreadCacheTest, ThreadsThatFollowEachOtherGetCachesOfTheirOwn) {
  constexpr int kThreads = 20;
  // Needs no lock, as each worker is joined before the next starts. The kept blocks also stop the
  // pool from going idle and being released between workers.
  std::vector<void*> kept;
  for (int i = 0; i < kThreads; ++i) {
    std::size_t cached = 0;
    std::thread worker([&] {
      std::vector<void*> blocks = AllocMany(30, kSize);
      kept.push_back(blocks.back());
      blocks.pop_back();
      FreeAll(blocks, kSize);
      cached = m_pool.CountCachedBlocks(kSize);
    });
    worker.join();
    EXPECT_GT(cached, 0u) << "thread " << i << ": its frees stay in a cache of its own";
  }
  EXPECT_EQ(m_pool.GetSmallBytes(), kThreads * kSize);
  EXPECT_EQ(m_pool.GetAllocationCount(), kThreads * 30u);
  // That is 21: this thread has allocated nothing itself, so a higher count would mean an ended
  // worker's cache was not handed back.
  EXPECT_EQ(m_pool.GetUserCount(), 1 + kThreads) << "only the kept blocks are out of the shared lists";
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(std::adjacent_find(kept.begin(), kept.end()), kept.end()) << "a block handed out twice";
  FreeAll(kept, kSize);
  m_pool.Trim();
  EXPECT_EQ(m_pool.GetSmallBytes(), 0u);
  EXPECT_EQ(HeldChunks(), 0u);
}

TEST_F(PoolThreadCacheTest, ProducerAndConsumerHoldAtMostTwiceThePeakLiveBytesPlusAChunkEach) {
  struct Case {
    const char* name;
    std::uint32_t sizes[8];
  };
  const Case cases[] = {{"one size", {64, 64, 64, 64, 64, 64, 64, 64}},
                        {"mixed sizes", {16, 48, 96, 160, 256, 400, 640, 1024}}};
  constexpr long kPairs = 10000000;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BlockRing ring;
    std::atomic<std::uint64_t> freedBytes{0};
    std::atomic<bool> corrupt{false};
    std::uint64_t peakLive = 0;
    std::uint32_t peakHeld = 0;
    long failed = 0;
    std::thread consumer([&] {
      void* block = nullptr;
      std::uint32_t size = 0;
      // Counts entries, not blocks: the producer also pushes a null entry for a failed allocation,
      // so the loop reaches kPairs and ends even then.
      for (long done = 0; done < kPairs;) {
        if (!ring.Pop(block, size)) {
          std::this_thread::yield();
          continue;
        }
        ++done;
        if (block == nullptr) continue;
        // The producer stamped the size into the block's first bytes; a different value means
        // something else wrote there while it was in the ring.
        if (*static_cast<std::uint32_t*>(block) != size) corrupt = true;
        m_pool.Free(block, size);
        freedBytes.fetch_add(size, std::memory_order_relaxed);
      }
    });
    std::uint64_t allocatedBytes = 0;
    for (long i = 0; i < kPairs; ++i) {
      std::uint32_t size = c.sizes[i % 8];
      void* block = m_pool.Alloc(size);
      if (block == nullptr) {
        ++failed;
        size = 0;
      } else {
        *static_cast<std::uint32_t*>(block) = size;
        allocatedBytes += size;
      }
      while (!ring.Push(block, size)) std::this_thread::yield();
      if (i % 256 == 0) {
        // Freed bytes are counted after the free, so this never reads low.
        peakLive = std::max(peakLive, allocatedBytes - freedBytes.load(std::memory_order_relaxed));
        peakHeld = std::max(peakHeld, m_pool.GetChunkBytes());
      }
    }
    consumer.join();
    EXPECT_EQ(failed, 0);
    EXPECT_FALSE(corrupt.load());
    RecordProperty(std::string(c.name) + " peak_live_bytes", static_cast<int>(peakLive));
    RecordProperty(std::string(c.name) + " peak_chunk_bytes", static_cast<int>(peakHeld));
    // Holds only if blocks freed by the consumer find their way back to the producer. Were they to
    // pile up in the consumer's cache, 10,000,000 blocks of 64 bytes would need 640,000,000 bytes
    // of chunks.
    EXPECT_LE(peakHeld, 2 * peakLive + 2 * kChunkBytes) << "peak live " << peakLive;
    EXPECT_EQ(m_pool.GetSmallBytes(), 0u);
    // Both cases use the same pool, so the modulo accepts a running total of 10,000,000 or
    // 20,000,000.
    EXPECT_EQ(m_pool.GetAllocationCount() % kPairs, 0u);
    m_pool.Trim();
    EXPECT_EQ(HeldChunks(), 0u) << "blocks were lost between the threads";
    EXPECT_EQ(m_pool.GetUserCount(), 1);
  }
  EXPECT_EQ(m_source.m_mismatched, 0);
}

}  // namespace
