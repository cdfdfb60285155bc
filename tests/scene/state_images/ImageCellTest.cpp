// The image cell: the cell size from a loaded strip of ten, columns counted with a last
// partial cell, the index choosing row and column, and the cell sizes that leave nothing to
// draw.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "StateImageTestBase.h"
#include "scene/painting/PaintRecordList.h"
#include "scene/state_images/CImageCell.h"

using namespace Orvic;

namespace {

using OrvicTest::StateImageTestBase;

// Registers three pictures whose sizes make the cell arithmetic visible, then leaves each test to
// load one of them. A cell takes its size either from its own LoadImage, which divides a strip
// into ten, or from the default 71 x 96 when the picture is loaded directly.
class ImageCellTest : public StateImageTestBase {
 protected:
  void SetUp() override {
    StateImageTestBase::SetUp();
    Factory2D()->AddFile(L"strip.png", 710, 96);
    // Ten cells of 71 use 710 columns, and the 5 left over count as an eleventh, partial column.
    // Index 10 therefore stays in row 0 at x 710 instead of wrapping to a second row.
    Factory2D()->AddFile(L"wide.png", 715, 96);
    // Two columns by two rows at the default cell size, so an index above 1 has to reach the
    // second row.
    Factory2D()->AddFile(L"sheet.png", 142, 192);
  }
  CImageCell* Cell() { return New<CImageCell>(kImageCellId); }
};

TEST_F(ImageCellTest, TheIndexChoosesTheCellDrawnAtThePosition) {
  struct Case {
    const wchar_t* path;
    bool loadAsStrip;  // LoadImage of the cell, else the default 71 x 96 cells
    int index;
    int phaseX;  // picture column at the cell's left edge
    int phaseY;
    std::string destination;
  };
  // For the sheet, index 3 with two columns gives row 1 and column 1, hence phase 71,96; index 2
  // gives row 1 and column 0. In the strip, index 9 starts at 9 * 71 = 639. The partial cell of
  // wide.png still gets a full 71 x 96 destination.
  const Case cases[] = {{L"strip.png", true, 9, 639, 0, "10,20 71x96"},
                        {L"strip.png", true, 0, 0, 0, "10,20 71x96"},
                        {L"wide.png", true, 10, 710, 0, "10,20 71x96"},
                        {L"sheet.png", false, 3, 71, 96, "10,20 71x96"},
                        {L"sheet.png", false, 2, 0, 96, "10,20 71x96"}};
  for (const Case& c : cases) {
    CImageCell* cell = Cell();
    if (c.loadAsStrip) {
      cell->LoadImage(c.path);
    } else {
      // Going through the picture leaves the cell size alone; dividing this 142-wide sheet by ten
      // would give cells of 14.
      cell->GetPicture()->LoadImage(c.path);
    }
    cell->SetCellIndex(c.index);
    EXPECT_EQ(cell->GetWidth(), 71);
    EXPECT_EQ(cell->GetHeight(), 96);
    const RECT clip{0, 0, 500, 500};
    // The recorded calls pile up over the loop, so the count is compared with the one before this
    // draw.
    const std::size_t before = DrawerCalls().size();
    EXPECT_EQ(cell->Draw(&m_canvas, 10, 20, &clip), 1);
    ASSERT_EQ(DrawerCalls().size(), before + 1);
    const auto record = DrawerCalls().back().RecordAs<ImageDrawParams>();
    EXPECT_EQ(record.tilePhaseX, c.phaseX) << c.index;
    EXPECT_EQ(record.tilePhaseY, c.phaseY) << c.index;
    EXPECT_EQ(Destinations().back(), c.destination) << c.index;
    Orvic::PaintRecordList list;
    // The record path has to choose the same picture column as the direct draw.
    cell->CollectPaintRecords(&list, 10, 20, clip);
    ASSERT_EQ(list.GetPairCount(), 1);
    EXPECT_EQ(static_cast<const ImageDrawParams*>(list.GetPairs()[0].record)->tilePhaseX, c.phaseX);
  }
}

TEST_F(ImageCellTest, TheClipCutsTheCellAndANewIndexShowsAtTheNextPaintWithoutTellingTheScene) {
  CImageCell* cell = Cell();
  cell->LoadImage(L"strip.png");
  cell->SetOwner(&m_boundsScene, &m_host);
  // The right edge at 40 cuts the 71-wide cell, which gives the 40x96 destinations below.
  const RECT clip{0, 0, 40, 500};
  cell->Draw(&m_canvas, 0, 0, &clip);
  cell->SetCellIndex(4);
  // Changing the index neither invalidates nor reports a change, so whoever changes it must bring
  // about the repaint.
  EXPECT_TRUE(m_host.invalidated.empty());
  EXPECT_TRUE(m_boundsScene.changes.empty());
  cell->Draw(&m_canvas, 0, 0, &clip);
  EXPECT_EQ(Destinations(), (std::vector<std::string>{"0,0 40x96", "0,0 40x96"}));
  // Index 4 starts at 4 * 71 = 284; the clip begins at the cell's left edge and adds nothing to
  // the phase.
  EXPECT_EQ(TilePhasesX(), (std::vector<int>{0, 284}));
  const RECT away{200, 0, 300, 100};
  EXPECT_EQ(cell->Draw(&m_canvas, 0, 0, &away), 1) << "the picture decides about an empty clip";
  EXPECT_EQ(DrawerCalls().size(), 2U);
}

TEST_F(ImageCellTest, CellSizesThatLeaveNoColumnDrawNothing) {
  struct Case {
    int width;
    int height;
  };
  // The negative widths lie below, at and above the picture's 710 in magnitude, and INT_MIN has no
  // positive counterpart in an int.
  const Case cases[] = {{0, 96}, {71, 0}, {-1, 96}, {71, -5}, {-800, 96}, {-710, 96}, {INT_MIN, 96}};
  for (const Case& c : cases) {
    CImageCell* cell = Cell();
    cell->LoadImage(L"strip.png");
    cell->SetCellSize(c.width, c.height);
    cell->SetCellIndex(3);
    const RECT clip{0, 0, 500, 500};
    EXPECT_EQ(cell->Draw(&m_canvas, 0, 0, &clip), 0) << c.width << "x" << c.height;
    Orvic::PaintRecordList list;
    EXPECT_EQ(cell->CollectPaintRecords(&list, 0, 0, clip), 0) << c.width << "x" << c.height;
    EXPECT_EQ(list.GetPairCount(), 0);
  }
  EXPECT_TRUE(DrawerCalls().empty());
}

TEST_F(ImageCellTest, HugeSizesAndIndexesDrawWithoutWrappingAround) {
  CImageCell* cell = Cell();
  cell->LoadImage(L"strip.png");
  cell->SetCellSize(INT_MAX, INT_MAX);
  cell->SetCellIndex(INT_MAX);
  const RECT clip{0, 0, 500, 500};
  EXPECT_EQ(cell->Draw(&m_canvas, 100, 100, &clip), 0) << "the picture would lie beyond the coordinates";
  cell->SetCellSize(71, 96);
  cell->SetCellIndex(INT_MIN);
  EXPECT_EQ(cell->Draw(&m_canvas, 100, 100, &clip), 0);
  // Unlike INT_MIN, the small negative index stays within the coordinates, so it is the one draw
  // of the three that reaches the drawer.
  cell->SetCellIndex(-1);
  EXPECT_EQ(cell->Draw(&m_canvas, 100, 100, &clip), 1) << "a row above the picture is still handed to it";
  EXPECT_EQ(DrawerCalls().size(), 1U);
}

TEST_F(ImageCellTest, AFailedLoadLeavesCellsOfNothingAndTheRestIsFixed) {
  CImageCell* cell = Cell();
  const RECT clip{0, 0, 500, 500};
  EXPECT_EQ(cell->GetWidth(), 71);
  EXPECT_EQ(cell->Draw(&m_canvas, 0, 0, &clip), 0) << "no picture";
  cell->LoadImage(L"missing.png");
  // The size now comes from a picture that is not there, so the default 71 does not survive a
  // failed load.
  EXPECT_EQ(cell->GetWidth(), 0);
  EXPECT_EQ(cell->GetHeight(), 0);
  EXPECT_EQ(cell->Draw(&m_canvas, 0, 0, &clip), 0);
  cell->LoadImage(L"strip.png");
  EXPECT_EQ(cell->Draw(nullptr, 0, 0, &clip), 0);
  EXPECT_EQ(cell->HitTest(1, 1), 0);
  // The cell and its picture both stay opaque whatever alpha is set.
  cell->SetAlpha(10);
  EXPECT_EQ(cell->GetAlpha(), 255);
  EXPECT_EQ(cell->GetPicture()->GetElement()->GetAlpha(), 255);
  cell->SetOwner(&m_boundsScene, &m_host);
  EXPECT_EQ(cell->GetPicture()->GetElement()->IsShown(), 1);
  EXPECT_EQ(dynamic_cast<CImageFile*>(cell->GetPicture())->GetOwner(), nullptr) << "the picture gets no owner";
}

TEST_F(ImageCellTest, ThePictureEndsWithTheCell) {
  // Called before the count is taken, so that whatever it brings to life is not mistaken for a
  // leak of the cell.
  Loader();
  const std::size_t live = ComponentRegistry::GetLiveCount();
  CImageCell* cell = Cell();
  cell->LoadImage(L"strip.png");
  Drop(cell);
  cell->Release(0);
  EXPECT_EQ(ComponentRegistry::GetLiveCount(), live);
  // Components and factory images are counted apart, so both counts have to return to where they
  // were.
  for (const auto& image : Factory2D()->Images()) EXPECT_EQ(Factory2D()->References(image.get()), 0);
}

}  // namespace
