// The creator table: capacity, ignored registrations, duplicates and listing, on a table of
// its own; the module's table through the exported entries.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <span>
#include <thread>
#include <vector>

#include "support/DebugCapture.h"
#include "support/RecordingComponent.h"
#include "support/RecordingFactory.h"
#include "support/TestServices.h"
#include "runtime/component/ComponentCatalogue.h"
#include "runtime/component/ComponentRegistry.h"

using namespace Orvic;

namespace {

using OrvicTest::ProductModuleEntries;
using OrvicTest::TRecordingComponent;

// Both creators are registered under this id while the two classes carry ids of their own, so the
// id a created component reports shows which row made it.
constexpr std::uint32_t kDuplicateId = 0x7E000101;
using FirstOfDuplicate = TRecordingComponent<0x7E000102>;
using SecondOfDuplicate = TRecordingComponent<0x7E000103>;

// The table tests compare the addresses of these two and never call them.
IComponent* CreatorA() { return nullptr; }
IComponent* CreatorB() { return nullptr; }

// Registers the ids 1 to count in ascending order, so the row at index i holds id i + 1.
std::unique_ptr<ComponentRegistry::CreatorTable> TableWithIds(std::uint32_t count) {
  auto table = std::make_unique<ComponentRegistry::CreatorTable>();
  for (std::uint32_t id = 1; id <= count; ++id) table->Register(id, &CreatorA);
  return table;
}

// The static's initializer runs once per process. A repeated call would append two more rows,
// because the table keeps duplicates, and the count of 2 in the test below would no longer hold.
void RegisterDuplicateOnce() {
  static const bool registered = [] {
    ComponentRegistry::RegisterComponentCreator(kDuplicateId, &Orvic::CreatePlainComponent<FirstOfDuplicate>);
    ComponentRegistry::RegisterComponentCreator(kDuplicateId, &Orvic::CreatePlainComponent<SecondOfDuplicate>);
    return true;
  }();
  (void)registered;
}

TEST(RegistryCreatorTable, The513thRegistrationIsIgnored) {
  auto table = TableWithIds(513);
  EXPECT_EQ(table->GetCount(), 512u);
  EXPECT_EQ(table->Find(512), &CreatorA);
  EXPECT_EQ(table->Find(513), nullptr);
}

TEST(RegistryCreatorTable, ZeroIdAndNullCreatorAreIgnored) {
  ComponentRegistry::CreatorTable table;
  table.Register(0, &CreatorA);
  table.Register(7, nullptr);
  // Find answers null for a missing row as well as for a stored null creator, so the count is what
  // shows that no row was added.
  EXPECT_EQ(table.GetCount(), 0u);
  EXPECT_EQ(table.Find(0), nullptr);
  EXPECT_EQ(table.Find(7), nullptr);
}

TEST(RegistryCreatorTable, DuplicateIdKeepsBothRowsAndFindTakesTheFirst) {
  ComponentRegistry::CreatorTable table;
  table.Register(7, &CreatorA);
  table.Register(9, &CreatorB);
  table.Register(7, &CreatorB);
  EXPECT_EQ(table.Find(7), &CreatorA);
  std::uint32_t ids[3] = {};
  EXPECT_EQ(table.List(ids, 3), 3u);
  EXPECT_EQ(std::vector<std::uint32_t>(ids, ids + 3), (std::vector<std::uint32_t>{7, 9, 7}));
}

TEST(RegistryCreatorTable, FullTableOfCollidingIdsFindsEveryFirstRow) {
  // Ids 1,024 apart share their first probe; with a duplicate of each the table fills up.
  ComponentRegistry::CreatorTable table;
  // The first pass adds 256 rows and the second adds a duplicate of each, 512 in all. Id 5 is then
  // the 513th registration and is dropped.
  for (std::uint32_t i = 1; i <= 256; ++i) table.Register(i * 1024, &CreatorA);
  for (std::uint32_t i = 1; i <= 256; ++i) table.Register(i * 1024, &CreatorB);
  table.Register(5, &CreatorA);
  ASSERT_EQ(table.GetCount(), 512u);
  for (std::uint32_t i = 1; i <= 256; ++i) EXPECT_EQ(table.Find(i * 1024), &CreatorA) << i;
  EXPECT_EQ(table.Find(5), nullptr) << "past the capacity";
  // Neither id was registered, yet both are multiples of 1,024 like the stored ones, so the lookup
  // has to walk past colliding rows and still come to an end.
  EXPECT_EQ(table.Find(257 * 1024), nullptr);
  EXPECT_EQ(table.Find(0xFFFFFC00u), nullptr);
}

TEST(RegistryCreatorTable, ALookupWhileAnotherThreadRegistersFindsEveryFinishedRow) {
  // Creations look creators up without the registry's lock: a row is found whole, with its own
  // creator, as soon as its registration returned, whatever is being registered meanwhile.
  // Ids 1,024 apart share their first probe, so lookups walk runs that are still growing.
  ComponentRegistry::CreatorTable table;
  constexpr std::uint32_t kRows = 500;
  // Even rows give 1, 2049, 4097 and so on, which collide; odd rows give 2, 4, 6 and so on. Adding
  // 1 keeps row 0 away from id 0, which the table ignores.
  auto idOf = [](std::uint32_t row) { return (row % 2 == 0 ? row * 1024 : row) + 1; };
  auto creatorOf = [](std::uint32_t row) { return row % 3 == 0 ? &CreatorA : &CreatorB; };
  std::atomic<std::uint32_t> registered{0};
  std::thread writer([&] {
    for (std::uint32_t row = 0; row < kRows; ++row) {
      table.Register(idOf(row), creatorOf(row));
      // Stored after Register has returned. The release store pairs with the acquire load below,
      // so a reader that sees n may rely on rows 0 to n - 1 being finished.
      registered.store(row + 1, std::memory_order_release);
    }
  });
  std::uint32_t wrong = 0;
  // The loop ends after a pass that saw all 500 rows, so the full table is checked at least once
  // even if the writer finishes first.
  for (std::uint32_t seen = 0; seen < kRows;) {
    seen = registered.load(std::memory_order_acquire);
    for (std::uint32_t row = 0; row < seen; ++row) wrong += table.Find(idOf(row)) != creatorOf(row) ? 1 : 0;
    // An id not registered yet is either missing or, once registered, its own row: never another's.
    const Orvic::ComponentCreator ahead = table.Find(idOf(seen));
    wrong += ahead != nullptr && ahead != creatorOf(seen) ? 1 : 0;
  }
  writer.join();
  EXPECT_EQ(wrong, 0u);
  EXPECT_EQ(table.GetCount(), kRows);
}

TEST(RegistryCreatorTable, ListCopiesAtMostCapacityIdsInRegistrationOrder) {
  struct Case {
    int capacity;
    std::uint32_t copied;
  };
  // The copied count is the capacity held between 0 and the 151 rows: -1 gives 0 and 200 gives
  // 151.
  const Case cases[] = {{10, 10}, {0, 0}, {-1, 0}, {151, 151}, {200, 151}};
  constexpr std::uint32_t kUntouched = 0xFFFFFFFF;
  auto table = TableWithIds(151);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.capacity);
    // The array is longer than the largest capacity, so a write past the 151st id lands on a
    // marker value and is noticed.
    std::vector<std::uint32_t> ids(210, kUntouched);
    // The return value is the number of rows, not of ids copied: with capacity 10 it is still 151.
    EXPECT_EQ(table->List(ids.data(), c.capacity), 151u);
    for (std::uint32_t i = 0; i < ids.size(); ++i) EXPECT_EQ(ids[i], i < c.copied ? i + 1 : kUntouched) << i;
  }
  EXPECT_EQ(table->List(nullptr, 10), 151u) << "a null array copies nothing";
}

TEST(RegistryModuleTable, ListsTheCatalogueFirstInItsOrder) {
  const ProductModuleEntries& module = ProductModuleEntries::Get();
  ASSERT_NE(module.listComponentIds, nullptr);
  std::span<const Orvic::CatalogueRow> catalogue = Orvic::GetComponentCatalogue();
  std::uint32_t count = module.listComponentIds(nullptr, 0);
  // The process may have registered further creators behind the catalogue, so the count can be
  // larger. A smaller one must stop the test, because the loop below reads one id per catalogue
  // row.
  ASSERT_GE(count, catalogue.size());
  std::vector<std::uint32_t> ids(count);
  EXPECT_EQ(module.listComponentIds(ids.data(), static_cast<int>(ids.size())), count);
  for (std::size_t i = 0; i < catalogue.size(); ++i) EXPECT_EQ(ids[i], catalogue[i].componentId) << i;
}

TEST(RegistryModuleTable, CreateComponentUsesTheFirstOfTwoRowsWithOneId) {
  RegisterDuplicateOnce();
  OrvicTest::EnsureSharedServices();
  OrvicTest::ScopedRecordingFactory factory;
  // The event counters belong to the class, not to an object, so they are reset to count this
  // creation alone.
  FirstOfDuplicate::ResetEvents();
  SecondOfDuplicate::ResetEvents();
  const ProductModuleEntries& module = ProductModuleEntries::Get();
  IComponent* component = module.createComponent(kDuplicateId, 0);
  ASSERT_NE(component, nullptr);
  EXPECT_EQ(component->GetComponentId(), FirstOfDuplicate::kComponentId);
  EXPECT_EQ(FirstOfDuplicate::Events().constructed, 1);
  EXPECT_EQ(SecondOfDuplicate::Events().constructed, 0);
  component->Release(0);

  std::uint32_t count = module.listComponentIds(nullptr, 0);
  std::vector<std::uint32_t> ids(count);
  module.listComponentIds(ids.data(), static_cast<int>(count));
  EXPECT_EQ(std::count(ids.begin(), ids.end(), kDuplicateId), 2) << "both rows are listed";
}

}  // namespace
