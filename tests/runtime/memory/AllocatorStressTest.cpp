// Eight threads allocating and freeing through the module allocator at once: blocks of random
// sizes on both sides of the pool's limit, each filled with a pattern of its own and checked
// before it goes back. The pool falls idle again and again meanwhile, so its chunks are handed
// back while other threads are allocating.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <thread>
#include <vector>

#include "TestServices.h"
#include "runtime/memory/ModuleMemory.h"
#include "runtime/services/SharedServiceLookup.h"
#include "runtime/memory/SmallBlockPool.h"

namespace {

constexpr int kThreads = 8;
constexpr int kOperationsPerThread = 200000;
constexpr std::size_t kLargestRequest = 2000;
// Blocks a thread holds at most; small enough that all threads are often empty-handed at once.
constexpr std::size_t kMostHeld = 4;

struct HeldBlock {
  unsigned char* bytes = nullptr;
  std::size_t size = 0;
  unsigned char pattern = 0;
};

struct ThreadResult {
  long corrupted = 0;
  long nullBlocks = 0;
  long misaligned = 0;
  long overlapping = 0;
};

bool IsIntact(const HeldBlock& block) {
  unsigned char expected[kLargestRequest];
  std::memset(expected, block.pattern, block.size);
  return std::memcmp(block.bytes, expected, block.size) == 0;
}

void RunThread(int index, ThreadResult& result) {
  std::mt19937 random(static_cast<std::mt19937::result_type>(index * 7919 + 1));
  std::uniform_int_distribution<std::size_t> sizes(1, kLargestRequest);
  std::vector<HeldBlock> held;
  auto release = [&](std::size_t at) {
    HeldBlock block = held[at];
    held[at] = held.back();
    held.pop_back();
    if (!IsIntact(block)) ++result.corrupted;
    Orvic::ModuleDelete(block.bytes);
  };
  for (int op = 0; op < kOperationsPerThread; ++op) {
    bool allocate = held.empty() || (held.size() < kMostHeld && (random() & 1) != 0);
    if (!allocate) {
      release(random() % held.size());
      continue;
    }
    HeldBlock block;
    block.size = sizes(random);
    // The thread's number sits in the pattern's high bits, so a block handed to two threads at
    // once shows as a mismatch; one handed twice to the same thread overlaps a held block.
    block.pattern = static_cast<unsigned char>((index << 5) | (op & 31));
    block.bytes = static_cast<unsigned char*>(Orvic::ModuleNew(block.size));
    if (block.bytes == nullptr) {
      ++result.nullBlocks;
      continue;
    }
    if (reinterpret_cast<std::uintptr_t>(block.bytes) % 16 != 0) ++result.misaligned;
    for (const HeldBlock& other : held) {
      if (block.bytes < other.bytes + other.size && other.bytes < block.bytes + block.size) ++result.overlapping;
    }
    std::memset(block.bytes, block.pattern, block.size);
    held.push_back(block);
  }
  while (!held.empty()) release(held.size() - 1);
}

TEST(ModuleAllocatorStressTest, EightThreadsKeepEveryBlockIntactAndThePoolIdleAfterwards) {
  OrvicTest::ScopedSharedServices services;
  ResetSharedServiceHostCache();
  Orvic::CSmallBlockPool& pool = Orvic::GetModulePool();
  const std::int32_t usersBefore = pool.GetUserCount();
  const std::uint32_t releasesBefore = pool.GetReleaseCount();
  const OrvicHost::HeapAllocatorStats statsBefore = services.Allocator().GetStats();

  std::vector<ThreadResult> results(kThreads);
  std::vector<std::thread> threads;
  for (int i = 0; i < kThreads; ++i) threads.emplace_back(RunThread, i, std::ref(results[i]));
  for (std::thread& thread : threads) thread.join();

  for (int i = 0; i < kThreads; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(results[i].corrupted, 0);
    EXPECT_EQ(results[i].nullBlocks, 0);
    EXPECT_EQ(results[i].misaligned, 0);
    EXPECT_EQ(results[i].overlapping, 0);
  }
  RecordProperty("pool_releases", static_cast<int>(pool.GetReleaseCount() - releasesBefore));
  EXPECT_EQ(pool.GetUserCount(), usersBefore);
  const OrvicHost::HeapAllocatorStats statsAfter = services.Allocator().GetStats();
  EXPECT_EQ(statsAfter.badFrees, statsBefore.badFrees);
  if (usersBefore == 1) {
    // Started idle: the pool was released many times on the way and holds nothing now.
    EXPECT_GT(pool.GetReleaseCount(), releasesBefore + 10);
    EXPECT_EQ(pool.CountChunks(), 0u);
    EXPECT_EQ(statsAfter.bytesOutstanding, statsBefore.bytesOutstanding);
  }
  ResetSharedServiceHostCache();
}

}  // namespace
