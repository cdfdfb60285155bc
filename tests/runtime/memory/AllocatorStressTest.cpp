// Eight threads allocating and freeing through the module allocator at once: blocks of random
// sizes on both sides of the pool's limit, each filled with a pattern of its own and checked
// before it goes back. Trims run meanwhile, so thread caches are collected while their threads
// work. Then threads that end with cached blocks, and blocks freed after their allocating
// thread ended.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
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
  // Chunks kept only by cached blocks go back to the host they came from first.
  Orvic::TrimModuleMemory();
  Orvic::ResetSharedServiceHostCache();
  Orvic::CSmallBlockPool& pool = Orvic::GetModulePool();
  const std::int32_t usersBefore = pool.GetUserCount();
  const std::uint32_t releasesBefore = pool.GetReleaseCount();
  const Orvic::Host::HeapAllocatorStats statsBefore = services.Allocator().GetStats();

  std::vector<ThreadResult> results(kThreads);
  std::vector<std::thread> threads;
  std::atomic<int> running{kThreads};
  for (int i = 0; i < kThreads; ++i) {
    threads.emplace_back([&, i] {
      RunThread(i, results[i]);
      running.fetch_sub(1);
    });
  }
  int trims = 0;
  while (running.load() != 0) {
    Orvic::TrimModuleMemory();
    ++trims;
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  for (std::thread& thread : threads) thread.join();
  RecordProperty("trims", trims);

  for (int i = 0; i < kThreads; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(results[i].corrupted, 0);
    EXPECT_EQ(results[i].nullBlocks, 0);
    EXPECT_EQ(results[i].misaligned, 0);
    EXPECT_EQ(results[i].overlapping, 0);
  }
  RecordProperty("pool_releases", static_cast<int>(pool.GetReleaseCount() - releasesBefore));
  Orvic::TrimModuleMemory();
  EXPECT_EQ(pool.GetUserCount(), usersBefore);
  const Orvic::Host::HeapAllocatorStats statsAfter = services.Allocator().GetStats();
  EXPECT_EQ(statsAfter.badFrees, statsBefore.badFrees);
  if (usersBefore == 1) {
    // Started idle: the ended threads handed their caches back, so the pool was released and
    // holds nothing now.
    EXPECT_GT(pool.GetReleaseCount(), releasesBefore);
    EXPECT_EQ(pool.CountChunks(), 0u);
    EXPECT_EQ(statsAfter.bytesOutstanding, statsBefore.bytesOutstanding);
  }
  Orvic::ResetSharedServiceHostCache();
}

// Each thread allocates a batch of blocks, frees a random part of them (so its cache holds
// blocks when it ends) and hands the rest over; the next round's threads free the handed-over
// blocks, whose allocating threads have ended, while allocating their own.
TEST(ModuleAllocatorStressTest, ThreadsThatEndWithCachedBlocksAndBlocksFreedAfterTheirThreadEnded) {
  OrvicTest::ScopedSharedServices services;
  Orvic::TrimModuleMemory();
  Orvic::ResetSharedServiceHostCache();
  Orvic::CSmallBlockPool& pool = Orvic::GetModulePool();
  const std::int32_t usersBefore = pool.GetUserCount();
  const std::uint32_t smallBytesBefore = Orvic::GetModuleMemoryFigures().smallBytes;
  const Orvic::Host::HeapAllocatorStats statsBefore = services.Allocator().GetStats();

  constexpr int kRounds = 20;
  constexpr int kBlocksPerThread = 300;
  // Filled by one round's threads, emptied by the next round's.
  std::vector<std::vector<HeldBlock>> handedOver(kThreads);
  std::vector<std::vector<HeldBlock>> handingOver(kThreads);
  std::vector<ThreadResult> results(kThreads);
  for (int round = 0; round < kRounds; ++round) {
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i) {
      threads.emplace_back([&, i, round] {
        std::mt19937 random(static_cast<std::mt19937::result_type>(round * 131 + i));
        std::uniform_int_distribution<std::size_t> sizes(1, 1008);
        // Free what an ended thread of the last round handed over.
        for (const HeldBlock& block : handedOver[(i + 1) % kThreads]) {
          if (!IsIntact(block)) ++results[i].corrupted;
          Orvic::ModuleDelete(block.bytes);
        }

        std::vector<HeldBlock> mine;
        for (int n = 0; n < kBlocksPerThread; ++n) {
          HeldBlock block;
          block.size = sizes(random);
          block.pattern = static_cast<unsigned char>((i << 5) | (n & 31));
          block.bytes = static_cast<unsigned char*>(Orvic::ModuleNew(block.size));
          if (block.bytes == nullptr) {
            ++results[i].nullBlocks;
            continue;
          }
          std::memset(block.bytes, block.pattern, block.size);
          mine.push_back(block);
        }
        std::shuffle(mine.begin(), mine.end(), random);
        std::size_t keep = mine.size() / 2;
        for (std::size_t n = keep; n < mine.size(); ++n) {
          if (!IsIntact(mine[n])) ++results[i].corrupted;
          Orvic::ModuleDelete(mine[n].bytes);
        }
        mine.resize(keep);
        handingOver[i] = std::move(mine);
      });
    }
    for (std::thread& thread : threads) thread.join();
    handedOver.swap(handingOver);
    for (std::vector<HeldBlock>& blocks : handingOver) blocks.clear();
  }
  for (std::vector<HeldBlock>& blocks : handedOver) {
    for (const HeldBlock& block : blocks) {
      if (!IsIntact(block)) ++results[0].corrupted;
      Orvic::ModuleDelete(block.bytes);
    }
  }
  for (int i = 0; i < kThreads; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(results[i].corrupted, 0);
    EXPECT_EQ(results[i].nullBlocks, 0);
  }
  EXPECT_EQ(Orvic::GetModuleMemoryFigures().smallBytes, smallBytesBefore);
  Orvic::TrimModuleMemory();
  EXPECT_EQ(pool.GetUserCount(), usersBefore) << "blocks were lost or handed out twice";
  const Orvic::Host::HeapAllocatorStats statsAfter = services.Allocator().GetStats();
  EXPECT_EQ(statsAfter.badFrees, statsBefore.badFrees);
  if (usersBefore == 1) {
    EXPECT_EQ(pool.CountChunks(), 0u);
    EXPECT_EQ(statsAfter.bytesOutstanding, statsBefore.bytesOutstanding);
  }
  Orvic::ResetSharedServiceHostCache();
}

}  // namespace
