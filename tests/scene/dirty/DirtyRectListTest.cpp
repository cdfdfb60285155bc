// The dirty-rectangle list: it keeps no rectangle inside another, copies what callers ask for
// and keeps what it holds when its storage cannot grow.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "CollectorTestBase.h"
#include "runtime/memory/ModuleMemory.h"
#include "runtime/memory/SmallBlockPool.h"
#include "scene/dirty/DirtyRectList.h"

using namespace Orvic;

namespace {

using OrvicTest::CollectorTestBase;

// Drives one list, made anew for each test, through AddRect and compares what it then holds, in
// stored order, with exact rectangles. A rectangle inside a stored one is dropped, one that covers
// stored ones takes their place, and others are appended until the merge limit is reached. Two
// tests look past the contents at the storage: one follows the capacity as it steps up, the other
// makes a growth fail by having the process allocator refuse while RefusingAllocatorScope lives.
class DirtyRectListTest : public CollectorTestBase {
 protected:
  void SetUp() override {
    CollectorTestBase::SetUp();
    m_list = Make(kDirtyRectListId);
    ASSERT_NE(m_list, nullptr);
  }

  // n rectangles of 10 x 10 side by side, none meeting another.
  void AddDisjoint(int n, int firstIndex = 0) {
    for (int i = firstIndex; i < firstIndex + n; ++i) {
      // Ten pixels wide every twenty leaves a gap of ten, so nothing covers or touches anything
      // else: index 3 gives {60, 0, 70, 10}. Below the merge limit the stored count therefore
      // equals the number added.
      const RECT rect{i * 20, 0, i * 20 + 10, 10};
      ASSERT_TRUE(m_list->AddRect(&rect)) << i;
    }
  }

  IDirtyRectCollector* m_list = nullptr;
};

TEST_F(DirtyRectListTest, ACoveredRectangleIsNotAddedAndACoveringOneReplacesWhatItCovers) {
  const RECT outer{0, 0, 100, 100};
  const RECT inner{10, 10, 20, 20};
  const RECT larger{0, 0, 200, 200};
  EXPECT_TRUE(m_list->AddRect(&outer));
  // TRUE here means that the area is covered, not that a new entry was stored.
  EXPECT_TRUE(m_list->AddRect(&inner));
  EXPECT_EQ(Rects(m_list), std::vector<RECT>{outer});
  EXPECT_TRUE(m_list->AddRect(&larger));
  EXPECT_EQ(Rects(m_list), std::vector<RECT>{larger});
}

TEST_F(DirtyRectListTest, TheSameRectangleTwiceIsKeptOnce) {
  const RECT rect{5, 6, 7, 8};
  EXPECT_TRUE(m_list->AddRect(&rect));
  EXPECT_TRUE(m_list->AddRect(&rect));
  EXPECT_EQ(Rects(m_list), std::vector<RECT>{rect});
}

TEST_F(DirtyRectListTest, EachCoveredRectangleGivesWayToTheLastOneAndIsExaminedAgain) {
  // The new rectangle covers the first and the third stored one but not the second: the third
  // takes the first one's place, is itself covered, and the second ends up first.
  const RECT a{0, 0, 10, 10};
  const RECT b{500, 500, 600, 600};
  const RECT c{20, 20, 30, 30};
  const RECT cover{0, 0, 50, 50};
  for (const RECT& rect : {a, b, c}) ASSERT_TRUE(m_list->AddRect(&rect));
  EXPECT_TRUE(m_list->AddRect(&cover));
  // Going on to the next index after the first removal would skip c, which has just moved there,
  // and leave it stored inside cover.
  EXPECT_EQ(Rects(m_list), (std::vector<RECT>{b, cover}));
}

TEST_F(DirtyRectListTest, NeedsRectAnswersWhetherTheRectangleAddsAnything) {
  const RECT stored{0, 0, 100, 100};
  ASSERT_TRUE(m_list->AddRect(&stored));
  struct Case {
    const char* name;
    RECT rect;
    BOOL needed;
  };
  // FALSE marks the cases whose four edges all lie within those of the stored rectangle, equal
  // edges included. {0, 0, 0, 0} has no area but passes the same comparison, while {100, 0, 200,
  // 100} only touches and still adds something.
  const Case cases[] = {
      {"equal", {0, 0, 100, 100}, FALSE},
      {"inside", {10, 10, 90, 90}, FALSE},
      {"overlapping", {50, 50, 150, 150}, TRUE},
      {"apart", {200, 200, 300, 300}, TRUE},
      {"touching its right edge", {100, 0, 200, 100}, TRUE},
      {"sharing its left edge inside", {0, 20, 30, 40}, FALSE},
      {"no area at the origin", {0, 0, 0, 0}, FALSE},
  };
  for (const Case& c : cases) EXPECT_EQ(m_list->NeedsRect(&c.rect), c.needed) << c.name;
  // Unlike the grid's NeedsRect, this query leaves the contents alone.
  EXPECT_EQ(Rects(m_list), std::vector<RECT>{stored});
}

TEST_F(DirtyRectListTest, GetRectsCountsWithoutABufferAndCopiesAtMostN) {
  AddDisjoint(3);
  const RECT sentinel{-7, -7, -7, -7};
  std::vector<RECT> buffer(3, sentinel);
  EXPECT_EQ(m_list->GetRects(nullptr, 0), 3);
  EXPECT_EQ(m_list->GetRects(nullptr, 5), 3);
  EXPECT_EQ(m_list->GetRects(buffer.data(), 0), 3);
  EXPECT_EQ(m_list->GetRects(buffer.data(), -1), 3);
  EXPECT_EQ(buffer[0], sentinel);
  // Once a buffer and a positive n are given, the answer is the number copied, here 2 of 3. The
  // total has to be asked for without a buffer or with n at zero or below.
  EXPECT_EQ(m_list->GetRects(buffer.data(), 2), 2);
  EXPECT_EQ(buffer[0], (RECT{0, 0, 10, 10}));
  EXPECT_EQ(buffer[1], (RECT{20, 0, 30, 10}));
  EXPECT_EQ(buffer[2], sentinel);
  // The buffer has room for three, so an n of 10 relies on the copy stopping at the stored count.
  EXPECT_EQ(m_list->GetRects(buffer.data(), 10), 3);
}

TEST_F(DirtyRectListTest, IsDisjointAnswersWhetherAnyStoredRectangleMeetsAndChangesNothing) {
  const RECT stored{10, 10, 20, 20};
  ASSERT_TRUE(m_list->AddRect(&stored));
  struct Case {
    const char* name;
    RECT rect;
    BOOL disjoint;
  };
  // Right and bottom edges are exclusive here: the last pixel of the stored rectangle is (19, 19),
  // so one starting at 20 does not meet it. An empty rectangle meets nothing, even when it lies
  // inside.
  const Case cases[] = {
      {"touching the right edge", {20, 10, 30, 20}, TRUE},
      {"touching the bottom edge", {10, 20, 20, 30}, TRUE},
      {"sharing one pixel", {19, 19, 25, 25}, FALSE},
      {"covering it", {0, 0, 100, 100}, FALSE},
      {"inside it", {12, 12, 13, 13}, FALSE},
      {"empty inside it", {15, 15, 15, 18}, TRUE},
      {"far away", {0, 0, 5, 5}, TRUE},
  };
  for (const Case& c : cases) EXPECT_EQ(m_list->IsDisjoint(&c.rect), c.disjoint) << c.name;
  EXPECT_EQ(m_list->IsDisjoint(nullptr), TRUE);
  EXPECT_EQ(Rects(m_list), std::vector<RECT>{stored});
}

TEST_F(DirtyRectListTest, OffsetMovesEveryStoredRectangle) {
  AddDisjoint(2);
  m_list->Offset(0, 0);
  EXPECT_EQ(Rects(m_list), (std::vector<RECT>{{0, 0, 10, 10}, {20, 0, 30, 10}}));
  // Coordinates may go below zero and are not clamped: {0, 0, 10, 10} moved by (5, -3) becomes {5,
  // -3, 15, 7}.
  m_list->Offset(5, -3);
  EXPECT_EQ(Rects(m_list), (std::vector<RECT>{{5, -3, 15, 7}, {25, -3, 35, 7}}));
}

TEST_F(DirtyRectListTest, NullIsRefusedAndClearEmptiesTheListForReuse) {
  // Both calls answer FALSE for null, where the grid and the whole-surface collector answer TRUE.
  EXPECT_EQ(m_list->AddRect(nullptr), FALSE);
  EXPECT_EQ(m_list->NeedsRect(nullptr), FALSE);
  EXPECT_TRUE(m_list->IsEmpty());
  // Seven is more than one growth step, so Clear is tried on storage that has already grown.
  AddDisjoint(7);
  EXPECT_FALSE(m_list->IsEmpty());
  EXPECT_EQ(m_list->Clear(), 1);
  EXPECT_TRUE(m_list->IsEmpty());
  EXPECT_EQ(m_list->GetRects(nullptr, 0), 0);
  AddDisjoint(2, 10);
  EXPECT_EQ(Rects(m_list), (std::vector<RECT>{{200, 0, 210, 10}, {220, 0, 230, 10}}));
}

TEST_F(DirtyRectListTest, TheStorageGrowsByFiveAndKeepsEveryRectangleInOrder) {
  auto* list = dynamic_cast<DirtyRectList*>(m_list);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->GetCapacity(), DirtyRectList::kGrowthStep);
  AddDisjoint(12);
  // With a step of 5 the capacity goes 5, 10, 15, and the eleventh rectangle brings the last step.
  EXPECT_EQ(list->GetCapacity(), 3 * DirtyRectList::kGrowthStep);
  const std::vector<RECT> rects = Rects(m_list);
  ASSERT_EQ(rects.size(), 12u);
  for (int i = 0; i < 12; ++i) EXPECT_EQ(rects[static_cast<std::size_t>(i)], (RECT{i * 20, 0, i * 20 + 10, 10})) << i;
}

TEST_F(DirtyRectListTest, PastItsLimitNewRectanglesMergeAndEveryAddedAreaStaysCovered) {
  // Disjoint rectangles in rows, more than the list keeps apart.
  std::vector<RECT> added;
  for (int i = 0; i < 4 * DirtyRectList::kMergeCount; ++i) {
    // Forty to a row, 20 pixels apart both ways: i = 41 is column 1 of row 1 and gives {20, 20,
    // 30, 30}.
    const RECT rect{i % 40 * 20, i / 40 * 20, i % 40 * 20 + 10, i / 40 * 20 + 10};
    ASSERT_TRUE(m_list->AddRect(&rect)) << i;
    added.push_back(rect);
  }
  const std::vector<RECT> kept = Rects(m_list);
  EXPECT_LE(static_cast<int>(kept.size()), DirtyRectList::kMergeCount);
  for (const RECT& rect : added) {
    // The whole rectangle must lie in a single kept one; being covered by several together does
    // not count. Kept rectangles may take in extra area, which merging brings with it.
    const bool covered = std::any_of(kept.begin(), kept.end(), [&rect](const RECT& k) {
      return k.left <= rect.left && k.top <= rect.top && rect.right <= k.right && rect.bottom <= k.bottom;
    });
    EXPECT_TRUE(covered) << rect.left << "," << rect.top;
  }
  // None of the kept rectangles lies inside another.
  for (std::size_t i = 0; i < kept.size(); ++i) {
    // Containment goes one way, so each pair is tried in both orders. Equal rectangles count as
    // inside each other, so duplicates fail too.
    for (std::size_t j = 0; j < kept.size(); ++j) {
      if (i == j) continue;
      const RECT& a = kept[i];
      const RECT& b = kept[j];
      EXPECT_FALSE(b.left <= a.left && b.top <= a.top && a.right <= b.right && a.bottom <= b.bottom) << i << " in " << j;
    }
  }
}

// Refuses every request of the process allocator while it lives.
class RefusingAllocatorScope {
 public:
  // The switch acts on shared services that outlive the test, so the destructor must turn it back
  // even when an assertion leaves the block early.
  RefusingAllocatorScope() { OrvicTest::DefaultSharedServices().DefaultAllocator().SetRefusing(true); }
  ~RefusingAllocatorScope() { OrvicTest::DefaultSharedServices().DefaultAllocator().SetRefusing(false); }
  // A copy would end the refusal as soon as it was destroyed, while the first scope still lives.
  RefusingAllocatorScope(const RefusingAllocatorScope&) = delete;
  RefusingAllocatorScope& operator=(const RefusingAllocatorScope&) = delete;
};

TEST_F(DirtyRectListTest, StorageThatCannotGrowDropsTheNewRectangleAndKeepsTheOthers) {
  ASSERT_EQ(OrvicTest::EnsureSharedServices(), &OrvicTest::DefaultSharedServices())
      << "the module allocates large blocks from the default host's allocator";
  // Fill the largest storage that still comes from the module's small-block pool, so that the
  // next growth needs the process allocator.
  const int poolRects = static_cast<int>((Orvic::kLargestSmallBlock - Orvic::kBlockHeadBytes) / sizeof(RECT));
  // Capacity moves in whole steps, so the count is rounded down to one: if 63 rectangles fitted
  // and the step were 5, 63 / 5 * 5 = 60 would fill the storage exactly and the next add would
  // have to grow it. The count plus one must also stay within kMergeCount, or merging would change
  // the results below.
  const int full = poolRects / DirtyRectList::kGrowthStep * DirtyRectList::kGrowthStep;
  AddDisjoint(full);
  ASSERT_EQ(m_list->GetRects(nullptr, 0), full);
  const RECT extra{0, 100, 10, 110};
  {
    // The refusal covers this one call, so that the same rectangle can be added again at the end
    // to show the list still works after a failed growth.
    RefusingAllocatorScope refusing;
    EXPECT_EQ(m_list->AddRect(&extra), FALSE);
  }
  const std::vector<RECT> kept = Rects(m_list);
  ASSERT_EQ(static_cast<int>(kept.size()), full);
  for (int i = 0; i < full; ++i) EXPECT_EQ(kept[static_cast<std::size_t>(i)], (RECT{i * 20, 0, i * 20 + 10, 10})) << i;
  EXPECT_EQ(m_list->AddRect(&extra), TRUE);
  EXPECT_EQ(m_list->GetRects(nullptr, 0), full + 1);
}

}  // namespace
