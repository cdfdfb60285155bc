// The small-block pool on its own, over a recording chunk source, so each test starts from an
// empty pool whatever the rest of the module holds.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <set>
#include <utility>
#include <vector>

#include "RecordingChunkSource.h"
#include "runtime/memory/SmallBlockPool.h"

namespace {

using Orvic::CSmallBlockPool;
using Orvic::kChunkBytes;
using Orvic::kChunkHeadBytes;
using Orvic::kRefillBlockCount;

using OrvicTest::RecordingChunkSource;

class SmallBlockPoolTest : public ::testing::Test {
 protected:
  // Allocates count blocks of one size, each expected to succeed.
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
  void FreeAll(const std::vector<void*>& blocks, std::uint32_t size) {
    for (void* block : blocks) m_pool.Free(block, size);
  }
  char* FirstChunk() const { return static_cast<char*>(m_source.m_held.begin()->first); }

  RecordingChunkSource m_source;
  CSmallBlockPool m_pool{m_source};
};

TEST_F(SmallBlockPoolTest, RoundsRequestsUpToTheirSizeClass) {
  struct Case {
    std::uint32_t asked;
    std::uint32_t handedOut;
  };
  const Case cases[] = {{1, 16}, {16, 16}, {17, 32}, {1000, 1008}, {1009, 1024}, {1024, 1024}};
  for (const Case& c : cases) {
    std::uint32_t size = c.asked;
    void* block = m_pool.Alloc(size);
    ASSERT_NE(block, nullptr) << c.asked;
    EXPECT_EQ(size, c.handedOut) << c.asked;
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % 16, 0u) << c.asked;
    m_pool.Free(block, size);
  }
}

TEST_F(SmallBlockPoolTest, RefusesSizesOutsideThePool) {
  for (std::uint32_t asked : {0u, 1025u, 0xFFFFFFFFu}) {
    std::uint32_t size = asked;
    EXPECT_EQ(m_pool.Alloc(size), nullptr) << asked;
    EXPECT_EQ(size, asked);
  }
  EXPECT_TRUE(m_source.m_asked.empty());
  EXPECT_EQ(m_pool.GetUserCount(), 1);
}

TEST_F(SmallBlockPoolTest, FirstAllocationTakesOneChunkAndCarvesTwentyBlocks) {
  std::vector<void*> blocks = AllocMany(kRefillBlockCount, 64);
  ASSERT_EQ(m_source.m_asked, std::vector<std::uint32_t>{kChunkBytes});
  EXPECT_EQ(m_pool.GetChunkBytes(), kChunkBytes);
  EXPECT_EQ(m_pool.GetChunkBytesAtLastChunk(), kChunkBytes);
  EXPECT_EQ(m_pool.CountChunks(), 1u);
  // The run starts right after the chunk header and the blocks follow one another.
  char* run = FirstChunk() + kChunkHeadBytes;
  for (std::size_t i = 0; i < blocks.size(); ++i) EXPECT_EQ(blocks[i], run + i * 64) << i;
  EXPECT_EQ(m_pool.CountFreeBlocks(64), 0u);
  EXPECT_EQ(m_pool.CountCachedBlocks(64), 0u);
  EXPECT_EQ(m_pool.GetSmallBytes(), kRefillBlockCount * 64);
  EXPECT_EQ(m_pool.GetUserCount(), 1 + static_cast<std::int32_t>(kRefillBlockCount));

  // The next refill carves the spare region behind the first run into this thread's cache:
  // still one chunk, nothing on the shared lists.
  std::vector<void*> more = AllocMany(1, 64);
  EXPECT_EQ(more[0], run + kRefillBlockCount * 64);
  EXPECT_EQ(m_pool.CountCachedBlocks(64), kRefillBlockCount - 1);
  EXPECT_EQ(m_pool.CountFreeBlocks(64), 0u);
  EXPECT_EQ(m_pool.GetUserCount(), 1 + 2 * static_cast<std::int32_t>(kRefillBlockCount));
  EXPECT_EQ(m_source.m_asked.size(), 1u);
  FreeAll(blocks, 64);
  FreeAll(more, 64);
}

TEST_F(SmallBlockPoolTest, FreedBlockIsHandedOutAgain) {
  std::vector<void*> keep = AllocMany(2, 48);
  std::uint32_t size = 48;
  m_pool.Free(keep[1], size);
  EXPECT_EQ(m_pool.Alloc(size), keep[1]);
  FreeAll(keep, 48);
}

TEST_F(SmallBlockPoolTest, ShortSpareRegionYieldsAShorterRun) {
  // With 128-byte blocks, 819 refills of 20 leave 496 bytes of the chunk: room for 3 blocks
  // where 20 are wanted, and 112 bytes to spare.
  constexpr std::uint32_t kStep = 128;
  constexpr std::size_t kFullRuns = 819;
  std::vector<void*> blocks = AllocMany(kFullRuns * kRefillBlockCount, kStep);
  char* chunk = FirstChunk();
  char* tail = chunk + kChunkHeadBytes + kFullRuns * kRefillBlockCount * kStep;
  ASSERT_EQ(static_cast<std::size_t>(chunk + kChunkBytes - tail), 3 * kStep + 112);

  std::vector<void*> shortRun = AllocMany(3, kStep);
  EXPECT_EQ(shortRun, (std::vector<void*>{tail, tail + kStep, tail + 2 * kStep}));
  EXPECT_EQ(m_source.m_asked.size(), 1u);

  // The 112 bytes left cannot hold a 128-byte block: they become a free 112-byte block, and
  // the 128-byte class takes a fresh chunk.
  std::vector<void*> next = AllocMany(1, kStep);
  EXPECT_EQ(m_source.m_asked.size(), 2u);
  EXPECT_EQ(m_pool.CountChunks(), 2u);
  std::vector<void*> leftover = AllocMany(1, 112);
  EXPECT_EQ(leftover[0], tail + 3 * kStep);
  EXPECT_EQ(m_source.m_asked.size(), 2u);

  FreeAll(blocks, kStep);
  FreeAll(shortRun, kStep);
  FreeAll(next, kStep);
  FreeAll(leftover, 112);
}

TEST_F(SmallBlockPoolTest, TrimHandsEveryChunkBackOnceNoBlockIsInUse) {
  // Two chunks: the second is needed once the first cannot hold another run of 1,024 bytes.
  std::vector<void*> blocks = AllocMany(103 * kRefillBlockCount, 1024);
  ASSERT_EQ(m_pool.CountChunks(), 2u);
  std::set<std::pair<void*, std::uint32_t>> taken = m_source.m_held;

  FreeAll(std::vector<void*>(blocks.begin() + 1, blocks.end()), 1024);
  m_pool.Trim();
  EXPECT_TRUE(m_source.m_given.empty()) << "released while a block is still in use";
  EXPECT_EQ(m_pool.CountCachedBlocks(1024), 0u) << "the trim collects the cache all the same";
  m_pool.Free(blocks[0], 1024);
  EXPECT_TRUE(m_source.m_given.empty()) << "a free on the fast path never releases";
  m_pool.Trim();

  std::set<std::pair<void*, std::uint32_t>> given(m_source.m_given.begin(), m_source.m_given.end());
  EXPECT_EQ(given, taken);
  EXPECT_EQ(m_source.m_given.size(), 2u);
  for (auto& [chunk, size] : m_source.m_given) EXPECT_EQ(size, kChunkBytes);
  EXPECT_EQ(m_source.m_mismatched, 0);
  EXPECT_EQ(m_pool.CountChunks(), 0u);
  EXPECT_EQ(m_pool.GetChunkBytes(), 0u);
  EXPECT_EQ(m_pool.GetSmallBytes(), 0u);
  EXPECT_EQ(m_pool.GetUserCount(), 1);
  EXPECT_EQ(m_pool.GetReleaseCount(), 1u);
  EXPECT_EQ(m_pool.CountFreeBlocks(1024), 0u);
  EXPECT_EQ(m_pool.CountCachedBlocks(1024), 0u);

  std::vector<void*> again = AllocMany(1, 16);
  EXPECT_EQ(m_source.m_asked.size(), 3u);
  EXPECT_EQ(m_pool.CountChunks(), 1u);
  FreeAll(again, 16);
}

TEST_F(SmallBlockPoolTest, OneBlockTakenAndGivenBackAMillionTimesTakesOneChunk) {
  for (int i = 0; i < 1000000; ++i) {
    std::uint32_t size = 64;
    void* block = m_pool.Alloc(size);
    ASSERT_NE(block, nullptr) << i;
    m_pool.Free(block, size);
  }
  EXPECT_EQ(m_source.m_asked.size(), 1u);
  EXPECT_EQ(m_pool.GetReleaseCount(), 0u);
  EXPECT_EQ(m_pool.GetAllocationCount(), 1000000u);
  EXPECT_EQ(m_pool.GetSmallBytes(), 0u);
  m_pool.Trim();
  EXPECT_EQ(m_pool.CountChunks(), 0u);
  EXPECT_TRUE(m_source.m_held.empty());
}

TEST_F(SmallBlockPoolTest, CacheMovesWholeBatchesToTheSharedListsAndBack) {
  // Freeing three batches' worth: the cache keeps two (a full chain and a current one) and
  // moves the first to the shared lists as one batch.
  std::vector<void*> blocks = AllocMany(3 * kRefillBlockCount, 48);
  FreeAll(blocks, 48);
  EXPECT_EQ(m_pool.CountCachedBlocks(48), 2 * kRefillBlockCount);
  EXPECT_EQ(m_pool.CountFreeBlocks(48), kRefillBlockCount);
  EXPECT_EQ(m_pool.GetUserCount(), 1 + 2 * static_cast<std::int32_t>(kRefillBlockCount));

  // Allocating them again empties the cache first, then takes the batch back in one step:
  // every block comes back once and no new chunk is needed.
  std::vector<void*> again = AllocMany(3 * kRefillBlockCount, 48);
  EXPECT_EQ(std::set<void*>(again.begin(), again.end()), std::set<void*>(blocks.begin(), blocks.end()));
  EXPECT_EQ(m_pool.CountFreeBlocks(48), 0u);
  EXPECT_EQ(m_pool.CountCachedBlocks(48), 0u);
  EXPECT_EQ(m_source.m_asked.size(), 1u);
  FreeAll(again, 48);
}

TEST_F(SmallBlockPoolTest, RefusedChunkAnswersNullAndLeavesNothingCounted) {
  m_source.m_refuse = true;
  std::uint32_t size = 100;
  EXPECT_EQ(m_pool.Alloc(size), nullptr);
  EXPECT_EQ(m_pool.GetUserCount(), 1);
  EXPECT_EQ(m_pool.GetSmallBytes(), 0u);
  EXPECT_EQ(m_pool.GetChunkBytes(), 0u);

  m_source.m_refuse = false;
  std::vector<void*> blocks = AllocMany(1, 100);
  EXPECT_EQ(m_pool.GetSmallBytes(), 112u);
  FreeAll(blocks, 112);
}

TEST_F(SmallBlockPoolTest, ChunkIsGivenBackWithTheSizeTheSourceReported) {
  m_source.m_extraBytes = 4096;
  std::vector<void*> blocks = AllocMany(1, 32);
  EXPECT_EQ(m_pool.GetChunkBytes(), kChunkBytes + 4096);
  FreeAll(blocks, 32);
  m_pool.Trim();
  ASSERT_EQ(m_source.m_given.size(), 1u);
  EXPECT_EQ(m_source.m_given[0].second, kChunkBytes + 4096);
  EXPECT_EQ(m_source.m_mismatched, 0);
}

TEST_F(SmallBlockPoolTest, FreeIgnoresNullAndSizesThatAreNoClass) {
  std::vector<void*> blocks = AllocMany(1, 32);
  const std::int32_t users = m_pool.GetUserCount();
  for (std::uint32_t size : {0u, 8u, 33u, 1040u}) m_pool.Free(blocks[0], size);
  m_pool.Free(nullptr, 32);
  EXPECT_EQ(m_pool.GetUserCount(), users);
  EXPECT_EQ(m_pool.GetSmallBytes(), 32u);
  for (std::uint32_t size : {16u, 32u, 48u, 1024u}) EXPECT_EQ(m_pool.CountCachedBlocks(size), size == 32 ? 19u : 0u);
  FreeAll(blocks, 32);
  m_pool.Trim();
  EXPECT_EQ(m_pool.GetUserCount(), 1);
  EXPECT_EQ(m_pool.GetSmallBytes(), 0u);
}

TEST_F(SmallBlockPoolTest, DroppingTheOwnReferenceReleasesOnceNothingIsInUse) {
  std::vector<void*> blocks = AllocMany(2, 32);
  m_pool.DropOwnReference();
  EXPECT_EQ(m_pool.GetUserCount(), 2);
  m_pool.Free(blocks[0], 32);
  EXPECT_TRUE(m_source.m_given.empty());
  m_pool.Free(blocks[1], 32);
  EXPECT_EQ(m_source.m_given.size(), 1u);
  EXPECT_EQ(m_pool.GetUserCount(), 0);

  // A second drop changes nothing; the pool still serves and releases after each last block.
  m_pool.DropOwnReference();
  EXPECT_EQ(m_pool.GetUserCount(), 0);
  std::vector<void*> late = AllocMany(1, 32);
  FreeAll(late, 32);
  EXPECT_EQ(m_source.m_given.size(), 2u);
  EXPECT_TRUE(m_source.m_held.empty());
}

TEST_F(SmallBlockPoolTest, DroppingTheOwnReferenceOfAnIdlePoolReleasesAtOnce) {
  // The release hands back nothing here, but it must not hold on to a reference either.
  m_pool.DropOwnReference();
  EXPECT_EQ(m_pool.GetUserCount(), 0);
  EXPECT_EQ(m_pool.GetReleaseCount(), 1u);
}

}  // namespace
