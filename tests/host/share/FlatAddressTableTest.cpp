// The flat table of values by address: every entry found until it is erased, whatever way the
// addresses crowd its pages, through growth and erases in the middle of runs; lookups stay short;
// blocks lying side by side in a page keep their entries side by side in the table.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "share/FlatAddressTable.h"

namespace {

using Table = Orvic::Host::FlatAddressTable<std::uint32_t>;

const void* At(std::uintptr_t address) { return reinterpret_cast<const void*>(address); }

// Blocks of one control after another, as a pool carves them: eight size classes, each class
// cut from the chunk twenty blocks at a time, the caller's pointer 16 bytes past the block's head.
std::vector<const void*> PoolLayout(int controls) {
  constexpr std::uintptr_t kSizes[] = {176, 368, 432, 448, 672, 720, 752, 1024};
  constexpr int kClasses = 8;
  constexpr int kRefill = 20;
  std::uintptr_t next = 0x7f3a00000000;  // a chunk's start
  std::uintptr_t cursor[kClasses] = {};
  int left[kClasses] = {};
  std::vector<const void*> addresses;
  for (int control = 0; control < controls; ++control) {
    for (int k = 0; k < kClasses; ++k) {
      if (left[k] == 0) {
        cursor[k] = next;
        next += kSizes[k] * kRefill;
        left[k] = kRefill;
      }
      addresses.push_back(At(cursor[k] + 16));
      cursor[k] += kSizes[k];
      --left[k];
    }
  }
  return addresses;
}

std::vector<const void*> Strided(std::uintptr_t first, std::uintptr_t step, int count) {
  std::vector<const void*> addresses;
  for (int i = 0; i < count; ++i) addresses.push_back(At(first + step * static_cast<std::uintptr_t>(i)));
  return addresses;
}

std::vector<const void*> Scattered(int count) {
  std::mt19937_64 random(11);
  std::map<std::uintptr_t, bool> seen;
  std::vector<const void*> addresses;
  while (static_cast<int>(addresses.size()) < count) {
    const std::uintptr_t address = 0x550000000000 + (random() % (std::uintptr_t{1} << 34)) * 16;
    if (seen.emplace(address, true).second) addresses.push_back(At(address));
  }
  return addresses;
}

struct Layout {
  std::string name;
  std::vector<const void*> addresses;
  // What a lookup may walk at most, measured when every address is in the table.
  std::size_t longestRun;
  double meanDistance;
};

std::vector<Layout> Layouts() {
  return {
      // Pages crowded with blocks smaller than a slot's share of the page: their entries share
      // homes, and a run grows to no more than the page's entries.
      {"a page of 16-byte blocks", Strided(0x10000, 16, 256), 272, 130},
      {"a page of 64-byte blocks", Strided(0x20040, 64, 64), 80, 30},
      {"pages of 176-byte blocks", Strided(0x30010, 176, 2000), 40, 5},
      // Powers of two: a page's blocks still take homes of their own.
      {"1 KB blocks", Strided(0x400000, 1024, 3000), 8, 0.5},
      {"a block per page", Strided(0x800000, 4096, 3000), 8, 0.5},
      {"2 MB blocks", Strided(0x40000000, 0x200000, 500), 8, 0.5},
      {"controls of pool blocks", PoolLayout(5000), 40, 1},
      {"scattered blocks", Scattered(5000), 32, 1},
      // More pages than a first table has slots.
      {"a few blocks on many pages", Strided(0x900000, 4096 * 3 + 48, 40), 8, 0.5},
  };
}

std::vector<const void*> Shuffled(std::vector<const void*> addresses, unsigned seed) {
  std::mt19937 random(seed);
  std::shuffle(addresses.begin(), addresses.end(), random);
  return addresses;
}

TEST(FlatAddressTable, FindsEveryEntryUntilItsEraseThroughGrowthAndErasesInTheMiddleOfRuns) {
  for (const Layout& layout : Layouts()) {
    SCOPED_TRACE(layout.name);
    Table table;
    std::map<const void*, std::uint32_t> expected;
    const auto check = [&](const char* when) {
      ASSERT_EQ(table.Size(), expected.size()) << when;
      for (const void* address : layout.addresses) {
        std::uint32_t* found = table.Find(address);
        const auto it = expected.find(address);
        if (it == expected.end()) {
          ASSERT_EQ(found, nullptr) << when << ": an erased entry is still found";
        } else {
          ASSERT_NE(found, nullptr) << when << ": an entry is lost";
          ASSERT_EQ(*found, it->second) << when;
        }
      }
    };
    for (std::size_t i = 0; i < layout.addresses.size(); ++i) {
      table.FindOrAdd(layout.addresses[i]) = static_cast<std::uint32_t>(i + 1);
      expected[layout.addresses[i]] = static_cast<std::uint32_t>(i + 1);
    }
    check("all added");
    // Addresses between the entries are not in the table.
    for (const void* address : layout.addresses) {
      EXPECT_EQ(table.Find(static_cast<const char*>(address) + 8), nullptr);
    }
    // Every third in creation order, then the rest of a middle stretch in random order: runs
    // lose entries at their start, middle and end, and later entries move back.
    for (std::size_t i = 0; i < layout.addresses.size(); i += 3) {
      ASSERT_TRUE(table.Erase(layout.addresses[i]));
      expected.erase(layout.addresses[i]);
    }
    check("every third erased");
    const std::size_t from = layout.addresses.size() / 4;
    const std::size_t to = layout.addresses.size() * 3 / 4;
    for (const void* address :
         Shuffled({layout.addresses.begin() + static_cast<std::ptrdiff_t>(from), layout.addresses.begin() + static_cast<std::ptrdiff_t>(to)}, 5)) {
      const bool present = expected.erase(address) == 1;
      if (present) {
        table.EraseFound(table.Find(address));
      } else {
        EXPECT_FALSE(table.Erase(address)) << "erased twice";
      }
    }
    check("the middle erased");
    // Added again: each finds its old value gone and takes a new one.
    for (std::size_t i = 0; i < layout.addresses.size(); i += 2) {
      std::uint32_t& value = table.FindOrAdd(layout.addresses[i]);
      if (expected.count(layout.addresses[i]) == 0) {
        EXPECT_EQ(value, 0u) << "a new entry starts from zero";
        value = 7;
        expected[layout.addresses[i]] = 7;
      }
    }
    check("added again");
    std::size_t visited = 0;
    table.ForEach([&](const void* address, std::uint32_t value) {
      ++visited;
      EXPECT_EQ(expected.at(address), value);
    });
    EXPECT_EQ(visited, expected.size());
    for (const void* address : Shuffled(layout.addresses, 9)) {
      EXPECT_EQ(table.Erase(address), expected.erase(address) == 1);
    }
    EXPECT_EQ(table.Size(), 0u);
    EXPECT_EQ(table.MeasureProbes().longestRun, 0u);
  }
}

TEST(FlatAddressTable, LookupsWalkShortRunsAndACrowdedPageNoMoreThanItsOwnEntries) {
  for (const Layout& layout : Layouts()) {
    SCOPED_TRACE(layout.name);
    Table table;
    for (const void* address : layout.addresses) ++table.FindOrAdd(address);
    const Table::ProbeStats full = table.MeasureProbes();
    EXPECT_LE(full.longestRun, layout.longestRun);
    EXPECT_LE(full.meanDistance, layout.meanDistance);
    // Half of them erased at random: the entries moved back keep the runs as short.
    const std::vector<const void*> order = Shuffled(layout.addresses, 3);
    for (std::size_t i = 0; i < order.size() / 2; ++i) ASSERT_TRUE(table.Erase(order[i]));
    const Table::ProbeStats half = table.MeasureProbes();
    EXPECT_LE(half.longestRun, full.longestRun);
    EXPECT_LE(half.meanDistance, layout.meanDistance);
  }
}

// The slot distance between two entries, from where their values lie.
std::ptrdiff_t SlotDistance(Table& table, const void* a, const void* b) {
  struct Slot {
    const void* key;
    std::uint32_t value;
  };
  const auto* first = reinterpret_cast<const char*>(table.Find(a));
  const auto* second = reinterpret_cast<const char*>(table.Find(b));
  return (second - first) / static_cast<std::ptrdiff_t>(sizeof(Slot));
}

TEST(FlatAddressTable, NeighbouringBlocksOfAPageShareALineAndPagesSpreadOverTheTable) {
  const std::vector<const void*> addresses = PoolLayout(5000);
  Table table;
  for (const void* address : addresses) table.FindOrAdd(address);
  // The same class of the next control: the next block of a run, mostly in the same page.
  int samePage = 0;
  int close = 0;
  for (std::size_t i = 0; i + 8 < addresses.size(); ++i) {
    const auto a = reinterpret_cast<std::uintptr_t>(addresses[i]);
    const auto b = reinterpret_cast<std::uintptr_t>(addresses[i + 8]);
    if (a >> 12 != b >> 12 || b < a) continue;
    ++samePage;
    const std::ptrdiff_t distance = SlotDistance(table, addresses[i], addresses[i + 8]);
    if (distance >= -4 && distance <= 4) ++close;
  }
  ASSERT_GT(samePage, 20000);
  EXPECT_GT(close, samePage * 9 / 10) << close << " of " << samePage << " within a line's reach";

  // The pages' windows fall evenly over the table's eighths.
  std::size_t slots = 64;
  while (slots < 2 * addresses.size()) slots *= 2;
  std::vector<int> eighths(8, 0);
  for (const void* address : addresses) {
    // Counted from the first entry's slot and around the table: a turn does not change the spread.
    const auto slot = static_cast<std::size_t>(SlotDistance(table, addresses[0], address)) & (slots - 1);
    ++eighths[slot * 8 / slots];
  }
  for (int count : eighths) {
    EXPECT_GT(count, static_cast<int>(addresses.size()) / 8 * 8 / 10);
    EXPECT_LT(count, static_cast<int>(addresses.size()) / 8 * 12 / 10);
  }
}

}  // namespace
