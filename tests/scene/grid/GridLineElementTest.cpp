// The grid-line element: its sorted row and column positions and the refusals of the line
// operations, the properties it takes out of a set, which lines fall inside a clip, the
// records and canvas calls of each line, and a dashed line's pixels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/properties/CommonPropertyKeys.h"
#include "host/canvas/CanvasTestKit.h"
#include "orvic/DrawRecords.h"
#include "orvic/IGridLineElement.h"
#include "runtime/StandInServiceFixture.h"
#include "runtime/memory/CPropertySet.h"
#include "scene/grid/CGridLineElement.h"
#include "scene/painting/PaintRecordList.h"
#include "support/RecordingCanvas.h"

using namespace Orvic;

namespace {

using Positions = std::vector<int>;

class GridLineElementTest : public OrvicTest::StandInServiceTest {
 protected:
  void SetUp() override {
    StandInServiceTest::SetUp();
    // The cast to the concrete class is needed for GetRows, GetPen and the other members the tests
    // read directly.
    m_grid = dynamic_cast<CGridLineElement*>(Make<IGridLineElement>(kGridLineElementId));
    ASSERT_NE(m_grid, nullptr);
  }
  void TearDown() override {
    // TearDown also runs after a fatal failure in SetUp, so the pointer may still be null. The
    // element is released before the base fixture takes its services down.
    if (m_grid != nullptr) m_grid->Release(0);
    StandInServiceTest::TearDown();
  }
  // Rows 10, 20, 30 and columns 5, 50.
  void SetStandardLines() {
    // The positions are given out of order on purpose, so that the ascending order seen later
    // comes from the element and not from the input.
    const int rows[] = {30, 10, 20};
    const int columns[] = {50, 5};
    // The two counts follow the arrays in the same order: three rows, then two columns.
    m_grid->SetLines(rows, columns, 3, 2);
  }
  Positions Rows() const { return Positions(m_grid->GetRows().begin(), m_grid->GetRows().end()); }
  Positions Columns() const { return Positions(m_grid->GetColumns().begin(), m_grid->GetColumns().end()); }
  // The (from, to) points of the collected lines as "x,y-x,y".
  std::vector<std::string> Collected(int x, int y, RECT clip) {
    Orvic::PaintRecordList list;
    // The answer is 1 even when no line falls inside the clip; an empty result shows only in the
    // pair count.
    EXPECT_EQ(m_grid->CollectPaintRecords(&list, x, y, clip), 1);
    std::vector<std::string> lines;
    for (int i = 0; i < list.GetPairCount(); ++i) {
      // The record belongs to the list, so its points are turned into text before the list goes
      // out of scope at the end of this method.
      const auto* r = static_cast<const GridLineRecord*>(list.GetPairs()[i].record);
      lines.push_back(std::to_string(r->from.x) + "," + std::to_string(r->from.y) + "-" + std::to_string(r->to.x) +
                      "," + std::to_string(r->to.y));
    }
    return lines;
  }

  CGridLineElement* m_grid = nullptr;
};

TEST_F(GridLineElementTest, AddLineKeepsThePositionsAscendingAfterEqualOnes) {
  SetStandardLines();
  EXPECT_EQ(Rows(), (Positions{10, 20, 30}));
  EXPECT_EQ(Columns(), (Positions{5, 50}));
  // The answer is the index at which the line was put, here between 10 and 20.
  EXPECT_EQ(m_grid->AddLine(15, kGridLineRow), 1);
  EXPECT_EQ(Rows(), (Positions{10, 15, 20, 30}));
  // The new 20 goes behind the one already at index 2, so equal positions are kept twice and the
  // later one gets the higher index.
  EXPECT_EQ(m_grid->AddLine(20, kGridLineRow), 3);
  EXPECT_EQ(Rows(), (Positions{10, 15, 20, 20, 30}));
  // 0 is the lowest position accepted; it goes in front of 5 and 50.
  EXPECT_EQ(m_grid->AddLine(0, kGridLineColumn), 0);
}

TEST_F(GridLineElementTest, FindAndGetLinePosition) {
  SetStandardLines();
  EXPECT_EQ(m_grid->FindLine(20, kGridLineRow), 1);
  // The search wants an exact match: 25 lies between two rows and gives -1, not the nearest line.
  EXPECT_EQ(m_grid->FindLine(25, kGridLineRow), -1);
  EXPECT_EQ(m_grid->FindLine(50, kGridLineColumn), 1);
  EXPECT_EQ(m_grid->GetLinePosition(2, kGridLineRow), 30);
  // With three rows the valid indexes are 0 to 2. Positions are never negative, so -1 cannot be
  // mistaken for a real one.
  EXPECT_EQ(m_grid->GetLinePosition(3, kGridLineRow), -1);
  EXPECT_EQ(m_grid->GetLinePosition(-1, kGridLineRow), -1);
}

TEST_F(GridLineElementTest, LineOperationsFollowTheirOrderRules) {
  struct Case {
    const char* name;
    // A plain function pointer is enough, because the lambdas in the table capture nothing and get
    // the element as their argument.
    BOOL (*op)(CGridLineElement*);
    BOOL answer;
    Positions rows;
  };
  // A single move may break the ascending order, as 10, 40, 30 shows, while the shifts are refused
  // when they would. From index 1 by -15, 20 would become 5 and fall below 10; up to index 1 by
  // 15, it would become 35 and pass 30. No result may go below 0, so -10 is fine for the first row
  // and -11 is not. Adding 0x7FFFFFF0 to 20 would pass the int range and is refused as well.
  const Case cases[] = {
      {"move 1 to 40 (not below its previous)", [](CGridLineElement* g) { return g->SetLinePosition(1, 40, 0); }, 1,
       {10, 40, 30}},
      {"move 1 to 5 (below previous only)", [](CGridLineElement* g) { return g->SetLinePosition(1, 5, 0); }, 1,
       {10, 5, 30}},
      {"move 0 to 25", [](CGridLineElement* g) { return g->SetLinePosition(0, 25, 0); }, 1, {25, 20, 30}},
      {"offset 2 by 7", [](CGridLineElement* g) { return g->OffsetLine(2, 7, 0); }, 1, {10, 20, 37}},
      {"shift from 1 by 5", [](CGridLineElement* g) { return g->ShiftLinesFrom(1, 5, 0); }, 1, {10, 25, 35}},
      {"shift from 1 by -15", [](CGridLineElement* g) { return g->ShiftLinesFrom(1, -15, 0); }, 0, {10, 20, 30}},
      {"shift from 0 by -10", [](CGridLineElement* g) { return g->ShiftLinesFrom(0, -10, 0); }, 1, {0, 10, 20}},
      {"shift from 0 by -11", [](CGridLineElement* g) { return g->ShiftLinesFrom(0, -11, 0); }, 0, {10, 20, 30}},
      {"shift up to 1 by 5", [](CGridLineElement* g) { return g->ShiftLinesUpTo(1, 5, 0); }, 1, {15, 25, 30}},
      {"shift up to 1 by 15", [](CGridLineElement* g) { return g->ShiftLinesUpTo(1, 15, 0); }, 0, {10, 20, 30}},
      {"shift up to 2 by 100", [](CGridLineElement* g) { return g->ShiftLinesUpTo(2, 100, 0); }, 1, {110, 120, 130}},
      {"shift up to 1 by -15", [](CGridLineElement* g) { return g->ShiftLinesUpTo(1, -15, 0); }, 0, {10, 20, 30}},
      // Bad input: refused with 0 and nothing changed.
      {"move 3", [](CGridLineElement* g) { return g->SetLinePosition(3, 1, 0); }, 0, {10, 20, 30}},
      {"move -1", [](CGridLineElement* g) { return g->SetLinePosition(-1, 1, 0); }, 0, {10, 20, 30}},
      {"move to -1", [](CGridLineElement* g) { return g->SetLinePosition(1, -1, 0); }, 0, {10, 20, 30}},
      {"move kind 2", [](CGridLineElement* g) { return g->SetLinePosition(1, 15, 2); }, 0, {10, 20, 30}},
      {"offset 3", [](CGridLineElement* g) { return g->OffsetLine(3, 1, 0); }, 0, {10, 20, 30}},
      {"offset below 0", [](CGridLineElement* g) { return g->OffsetLine(0, -11, 0); }, 0, {10, 20, 30}},
      {"shift from 3", [](CGridLineElement* g) { return g->ShiftLinesFrom(3, 1, 0); }, 0, {10, 20, 30}},
      {"shift up to -1", [](CGridLineElement* g) { return g->ShiftLinesUpTo(-1, 1, 0); }, 0, {10, 20, 30}},
      {"shift kind -1", [](CGridLineElement* g) { return g->ShiftLinesFrom(0, 1, -1); }, 0, {10, 20, 30}},
      {"shift from past int range", [](CGridLineElement* g) { return g->ShiftLinesFrom(1, 0x7FFFFFF0, 0); }, 0,
       {10, 20, 30}},
  };
  for (const Case& c : cases) {
    // The rows are cleared and set again for each case, so no case sees what the one before it
    // left.
    m_grid->ClearLines(kGridLineRow);
    const int rows[] = {10, 20, 30};
    m_grid->SetLines(rows, nullptr, 3, 0);
    EXPECT_EQ(c.op(m_grid), c.answer) << c.name;
    // The rows are checked for refused cases too: a refusal must leave all of them as they were,
    // with no shift carried out halfway.
    EXPECT_EQ(Rows(), c.rows) << c.name;
  }
}

TEST_F(GridLineElementTest, RemoveAndClearTouchOnlyTheirKind) {
  SetStandardLines();
  // A position below 0 and a kind other than row or column both give -1, which is never a valid
  // index.
  EXPECT_EQ(m_grid->AddLine(-1, kGridLineRow), -1);
  EXPECT_EQ(m_grid->AddLine(5, 2), -1);
  // These four calls have no answer to check. Index 3 is one past the last row, and 7 and 9 are
  // not line kinds, so the unchanged rows are the proof that they were ignored.
  m_grid->RemoveLine(3, kGridLineRow);
  m_grid->RemoveLine(-1, kGridLineRow);
  m_grid->RemoveLine(0, 7);
  m_grid->ClearLines(9);
  EXPECT_EQ(Rows(), (Positions{10, 20, 30}));
  m_grid->RemoveLine(1, kGridLineRow);
  EXPECT_EQ(Rows(), (Positions{10, 30}));
  m_grid->ClearLines(kGridLineColumn);
  EXPECT_TRUE(Columns().empty());
  EXPECT_EQ(Rows(), (Positions{10, 30}));
  // The counts of 5 must not be trusted when the arrays are null; nothing is read and nothing
  // already there is lost.
  m_grid->SetLines(nullptr, nullptr, 5, 5);
  EXPECT_EQ(Rows(), (Positions{10, 30}));
}

TEST_F(GridLineElementTest, PropertiesAreReadAndRemovedFromTheSet) {
  CPropertySetHolder set;
  ASSERT_TRUE(set);
  EXPECT_EQ(m_grid->LoadFromPropertySet(nullptr), 0);
  // An empty set answers 0, just like a null one: the answer tells whether a property was found.
  EXPECT_EQ(m_grid->LoadFromPropertySet(set.Get()), 0);
  set->SetInt(kPropGridMode, kGridModeRows);
  set->SetInt(kPropGridLineWidth, 3);
  set->SetDWord(kPropGridColor, 0x102030);
  set->SetInt(kPropGridStyle, kLineStyleDot);
  set->SetByte(Orvic::kPropAlpha, 90);
  EXPECT_EQ(m_grid->LoadFromPropertySet(set.Get()), 1);
  EXPECT_EQ(m_grid->GetGridMode(), kGridModeRows);
  EXPECT_EQ(m_grid->GetPen().width, 3);
  EXPECT_EQ(m_grid->GetPen().color, 0x102030u);
  EXPECT_EQ(m_grid->GetPen().style, kLineStyleDot);
  EXPECT_EQ(m_grid->GetAlpha(), 90);
  // Every property the element reads is also taken out of the set, so the same set cannot
  // configure a second element, and whatever reads it next no longer sees these keys.
  EXPECT_EQ(set->HasInt(kPropGridMode), 0);
  EXPECT_EQ(set->HasInt(kPropGridLineWidth), 0);
  EXPECT_EQ(set->HasDWord(kPropGridColor), 0);
  EXPECT_EQ(set->HasInt(kPropGridStyle), 0);
  EXPECT_EQ(set->HasByte(Orvic::kPropAlpha), 0);
}

TEST_F(GridLineElementTest, ALineOnTheClipsFarEdgeIsLeftToTheNextArea) {
  m_grid->AddLine(100, kGridLineRow);
  // The clip's bottom edge is exclusive. A row at 100 is outside a clip ending at 100 and inside
  // one ending at 101, so two areas that meet at 100 do not both draw it.
  EXPECT_TRUE(Collected(0, 0, RECT{0, 0, 200, 100}).empty());
  EXPECT_EQ(Collected(0, 0, RECT{0, 0, 200, 101}), std::vector<std::string>{"0,100-200,100"});
  // The element's position moves the lines; the clip bounds them.
  m_grid->AddLine(7, kGridLineColumn);
  // The row lies at 20 + 100 = 120 and the column at 10 + 7 = 17. Each line runs from one side of
  // the clip to the other, not over the element's own size.
  EXPECT_EQ(Collected(10, 20, RECT{15, 110, 40, 130}), (std::vector<std::string>{"15,120-40,120", "17,110-17,130"}));
  // Both lines just miss: the column at 17 is left of 18, and the row at 120 is below the end at
  // 119.
  EXPECT_TRUE(Collected(10, 20, RECT{18, 0, 40, 119}).empty());
}

TEST_F(GridLineElementTest, TheGridModeChoosesTheKindsCollected) {
  SetStandardLines();
  const RECT clip{0, 0, 100, 100};
  struct Case {
    int mode;
    size_t lines;
  };
  // Both kinds together give 3 + 2 = 5 lines; a mode of plain 0 collects nothing.
  for (const Case c : {Case{kGridModeBoth, 5}, Case{kGridModeRows, 3}, Case{kGridModeColumns, 2},
                       Case{kGridModeNone, 0}, Case{0, 0}}) {
    // A fresh set is made for each round, since loading takes the mode out of it.
    CPropertySetHolder set;
    set->SetInt(kPropGridMode, c.mode);
    m_grid->LoadFromPropertySet(set.Get());
    EXPECT_EQ(Collected(0, 0, clip).size(), c.lines) << c.mode;
  }
}

TEST_F(GridLineElementTest, RecordsCarryThePenAndAlphaWithTheGridDrawer) {
  m_grid->AddLine(4, kGridLineRow);
  CPropertySetHolder set;
  set->SetInt(kPropGridLineWidth, 2);
  set->SetDWord(kPropGridColor, 0xFF);
  set->SetInt(kPropGridStyle, kLineStyleDash);
  set->SetByte(Orvic::kPropAlpha, 128);
  m_grid->LoadFromPropertySet(set.Get());
  Orvic::PaintRecordList list;
  EXPECT_EQ(m_grid->CollectPaintRecords(nullptr, 0, 0, RECT{0, 0, 10, 10}), 0);
  ASSERT_EQ(m_grid->CollectPaintRecords(&list, 0, 0, RECT{0, 0, 10, 10}), 1);
  ASSERT_EQ(list.GetPairCount(), 1);
  // The pair carries the element's own drawer, and the id check below makes sure that it is the
  // one for grid lines, which must match the record type read from the pair.
  EXPECT_EQ(list.GetPairs()[0].drawer, static_cast<void*>(m_grid->GetLineDrawer()));
  EXPECT_EQ(m_grid->GetLineDrawer()->GetComponentId(), kGridLineRecordDrawerId);
  const auto* record = static_cast<const GridLineRecord*>(list.GetPairs()[0].record);
  EXPECT_EQ(record->alpha, 128);
  // No property in the set touches the pen's kind, so it stays 0 while colour, width and style
  // follow the set.
  EXPECT_EQ(record->pen.kind, 0);
  EXPECT_EQ(record->pen.color, 0xFFu);
  EXPECT_EQ(record->pen.width, 2);
  EXPECT_EQ(record->pen.style, kLineStyleDash);
}

TEST_F(GridLineElementTest, DrawCallsFillRectPointsOncePerCollectedLine) {
  SetStandardLines();
  OrvicTest::RecordingCanvas canvas(1);
  // This clip leaves out the row at 30 and the column at 50, so three of the five lines remain.
  const RECT clip{0, 0, 40, 25};
  // A null canvas is refused with 0, before anything could be drawn.
  EXPECT_EQ(m_grid->Draw(nullptr, 0, 0, &clip), 0);
  EXPECT_EQ(m_grid->Draw(&canvas, 0, 0, &clip), 1);
  // Rows come before columns, and each line spans the clip, 0 to 40 across and 0 to 25 down. The
  // pen was never loaded, so the calls show the defaults: colour 0x0, width 1 and alpha 255.
  EXPECT_EQ(canvas.Calls(), (std::vector<std::string>{"FillRectPoints(0,10,40,10,0,0x0,1,0,255)",
                                                      "FillRectPoints(0,20,40,20,0,0x0,1,0,255)",
                                                      "FillRectPoints(5,0,5,25,0,0x0,1,0,255)"}));
}

TEST_F(GridLineElementTest, SizeHitTestAndBounds) {
  // The first argument is the height and the second the width here, the reverse of what the frame
  // elements take; swapping them would make the hit test below fail.
  m_grid->SetSize(30, 50);
  EXPECT_EQ(m_grid->GetHeight(), 30);
  EXPECT_EQ(m_grid->GetWidth(), 50);
  // 49,29 is the last point inside a width of 50 and a height of 30, and x 50 is already outside.
  EXPECT_EQ(m_grid->HitTest(49, 29), 1);
  EXPECT_EQ(m_grid->HitTest(50, 0), 0);
  EXPECT_EQ(m_grid->IsTransparentAt(1, 1), 0);
}

TEST_F(GridLineElementTest, ADashedLineShowsItsPatternFromItsFromPoint) {
  auto canvas = OrvicTest::MakeCanvas(kChannel4CanvasId, 60, 8);
  ASSERT_TRUE(canvas);
  const RECT all{0, 0, 60, 8};
  // The canvas is painted black first, so that the gaps of the white line have a known colour to
  // be compared with.
  canvas->FillRect(&all, OrvicTest::kBlack, 255);
  m_grid->AddLine(3, kGridLineRow);
  CPropertySetHolder set;
  set->SetDWord(kPropGridColor, OrvicTest::kWhite);
  // The width is not set, so the line keeps its default of one pixel; the checks of the rows above
  // and below rely on that.
  set->SetInt(kPropGridStyle, kLineStyleDash);
  m_grid->LoadFromPropertySet(set.Get());
  ASSERT_EQ(m_grid->Draw(canvas.get(), 0, 0, &all), 1);
  // 18 on, 6 off from x 0.
  for (int x = 0; x < 60; ++x) {
    // The pattern repeats every 18 + 6 = 24 pixels: x 0 to 17 is on, 18 to 23 off, 24 to 41 on
    // again. The last dash starts at 48 and runs to the canvas edge at 59.
    const bool on = x % 24 < 18;
    EXPECT_EQ(OrvicTest::Pixel(canvas.get(), x, 3), on ? OrvicTest::kOpaqueWhite : OrvicTest::kOpaqueBlack) << x;
    // Rows 2 and 4 must stay black along the whole length, which shows that the line does not
    // spread beyond row 3.
    EXPECT_EQ(OrvicTest::Pixel(canvas.get(), x, 2), OrvicTest::kOpaqueBlack) << x;
    EXPECT_EQ(OrvicTest::Pixel(canvas.get(), x, 4), OrvicTest::kOpaqueBlack) << x;
  }
}

}  // namespace
