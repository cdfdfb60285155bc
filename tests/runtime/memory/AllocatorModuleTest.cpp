// The module allocator as components and property sets use it: size-headed blocks, the pool
// for small ones, the shared service host's process allocator for large ones and for chunks.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "TestServices.h"
#include "runtime/memory/CPropertySet.h"
#include "runtime/component/ComponentBase.h"
#include "runtime/component/ComponentRegistry.h"
#include "runtime/memory/ModuleMemory.h"
#include "runtime/services/SharedServiceLookup.h"
#include "runtime/memory/SmallBlockPool.h"

#if ORVIC_ADDRESS_SANITIZER
#include <sanitizer/asan_interface.h>
#endif

using namespace Orvic;

namespace {

using Orvic::GetModuleMemoryFigures;
using Orvic::kBlockHeadBytes;
using Orvic::kChunkBytes;
using Orvic::ModuleDelete;
using Orvic::ModuleNew;

std::uint32_t HeadOf(const void* block) {
  std::uint32_t size = 0;
  std::memcpy(&size, static_cast<const char*>(block) - kBlockHeadBytes, sizeof size);
  return size;
}

// The size a request is handed out with: head included, rounded to 16 bytes (by the pool's
// size classes, or by the stand-in allocator for large blocks).
std::uint32_t HandedOutSize(std::size_t size) {
  std::size_t request = (size == 0 ? 1 : size) + kBlockHeadBytes;
  return static_cast<std::uint32_t>((request + 15) / 16 * 16);
}

// Whether the address sanitizer sees the byte at address as not to be touched (a build without
// it sees nothing).
bool SanitizerSeesFreed(const void* address) {
#if ORVIC_ADDRESS_SANITIZER
  return __asan_address_is_poisoned(address) != 0;
#else
  (void)address;
  return false;
#endif
}

// Tests of the pool's chunks, for builds whose small blocks come from the pool.
#define REQUIRE_SMALL_BLOCKS_FROM_THE_POOL()                                                   \
  if (Orvic::kSmallBlocksFromSanitizerHeap)                                                    \
  GTEST_SKIP() << "small blocks come from the address sanitizer's heap in this build: the pool " \
                  "takes no chunk"

// Blocks resting in thread caches keep the pool from being idle; the trim collects them.
bool ModulePoolIsIdle() {
  Orvic::TrimModuleMemory();
  return Orvic::GetModulePool().GetUserCount() == 1;
}

// Tests that count chunks need a pool with no block in use, which a fresh process has (ctest
// runs each test on its own); a test program run whole may reach them with blocks held by
// earlier tests' singletons.
#define REQUIRE_IDLE_MODULE_POOL()                                                          \
  if (!ModulePoolIsIdle())                                                                  \
  GTEST_SKIP() << "module blocks are held by earlier tests; run this test in its own process"

// Each test gets a host of its own with a counting allocator; the module's kept host is
// forgotten on both sides so the module finds the host published at that moment. Chunks that
// only cached blocks keep go back to the host they came from before it changes.
class ModuleAllocatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Orvic::TrimModuleMemory();
    ResetSharedServiceHostCache();
  }
  void TearDown() override {
    Orvic::TrimModuleMemory();
    ResetSharedServiceHostCache();
  }

  Orvic::Host::HeapAllocatorStats Stats() { return m_services.Allocator().GetStats(); }
  // Bytes the process allocator has out beside the pool's chunks.
  std::uint64_t OutstandingBesideChunks() {
    return Stats().bytesOutstanding - Orvic::GetModulePool().GetChunkBytes();
  }

  OrvicTest::ScopedSharedServices m_services;
};

TEST_F(ModuleAllocatorTest, BlocksAreAlignedAndHeadedWithTheSizeHandedOut) {
  const std::size_t sizes[] = {0, 1, 15, 16, 17, 500, 1000, 1008, 1009, 5000, 100000};
  for (std::size_t size : sizes) {
    void* block = ModuleNew(size);
    ASSERT_NE(block, nullptr) << size;
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % 16, 0u) << size;
    EXPECT_EQ(HeadOf(block), HandedOutSize(size)) << size;
    std::memset(block, 0xA5, size == 0 ? 1 : size);
    ModuleDelete(block);
  }
}

TEST_F(ModuleAllocatorTest, PoolServesUpTo1024BytesWithTheHeadAndTheProcessAllocatorAbove) {
  Orvic::Host::HeapAllocatorStats before = Stats();
  void* small = ModuleNew(1024 - kBlockHeadBytes);
  ASSERT_NE(small, nullptr);
  Orvic::Host::HeapAllocatorStats afterSmall = Stats();
  // The small block may have needed a chunk, never a block of its own.
  EXPECT_EQ(afterSmall.bytesHandedOut - before.bytesHandedOut,
            (afterSmall.allocCalls - before.allocCalls) * kChunkBytes);

  void* large = ModuleNew(1024 - kBlockHeadBytes + 1);
  ASSERT_NE(large, nullptr);
  Orvic::Host::HeapAllocatorStats afterLarge = Stats();
  EXPECT_EQ(afterLarge.allocCalls, afterSmall.allocCalls + 1);
  EXPECT_EQ(afterLarge.bytesHandedOut - afterSmall.bytesHandedOut, 1040u);
  EXPECT_EQ(HeadOf(large), 1040u);

  ModuleDelete(large);
  Orvic::Host::HeapAllocatorStats afterFree = Stats();
  EXPECT_EQ(afterFree.freeCalls, afterLarge.freeCalls + 1);
  EXPECT_EQ(afterFree.bytesOutstanding, afterSmall.bytesOutstanding);
  EXPECT_EQ(afterFree.badFrees, 0u);
  ModuleDelete(small);
}

TEST_F(ModuleAllocatorTest, RequestsWhoseHeadWouldOverflowTheSizeAnswerNull) {
  Orvic::Host::HeapAllocatorStats before = Stats();
  EXPECT_EQ(ModuleNew(Orvic::kLargestModuleRequest + 1), nullptr);
  EXPECT_EQ(ModuleNew(0xFFFFFFFFu), nullptr);
  EXPECT_EQ(ModuleNew(SIZE_MAX), nullptr);
  EXPECT_EQ(Stats().allocCalls, before.allocCalls) << "an oversized request must not reach the allocator";
  // The largest request that fits is passed on whole; the stand-in cannot round it and refuses.
  EXPECT_EQ(ModuleNew(Orvic::kLargestModuleRequest), nullptr);
  EXPECT_EQ(Stats().allocCalls, before.allocCalls + 1);
}

TEST_F(ModuleAllocatorTest, DeletingNullDoesNothing) {
  Orvic::ModuleMemoryFigures before = GetModuleMemoryFigures();
  Orvic::Host::HeapAllocatorStats stats = Stats();
  ModuleDelete(nullptr);
  EXPECT_EQ(Stats().freeCalls, stats.freeCalls);
  EXPECT_EQ(GetModuleMemoryFigures().smallBytes, before.smallBytes);
}

// A block given back with the size it was asked for goes where ModuleDelete would put it: a
// small one into its class (the next request of that class gets it again), a large one back to
// the process allocator with the size handed out, and the figures return to where they were.
// Under the address sanitizer every block given back, small or large, is freed in its heap:
// the sanitizer sees it freed and does not hand it out again at once.
TEST_F(ModuleAllocatorTest, ASizedDeleteGivesTheBlockBackToItsClass) {
  const std::size_t sizes[] = {0, 1, 15, 16, 17, 48, 49, 500, 1000, 1008, 1009, 5000, 100000};
  for (std::size_t size : sizes) {
    const Orvic::ModuleMemoryFigures before = GetModuleMemoryFigures();
    const std::uint64_t outstanding = OutstandingBesideChunks();
    void* block = ModuleNew(size);
    ASSERT_NE(block, nullptr) << size;
    Orvic::ModuleDeleteSized(block, size);
    EXPECT_EQ(GetModuleMemoryFigures().smallBytes, before.smallBytes) << size;
    EXPECT_EQ(OutstandingBesideChunks(), outstanding) << size;
    EXPECT_EQ(Stats().badFrees, 0u) << size;
    void* again = ModuleNew(size);
    if (Orvic::kSmallBlocksFromSanitizerHeap) {
      EXPECT_TRUE(SanitizerSeesFreed(block)) << size;
      EXPECT_NE(again, block) << size << ": a freed block was handed out again at once";
    } else if (HandedOutSize(size) <= 1024) {
      EXPECT_EQ(again, block) << size << ": the block went to another class";
    }
    ModuleDelete(again);
  }
  Orvic::ModuleDeleteSized(nullptr, 16);
  Orvic::ModuleDeleteSized(nullptr, 0);
}

// The containers give their memory back through the sized path with the counts they asked for:
// strings and vectors grown through many capacities, and nodes of maps, leave no byte behind.
TEST_F(ModuleAllocatorTest, ContainersGiveBackEveryBlockTheyTook) {
  const std::uint32_t before = GetModuleMemoryFigures().smallBytes;
  const std::uint64_t outstanding = OutstandingBesideChunks();
  {
    std::basic_string<wchar_t, std::char_traits<wchar_t>, Orvic::ModuleStdAllocator<wchar_t>> text;
    std::vector<int, Orvic::ModuleStdAllocator<int>> numbers;
    std::vector<std::vector<char, Orvic::ModuleStdAllocator<char>>,
                Orvic::ModuleStdAllocator<std::vector<char, Orvic::ModuleStdAllocator<char>>>>
        rows;
    for (int i = 0; i < 3000; ++i) {
      text.push_back(static_cast<wchar_t>(L'a' + i % 26));
      numbers.push_back(i);
      rows.emplace_back(static_cast<std::size_t>(i % 40), 'x');
      if (i % 97 == 0) text.shrink_to_fit();
    }
    EXPECT_GT(GetModuleMemoryFigures().smallBytes, before);
  }
  EXPECT_EQ(GetModuleMemoryFigures().smallBytes, before);
  EXPECT_EQ(OutstandingBesideChunks(), outstanding);
  EXPECT_EQ(Stats().badFrees, 0u);
}

TEST_F(ModuleAllocatorTest, FirstSmallBlockTakesAChunkAndTheTrimAfterTheLastOneGivesItBack) {
  REQUIRE_SMALL_BLOCKS_FROM_THE_POOL();
  REQUIRE_IDLE_MODULE_POOL();
  Orvic::Host::HeapAllocatorStats before = Stats();
  void* block = ModuleNew(40);
  ASSERT_NE(block, nullptr);
  Orvic::Host::HeapAllocatorStats taken = Stats();
  EXPECT_EQ(taken.allocCalls, before.allocCalls + 1);
  EXPECT_EQ(taken.bytesHandedOut - before.bytesHandedOut, kChunkBytes);
  EXPECT_EQ(GetModuleMemoryFigures().chunkBytes, kChunkBytes);
  EXPECT_EQ(Orvic::GetModulePool().CountChunks(), 1u);

  ModuleDelete(block);
  EXPECT_EQ(Stats().freeCalls, taken.freeCalls) << "the block rests in this thread's cache";
  Orvic::TrimModuleMemory();
  Orvic::Host::HeapAllocatorStats given = Stats();
  EXPECT_EQ(given.freeCalls, taken.freeCalls + 1);
  EXPECT_EQ(given.bytesOutstanding, before.bytesOutstanding);
  EXPECT_EQ(given.badFrees, 0u);
  EXPECT_EQ(Orvic::GetModulePool().CountChunks(), 0u);

  void* next = ModuleNew(40);
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(Stats().allocCalls, given.allocCalls + 1) << "a fresh chunk after the release";
  ModuleDelete(next);
}

TEST_F(ModuleAllocatorTest, FiguresCountAllocationsAndSmallOnes) {
  Orvic::ModuleMemoryFigures start = GetModuleMemoryFigures();
  void* small = ModuleNew(100);
  Orvic::ModuleMemoryFigures afterSmall = GetModuleMemoryFigures();
  Orvic::Host::HeapAllocatorStats statsAfterSmall = Stats();
  EXPECT_EQ(afterSmall.allocationCount, start.allocationCount + 1);
  EXPECT_EQ(afterSmall.smallAllocationCount, start.smallAllocationCount + 1);
  EXPECT_EQ(afterSmall.smallBytes, start.smallBytes + HandedOutSize(100));

  void* large = ModuleNew(3000);
  Orvic::ModuleMemoryFigures afterLarge = GetModuleMemoryFigures();
  EXPECT_EQ(afterLarge.allocationCount, afterSmall.allocationCount + 1);
  EXPECT_EQ(afterLarge.smallAllocationCount, afterSmall.smallAllocationCount);
  EXPECT_EQ(afterLarge.smallBytes, afterSmall.smallBytes);
  EXPECT_EQ(afterLarge.sharedBytes, afterSmall.sharedBytes) << "taken at small-block traffic only";

  // The next small block shows the large one in the shared figure, which follows what the
  // process allocator has handed out.
  void* second = ModuleNew(100);
  Orvic::ModuleMemoryFigures afterSecond = GetModuleMemoryFigures();
  EXPECT_EQ(afterSecond.smallAllocationCount, afterLarge.smallAllocationCount + 1);
  EXPECT_EQ(afterSecond.allocationCount - afterSecond.smallAllocationCount,
            afterLarge.allocationCount - afterLarge.smallAllocationCount);
  EXPECT_EQ(afterSecond.sharedBytes - afterSmall.sharedBytes,
            Stats().bytesOutstanding - statsAfterSmall.bytesOutstanding);
  EXPECT_GE(afterSecond.sharedBytes - afterSmall.sharedBytes, HandedOutSize(3000));
  ModuleDelete(second);
  ModuleDelete(large);
  ModuleDelete(small);
  EXPECT_EQ(GetModuleMemoryFigures().smallBytes, start.smallBytes);
}

// The shared figure moves at small-block traffic of either kind, also when the small block
// goes straight back into this thread's cache.
TEST_F(ModuleAllocatorTest, ASmallFreeShowsALargeFreeInTheSharedFigure) {
  void* small = ModuleNew(100);
  void* large = ModuleNew(3000);
  void* warm = ModuleNew(100);
  ModuleDelete(warm);
  Orvic::ModuleMemoryFigures withLarge = GetModuleMemoryFigures();
  ModuleDelete(large);
  EXPECT_EQ(GetModuleMemoryFigures().sharedBytes, withLarge.sharedBytes) << "taken at small-block traffic only";
  ModuleDelete(small);
  EXPECT_EQ(withLarge.sharedBytes - GetModuleMemoryFigures().sharedBytes, HandedOutSize(3000));
}

TEST_F(ModuleAllocatorTest, WithoutHostOrAllocatorEveryAllocationAnswersNull) {
  REQUIRE_IDLE_MODULE_POOL();
  struct Case {
    const char* name;
    bool publishHost;
    bool withAllocator;
  };
  const Case cases[] = {{"no host", false, true}, {"host without allocator", true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetSharedServiceHostCache();
    if (!c.publishHost) m_services.Host().Unpublish();
    if (!c.withAllocator) m_services.Host().SetAllocator(nullptr);
    EXPECT_EQ(ModuleNew(16), nullptr);
    EXPECT_EQ(ModuleNew(2000), nullptr);
    EXPECT_EQ(Orvic::GetModulePool().GetUserCount(), 1);
    m_services.Host().Publish();
    m_services.Host().SetAllocator(&m_services.Allocator());
  }
  EXPECT_EQ(Stats().allocCalls, 0u);
}

// Under the address sanitizer a misused module block is reported with the stacks that made and
// freed it, also once its size was asked for again; the pool would hand the block on unseen.
// The blocks are made in this process: the death test's child has another process id, under
// which the shared service host is not published.
TEST_F(ModuleAllocatorTest, TheSanitizerReportsAMisusedBlock) {
  if (!Orvic::kSmallBlocksFromSanitizerHeap) GTEST_SKIP() << "only a build under the address sanitizer reports it";
  struct Case {
    const char* what;
    std::size_t size;
    bool freed;          // given back, and its size asked for again, before the misuse
    std::size_t offset;  // of the byte touched
    bool freeAgain;      // the misuse is a second free instead of a touch
    const char* report;
  };
  const Case cases[] = {
      {"a small block read after its class was asked for again", 40, true, 0, false, "heap-use-after-free"},
      {"a large block read after its size was asked for again", 3000, true, 0, false, "heap-use-after-free"},
      {"a small block freed twice", 40, true, 0, true, "heap-use-after-free"},
      {"a write past a small request within its class", 20, false, 20, false, "heap-buffer-overflow"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto* block = static_cast<volatile char*>(ModuleNew(c.size));
    ASSERT_NE(block, nullptr);
    void* again = nullptr;
    if (c.freed) {
      ModuleDelete(const_cast<char*>(block));
      again = ModuleNew(c.size);
      ASSERT_NE(again, nullptr);
    }
    EXPECT_DEATH(
        {
          if (c.freeAgain) {
            ModuleDelete(const_cast<char*>(block));
          } else {
            block[c.offset] = 1;
          }
        },
        std::string("AddressSanitizer: ") + c.report);
    ModuleDelete(c.freed ? again : const_cast<char*>(block));
  }
}

TEST_F(ModuleAllocatorTest, FreeingWithoutAllocatorDoesNothing) {
  void* large = ModuleNew(4000);
  ASSERT_NE(large, nullptr);
  Orvic::Host::HeapAllocatorStats before = Stats();
  m_services.Host().SetAllocator(nullptr);
  ModuleDelete(large);
  EXPECT_EQ(Stats().freeCalls, before.freeCalls);
  EXPECT_EQ(Stats().bytesOutstanding, before.bytesOutstanding);
  // The module has let go of the block; hand it back to its allocator directly.
  m_services.Allocator().Free(static_cast<char*>(large) - kBlockHeadBytes, HeadOf(large));
  EXPECT_EQ(Stats().badFrees, 0u);
}

class CSmallComponent final : public TComponentImpl<IComponent, 0x7FFF0105> {};

TEST_F(ModuleAllocatorTest, TheIdleNoticeAndCanUnloadNowGiveTheChunksBack) {
  REQUIRE_SMALL_BLOCKS_FROM_THE_POOL();
  REQUIRE_IDLE_MODULE_POOL();
  if (ComponentRegistry::GetLiveCount() != 0) GTEST_SKIP() << "components of an earlier test are still alive";
  static const bool registered = [] {
    ComponentRegistry::RegisterComponentCreator(0x7FFF0105, &Orvic::CreatePlainComponent<CSmallComponent>);
    return true;
  }();
  ASSERT_TRUE(registered);
  Orvic::Host::HeapAllocatorStats before = Stats();

  // The last component's release sends the idle notice.
  IComponent* component = ComponentRegistry::CreateComponent(0x7FFF0105, 0);
  ASSERT_NE(component, nullptr);
  EXPECT_EQ(Orvic::GetModulePool().CountChunks(), 1u);
  component->Release(0);
  EXPECT_EQ(Orvic::GetModulePool().CountChunks(), 0u);
  EXPECT_EQ(Stats().bytesOutstanding, before.bytesOutstanding);

  // CanUnloadNow answering 1 does the same for blocks that no component held.
  void* block = ModuleNew(64);
  ASSERT_NE(block, nullptr);
  ModuleDelete(block);
  EXPECT_EQ(Orvic::GetModulePool().CountChunks(), 1u) << "the block rests in this thread's cache";
  EXPECT_EQ(ComponentRegistry::CanUnloadNow(), 1);
  EXPECT_EQ(Orvic::GetModulePool().CountChunks(), 0u);
  EXPECT_EQ(Stats().bytesOutstanding, before.bytesOutstanding);
  EXPECT_EQ(Stats().badFrees, 0u);
}

struct alignas(16) LargeObject : Orvic::ModuleAllocated {
  unsigned char bytes[4096] = {};
};

class CLargeComponent final : public TComponentImpl<IComponent, 0x7FFF0104> {
 public:
  unsigned char m_bytes[4096] = {};
};

TEST_F(ModuleAllocatorTest, ClassOperatorsAnswerNullInsteadOfThrowing) {
  m_services.Allocator().SetRefusing(true);
  LargeObject* object = new LargeObject;
  EXPECT_EQ(object, nullptr);
  EXPECT_EQ(Orvic::CreatePlainComponent<CLargeComponent>(), nullptr);
  m_services.Allocator().SetRefusing(false);

  object = new LargeObject;
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(HeadOf(object), HandedOutSize(sizeof(LargeObject)));
  delete object;
}

TEST_F(ModuleAllocatorTest, PropertySetsComeFromTheModuleAllocator) {
  static_assert(std::is_base_of_v<Orvic::ModuleAllocated, CPropertySet>);
  std::uint32_t before = GetModuleMemoryFigures().allocationCount;
  CPropertySet* set = new CPropertySet();
  ASSERT_NE(set, nullptr);
  EXPECT_GT(GetModuleMemoryFigures().allocationCount, before);
  delete set;
}

TEST_F(ModuleAllocatorTest, GlobalOperatorNewStaysUntouched) {
  m_services.Allocator().SetRefusing(true);
  std::uint32_t before = GetModuleMemoryFigures().allocationCount;
  auto plain = std::make_unique<std::vector<int>>(10000, 7);
  EXPECT_EQ((*plain)[9999], 7);
  EXPECT_EQ(GetModuleMemoryFigures().allocationCount, before);
  EXPECT_EQ(m_services.Allocator().GetStats().allocCalls, 0u);
}

}  // namespace
