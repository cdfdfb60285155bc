// The factory's table of live components against a plain map through long runs of creations
// and releases, so that entries moved back into a freed slot are still found.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>
#include <vector>

#include "factory/LiveComponentTable.h"

namespace {

using Orvic::Host::LiveComponentTable;

// Addresses as the allocator hands them out: 16 bytes apart, some runs close together.
std::vector<IComponent*> Addresses(std::size_t count) {
  std::vector<IComponent*> addresses;
  for (std::size_t i = 0; i < count; ++i) {
    const std::uintptr_t at = 0x10000 + (i % 7 == 0 ? i * 4096 : i * 16);
    addresses.push_back(reinterpret_cast<IComponent*>(at));
  }
  return addresses;
}

int Total(const std::map<IComponent*, int>& counts) {
  int total = 0;
  for (const auto& [component, count] : counts) total += count;
  return total;
}

TEST(LiveComponentTable, CountsEachCreationAndForgetsWithTheLastRelease) {
  LiveComponentTable table;
  auto* a = reinterpret_cast<IComponent*>(0x1000);
  auto* b = reinterpret_cast<IComponent*>(0x2000);
  EXPECT_EQ(table.TotalCount(), 0);
  table.Add(a);
  table.Add(a);
  table.Add(b);
  EXPECT_EQ(table.TotalCount(), 3);
  table.Release(a);
  EXPECT_EQ(table.TotalCount(), 2);
  table.Release(reinterpret_cast<IComponent*>(0x3000));  // never created: nothing changes
  table.Release(nullptr);
  table.Add(nullptr);
  EXPECT_EQ(table.TotalCount(), 2);
  table.Erase(b);
  EXPECT_EQ(table.TotalCount(), 1);
  table.Release(a);
  table.Release(a);  // one release more than creations
  EXPECT_EQ(table.TotalCount(), 0);
  table.Add(a);
  EXPECT_EQ(table.TotalCount(), 1);
}

TEST(LiveComponentTable, AgreesWithAMapThroughGrowthAndRandomReleases) {
  const std::vector<IComponent*> addresses = Addresses(5000);
  std::mt19937 random(7);
  for (const std::size_t live : {std::size_t{10}, std::size_t{300}, std::size_t{5000}}) {
    SCOPED_TRACE(live);
    LiveComponentTable table;
    std::map<IComponent*, int> expected;
    std::uniform_int_distribution<std::size_t> pick(0, live - 1);
    for (int step = 0; step < 40000; ++step) {
      IComponent* component = addresses[pick(random)];
      switch (random() % 5) {
        case 0:
        case 1:
          table.Add(component);
          ++expected[component];
          break;
        case 2:
        case 3:
          table.Release(component);
          if (auto it = expected.find(component); it != expected.end() && --it->second <= 0) expected.erase(it);
          break;
        default:
          table.Erase(component);
          expected.erase(component);
          break;
      }
      if (step % 997 == 0) {
        ASSERT_EQ(table.TotalCount(), Total(expected)) << "step " << step;
      }
    }
    ASSERT_EQ(table.TotalCount(), Total(expected));
    // Each survivor is still found: releasing every creation empties the table.
    for (const auto& [component, count] : expected) {
      for (int i = 0; i < count; ++i) table.Release(component);
    }
    EXPECT_EQ(table.TotalCount(), 0);
  }
}

}  // namespace
