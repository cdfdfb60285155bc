// The whole-surface collector: never empty, always one rectangle over the whole surface,
// whatever is added, cleared or moved.
#include <gtest/gtest.h>

#include <vector>

#include "CollectorTestBase.h"

namespace {

using OrvicTest::CollectorTestBase;

// Checks a collector whose answers stay the same whatever was called before: one 1600 x 1600
// rectangle, not empty and not disjoint from what it is asked about. The tests mix changing calls
// with queries to show that nothing carries over.
class DirtyRectWholeSurfaceTest : public CollectorTestBase {
 protected:
  void SetUp() override {
    CollectorTestBase::SetUp();
    m_whole = Make(kDirtyRectWholeSurfaceId);
    ASSERT_NE(m_whole, nullptr);
  }

  IDirtyRectCollector* m_whole = nullptr;
};

TEST_F(DirtyRectWholeSurfaceTest, IsNeverEmptyAndAnswersTheWholeSurface) {
  EXPECT_EQ(m_whole->Clear(), 1);
  EXPECT_FALSE(m_whole->IsEmpty());
  std::vector<RECT> buffer(10);
  EXPECT_EQ(m_whole->GetRects(buffer.data(), 10), 1);
  EXPECT_EQ(buffer[0], (RECT{0, 0, 1600, 1600}));
  // Only one entry is written although n allows ten.
  EXPECT_EQ(buffer[1], RECT{});
}

TEST_F(DirtyRectWholeSurfaceTest, GetRectsAnswersOneWhetherOrNotItWrites) {
  const RECT sentinel{-7, -7, -7, -7};
  RECT buffer = sentinel;
  EXPECT_EQ(m_whole->GetRects(nullptr, 0), 1);
  EXPECT_EQ(m_whole->GetRects(nullptr, 4), 1);
  EXPECT_EQ(m_whole->GetRects(&buffer, 0), 1);
  EXPECT_EQ(m_whole->GetRects(&buffer, -2), 1);
  // Compared before the first call that may write: with n at zero or below the buffer stays
  // untouched.
  EXPECT_EQ(buffer, sentinel);
  EXPECT_EQ(m_whole->GetRects(&buffer, 1), 1);
  EXPECT_EQ(buffer, kWholeSurfaceRect);
}

TEST_F(DirtyRectWholeSurfaceTest, AddNeedsClearAndOffsetAnswerAsFixedAndChangeNothing) {
  const RECT rect{10, 10, 20, 20};
  EXPECT_EQ(m_whole->AddRect(&rect), TRUE);
  EXPECT_EQ(m_whole->AddRect(nullptr), TRUE);
  EXPECT_EQ(m_whole->NeedsRect(&rect), TRUE);
  EXPECT_EQ(m_whole->NeedsRect(nullptr), TRUE);
  m_whole->Offset(5, 5);
  m_whole->Reserved1(3);
  m_whole->Reserved2();
  EXPECT_EQ(m_whole->IsDisjoint(&rect), FALSE);
  // Null answers FALSE as well, where the grid and the list answer TRUE.
  EXPECT_EQ(m_whole->IsDisjoint(nullptr), FALSE);
  EXPECT_EQ(Rects(m_whole), std::vector<RECT>{kWholeSurfaceRect});
}

}  // namespace
