// The dirty-rectangle grid: 20 x 20 cells of 100 pixels, rectangles clamped into 0..1999,
// exclusive edges counting, at most 400 rectangles answered.
#include <gtest/gtest.h>

#include <vector>

#include "CollectorTestBase.h"
#include "scene/dirty/DirtyRectGrid.h"

using namespace Orvic;

namespace {

using OrvicTest::CollectorTestBase;

// Checks the grid through the collector interface: a test marks cells with AddRect on a grid made
// anew in SetUp, then reads the dirty cells back as whole-cell rectangles, row by row from the top
// left. Cell builds the expected rectangle of one cell, so a comparison fixes both which cells are
// dirty and the order they come in. Only the NeedsRect test casts to the concrete class, to look
// at single cells.
RECT Cell(int column, int row) { return RECT{column * 100, row * 100, column * 100 + 100, row * 100 + 100}; }

class DirtyRectGridTest : public CollectorTestBase {
 protected:
  void SetUp() override {
    CollectorTestBase::SetUp();
    m_grid = Make(kDirtyRectGridId);
    ASSERT_NE(m_grid, nullptr);
  }

  // Borrowed: the base keeps the reference Make obtained and releases it in TearDown.
  IDirtyRectCollector* m_grid = nullptr;
};

TEST_F(DirtyRectGridTest, ARectangleMarksTheCellsItsEdgesFallIn) {
  struct Case {
    const char* name;
    RECT rect;
    std::vector<RECT> cells;
  };
  std::vector<RECT> firstRow;
  for (int column = 0; column < 20; ++column) firstRow.push_back(Cell(column, 0));
  // A cell index is an edge divided by 100, with the right and bottom edges included: {150, 150,
  // 250, 250} spans columns 1 to 2 and rows 1 to 2, and {0, 0, 100, 100} reaches column 1 and row
  // 1 because 100 / 100 = 1.
  const Case cases[] = {
      {"across four cells", {150, 150, 250, 250}, {Cell(1, 1), Cell(2, 1), Cell(1, 2), Cell(2, 2)}},
      {"clamped to row 0", {-50, -50, 5000, 20}, firstRow},
      {"ending on a cell edge", {0, 0, 100, 100}, {Cell(0, 0), Cell(1, 0), Cell(0, 1), Cell(1, 1)}},
      {"inside one cell", {110, 210, 190, 290}, {Cell(1, 2)}},
      {"beyond the last cell", {1999, 1999, 5000, 5000}, {Cell(19, 19)}},
      {"one pixel at the origin", {0, 0, 1, 1}, {Cell(0, 0)}},
  };
  for (const Case& c : cases) {
    // One grid serves all cases, so cells left from the previous case would otherwise show up in
    // the next answer.
    m_grid->Clear();
    EXPECT_EQ(m_grid->AddRect(&c.rect), TRUE) << c.name;
    EXPECT_EQ(Rects(m_grid), c.cells) << c.name;
  }
}

TEST_F(DirtyRectGridTest, EmptyRectanglesAndNullMarkNothing) {
  // No width, no height, inverted across, inverted down. AddRect answers TRUE for them all, so its
  // result does not tell whether a cell was marked.
  const RECT cases[] = {{5, 5, 5, 9}, {5, 5, 9, 5}, {150, 0, 120, 50}, {0, 80, 50, 20}};
  for (const RECT& rect : cases) EXPECT_EQ(m_grid->AddRect(&rect), TRUE);
  EXPECT_EQ(m_grid->AddRect(nullptr), TRUE);
  EXPECT_TRUE(m_grid->IsEmpty());
  EXPECT_EQ(m_grid->GetRects(nullptr, 0), 0);
}

TEST_F(DirtyRectGridTest, GetRectsAnswersEveryDirtyCellButWritesAtMostN) {
  const RECT rect{150, 150, 250, 250};
  ASSERT_TRUE(m_grid->AddRect(&rect));
  const RECT sentinel{-7, -7, -7, -7};
  std::vector<RECT> buffer(3, sentinel);
  // The answer is the full count of 4 although two were written, so a caller must not take it for
  // the number copied.
  EXPECT_EQ(m_grid->GetRects(buffer.data(), 2), 4);
  EXPECT_EQ(buffer[0], Cell(1, 1));
  EXPECT_EQ(buffer[1], Cell(2, 1));
  EXPECT_EQ(buffer[2], sentinel);
  buffer.assign(3, sentinel);
  EXPECT_EQ(m_grid->GetRects(buffer.data(), -1), 4);
  EXPECT_EQ(m_grid->GetRects(buffer.data(), 0), 4);
  EXPECT_EQ(buffer[0], sentinel);
}

TEST_F(DirtyRectGridTest, EveryCellDirtyGivesFourHundredRectangles) {
  const RECT everything{-100, -100, 3000, 3000};
  ASSERT_TRUE(m_grid->AddRect(&everything));
  EXPECT_EQ(m_grid->GetRects(nullptr, 0), 400);
  const std::vector<RECT> rects = Rects(m_grid);
  ASSERT_EQ(rects.size(), 400u);
  EXPECT_EQ(rects.front(), Cell(0, 0));
  EXPECT_EQ(rects[20], Cell(0, 1));
  EXPECT_EQ(rects.back(), Cell(19, 19));
}

TEST_F(DirtyRectGridTest, NeedsRectClearsTheCellsOfTheRectangle) {
  const RECT all{0, 0, 250, 250};
  ASSERT_TRUE(m_grid->AddRect(&all));
  ASSERT_EQ(m_grid->GetRects(nullptr, 0), 9);
  const RECT middle{150, 150, 160, 160};
  // NeedsRect changes the grid: the rectangle lies in cell (1, 1), which becomes clean and leaves
  // 8 of the 9. Null also answers TRUE but clears nothing.
  EXPECT_EQ(m_grid->NeedsRect(&middle), TRUE);
  EXPECT_EQ(m_grid->NeedsRect(nullptr), TRUE);
  auto* grid = dynamic_cast<DirtyRectGrid*>(m_grid);
  ASSERT_NE(grid, nullptr);
  EXPECT_FALSE(grid->IsCellDirty(1, 1));
  EXPECT_TRUE(grid->IsCellDirty(0, 0));
  EXPECT_EQ(m_grid->GetRects(nullptr, 0), 8);
}

TEST_F(DirtyRectGridTest, IsDisjointLooksAtTheCellsOfTheClampedRectangle) {
  const RECT marked{100, 0, 300, 50};  // cells (1, 0), (2, 0) and (3, 0)
  ASSERT_TRUE(m_grid->AddRect(&marked));
  struct Case {
    const char* name;
    RECT rect;
    BOOL disjoint;
  };
  // The rectangle ending at 100 shares no pixel with the marked one, yet its edge falls in cell
  // (1, 0). The inverted one lies over dirty columns 1 and 2 but counts as empty.
  const Case cases[] = {
      {"in a dirty cell", {150, 10, 160, 20}, FALSE},
      {"in a clean cell", {0, 0, 50, 50}, TRUE},
      {"ending on a dirty cell's edge", {0, 0, 100, 50}, FALSE},
      {"a row below", {100, 110, 300, 150}, TRUE},
      {"inverted over dirty cells", {250, 0, 150, 50}, TRUE},
  };
  for (const Case& c : cases) EXPECT_EQ(m_grid->IsDisjoint(&c.rect), c.disjoint) << c.name;
  EXPECT_EQ(m_grid->IsDisjoint(nullptr), TRUE);
  EXPECT_EQ(m_grid->GetRects(nullptr, 0), 3);
}

TEST_F(DirtyRectGridTest, ClearEmptiesTheGridAndOffsetDoesNothing) {
  const RECT rect{150, 150, 250, 250};
  EXPECT_TRUE(m_grid->IsEmpty());
  ASSERT_TRUE(m_grid->AddRect(&rect));
  EXPECT_FALSE(m_grid->IsEmpty());
  // A shift of 300 is exactly three cells, so a grid that followed it would fail the next
  // comparison.
  m_grid->Offset(300, 300);
  EXPECT_EQ(Rects(m_grid), (std::vector<RECT>{Cell(1, 1), Cell(2, 1), Cell(1, 2), Cell(2, 2)}));
  EXPECT_EQ(m_grid->Clear(), 1);
  EXPECT_TRUE(m_grid->IsEmpty());
  EXPECT_EQ(m_grid->GetRects(nullptr, 0), 0);
}

}  // namespace
