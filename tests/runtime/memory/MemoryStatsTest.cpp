// Component 0x1000020: the module allocator's figures behind IMemoryStats.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "TestServices.h"
#include "orvic/IMemoryStats.h"
#include "runtime/component/ComponentCatalogue.h"
#include "runtime/component/ComponentRegistry.h"
#include "runtime/memory/MemoryStats.h"
#include "runtime/memory/ModuleMemory.h"
#include "runtime/memory/SmallBlockPool.h"

using namespace Orvic;

namespace {

// The singleton lives until the factory releases the process's singletons at exit; tests only
// ever release it unforced.
class MemoryStatsTest : public ::testing::Test {
 protected:
  void SetUp() override { OrvicTest::EnsureSharedServices(); }

  IMemoryStats* Stats() {
    IComponent* component = ComponentRegistry::CreateComponent(IMemoryStats::kComponentId, 0);
    return dynamic_cast<IMemoryStats*>(component);
  }
};

TEST_F(MemoryStatsTest, IsRegisteredInTheCatalogueWithItsSingletonCreator) {
  auto rows = Orvic::GetComponentCatalogue();
  auto row = std::find_if(rows.begin(), rows.end(),
                          [](const Orvic::CatalogueRow& r) { return r.componentId == IMemoryStats::kComponentId; });
  ASSERT_NE(row, rows.end());
  EXPECT_EQ(row->creator, &Orvic::CreateMemoryStats);
}

TEST_F(MemoryStatsTest, IsOneInstanceThatAnUnforcedReleaseLeavesAlone) {
  IMemoryStats* first = Stats();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetComponentId(), 0x1000020u);
  EXPECT_EQ(first->GetVersion(), 1);
  EXPECT_EQ(Stats(), first);
  EXPECT_EQ(Orvic::CreateMemoryStats(), static_cast<IComponent*>(first));

  first->Release(0);
  EXPECT_EQ(first->GetComponentId(), 0x1000020u);
  EXPECT_EQ(Stats(), first);
}

TEST_F(MemoryStatsTest, ReportsTheAllocatorFiguresInOrder) {
  IMemoryStats* stats = Stats();
  ASSERT_NE(stats, nullptr);
  std::uint32_t count = stats->GetAllocationCount();
  std::uint32_t small = stats->GetSmallAllocationCount();
  std::uint32_t smallBytes = stats->GetSmallBytes();

  void* block = Orvic::ModuleNew(200);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(stats->GetAllocationCount(), count + 1);
  EXPECT_EQ(stats->GetSmallAllocationCount(), small + 1);
  EXPECT_EQ(stats->GetSmallBytes(), smallBytes + 224);

  void* large = Orvic::ModuleNew(2000);
  ASSERT_NE(large, nullptr);
  EXPECT_EQ(stats->GetAllocationCount(), count + 2);
  EXPECT_EQ(stats->GetSmallAllocationCount(), small + 1);

  // Every figure is the module's own snapshot, read in the interface's order.
  Orvic::ModuleMemoryFigures figures = Orvic::GetModuleMemoryFigures();
  EXPECT_EQ(stats->GetSharedBytes(), figures.sharedBytes);
  EXPECT_EQ(stats->GetChunkBytes(), figures.chunkBytes);
  EXPECT_EQ(stats->GetSmallBytes(), figures.smallBytes);
  EXPECT_EQ(stats->GetAllocationCount(), figures.allocationCount);
  EXPECT_EQ(stats->GetSmallAllocationCount(), figures.smallAllocationCount);
  Orvic::ModuleDelete(large);
  Orvic::ModuleDelete(block);
  EXPECT_EQ(stats->GetSmallBytes(), smallBytes);
}

TEST_F(MemoryStatsTest, ChunkBytesShowTheFirstChunk) {
  // In a fresh process the singleton is among the first small blocks: the first refill takes
  // the first chunk. Under the address sanitizer small blocks come from its heap: no chunk.
  if (!Orvic::kSmallBlocksFromSanitizerHeap && Orvic::GetModulePool().GetChunkBytesAtLastChunk() != 0) {
    GTEST_SKIP() << "earlier tests took chunks already; run this test in its own process";
  }
  IMemoryStats* stats = Stats();
  ASSERT_NE(stats, nullptr);
  EXPECT_EQ(stats->GetChunkBytes(), Orvic::kSmallBlocksFromSanitizerHeap ? 0u : Orvic::kChunkBytes);
}

}  // namespace
