// The short run a control keeps its elements in: entries inside the run up to its inline room,
// in one block beyond it, in order through growth, removals and moves between runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "framework/cores/InlineEntryRun.h"
#include "support/TestServices.h"

using namespace Orvic;

namespace {

struct Entry {
  int id = 0;
  int x = 0;
};
using EntryRun = TInlineEntryRun<Entry, 2>;

std::vector<int> Ids(const EntryRun& run) {
  std::vector<int> ids;
  for (const Entry& entry : run) ids.push_back(entry.id);
  return ids;
}

void Fill(EntryRun& run, std::initializer_list<int> ids) {
  for (int id : ids) run.push_back(Entry{id, id * 10});
}

// A run beyond its inline room takes its block from the module allocator, which needs the
// process's shared services whatever order the cases run in.
class InlineEntryRun : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_NE(OrvicTest::EnsureSharedServices(), nullptr); }
};

TEST_F(InlineEntryRun, KeepsItsEntriesInOrderThroughGrowthAndRemovals) {
  struct Case {
    const char* name;
    std::initializer_list<int> filled;
    int removed;  // 0: none
    std::vector<int> left;
  };
  const Case cases[] = {
      {"empty", {}, 0, {}},
      {"one, inside", {1}, 0, {1}},
      {"full inside", {1, 2}, 0, {1, 2}},
      {"one past the inline room", {1, 2, 3}, 0, {1, 2, 3}},
      {"grown twice", {1, 2, 3, 4, 5}, 0, {1, 2, 3, 4, 5}},
      {"the first of two removed", {1, 2}, 1, {2}},
      {"the last of two removed", {1, 2}, 2, {1}},
      {"the only one removed", {1}, 1, {}},
      {"one from the middle of a grown run", {1, 2, 3, 4, 5}, 3, {1, 2, 4, 5}},
      {"the last of a grown run", {1, 2, 3, 4, 5}, 5, {1, 2, 3, 4}},
  };
  for (const Case& c : cases) {
    EntryRun run;
    Fill(run, c.filled);
    EXPECT_EQ(run.size(), c.filled.size()) << c.name;
    for (const Entry& entry : run) EXPECT_EQ(entry.x, entry.id * 10) << c.name;
    if (c.removed != 0) {
      auto at = std::find_if(run.begin(), run.end(), [&](const Entry& entry) { return entry.id == c.removed; });
      ASSERT_NE(at, run.end()) << c.name;
      auto next = run.erase(at);
      EXPECT_EQ(next - run.begin(), at - run.begin()) << c.name << ": the follower takes its place";
    }
    EXPECT_EQ(Ids(run), c.left) << c.name;
    EXPECT_EQ(run.empty(), c.left.empty()) << c.name;
    if (!c.left.empty()) {
      EXPECT_EQ(run.front().id, c.left.front()) << c.name;
      EXPECT_EQ(run.back().id, c.left.back()) << c.name;
    }
  }
}

TEST_F(InlineEntryRun, AClearedRunTakesNewEntriesInItsRoom) {
  for (std::initializer_list<int> before : {std::initializer_list<int>{1}, {1, 2, 3, 4, 5, 6, 7}}) {
    EntryRun run;
    Fill(run, before);
    run.clear();
    EXPECT_TRUE(run.empty());
    EXPECT_EQ(run.begin(), run.end());
    Fill(run, {8, 9, 10});
    EXPECT_EQ(Ids(run), (std::vector<int>{8, 9, 10}));
  }
}

TEST_F(InlineEntryRun, TakingAllAppendsInOrderAndEmptiesTheGiver) {
  struct Case {
    const char* name;
    std::initializer_list<int> taker;
    std::initializer_list<int> giver;
  };
  const Case cases[] = {
      {"nothing to take", {1}, {}},
      {"an empty run takes an inline one", {}, {1, 2}},
      {"an empty run takes a grown one whole", {}, {1, 2, 3, 4}},
      {"inline into inline, growing", {1, 2}, {3}},
      {"grown into inline", {1}, {2, 3, 4}},
      {"inline into grown", {1, 2, 3}, {4, 5}},
      {"grown into grown", {1, 2, 3}, {4, 5, 6, 7, 8}},
  };
  for (const Case& c : cases) {
    EntryRun taker;
    EntryRun giver;
    Fill(taker, c.taker);
    Fill(giver, c.giver);
    std::vector<int> expected(c.taker);
    expected.insert(expected.end(), c.giver.begin(), c.giver.end());
    taker.TakeAll(giver);
    EXPECT_EQ(Ids(taker), expected) << c.name;
    EXPECT_TRUE(giver.empty()) << c.name;
    // Both stay usable: the giver fills again past its inline room, the taker grows further.
    Fill(giver, {20, 21, 22});
    Fill(taker, {30});
    EXPECT_EQ(Ids(giver), (std::vector<int>{20, 21, 22})) << c.name;
    expected.push_back(30);
    EXPECT_EQ(Ids(taker), expected) << c.name;
  }
  EntryRun run;
  Fill(run, {1, 2, 3});
  run.TakeAll(run);
  EXPECT_EQ(Ids(run), (std::vector<int>{1, 2, 3})) << "a run taking from itself keeps its entries";
}

TEST_F(InlineEntryRun, ARunMovedOutAndBackKeepsItsOrder) {
  // What a control does when it moves to another scene: its entries go to a local run and back.
  for (std::initializer_list<int> ids : {std::initializer_list<int>{1, 2}, {1, 2, 3, 4, 5}}) {
    EntryRun own;
    Fill(own, ids);
    EntryRun aside;
    aside.TakeAll(own);
    EXPECT_TRUE(own.empty());
    own.TakeAll(aside);
    EXPECT_EQ(Ids(own), std::vector<int>(ids));
    EXPECT_TRUE(aside.empty());
  }
}

}  // namespace
