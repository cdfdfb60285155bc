// The table's view on a restored page: grid and split lines, the two scroll offsets and the rows
// they hide, the notifications of Refresh and EnsureRowVisible, selection and hover marks, and a
// table painted headless that a click through the window reaches and a host's hook scrolls.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "TableFixture.h"
#include "framework/cores/ControlCoreKeys.h"
#include "orvic/IPropertySet.h"
#include "platform/User.h"
#include "platform/WindowConstants.h"
#include "runtime/memory/CPropertySet.h"

using namespace Orvic;

namespace OrvicTest {
namespace {

// ---------------------------------------------------------------------------------------
// Grid and split lines
// ---------------------------------------------------------------------------------------

TEST_F(TableTest, ANewTableDrawsRowLinesOverItsWholeHeightAndColumnLinesAtTheRightEdges) {
  ASSERT_NE(Restore(), 0);
  EXPECT_EQ(Table()->GetRowCount(), 0);
  // The control is 100 pixels high and rows are 20, so the lines fall at 20, 40, 60 and 80 even
  // with no rows to separate.
  EXPECT_EQ(Lines(Core()->GetGridElement(), kGridLineRow), (std::vector<int>{20, 40, 60, 80}));
  EXPECT_TRUE(Lines(Core()->GetGridElement(), kGridLineColumn).empty());
  Fill({60, 40, 150}, 8);
  Table()->Refresh();
  EXPECT_EQ(Lines(Core()->GetGridElement(), kGridLineColumn), (std::vector<int>{59, 99}))
      << "the last column's edge lies beyond the control";
  // Refresh is not called again from here on, so each scroll has to move the lines by itself. The
  // right edges 60, 100 and 250 give 60 - 1 - 30 = 29, 69 and 219.
  Table()->SetHScrollPos(30);
  EXPECT_EQ(Lines(Core()->GetGridElement(), kGridLineColumn), (std::vector<int>{29, 69, 219}))
      << "right edge - 1 - scrollX";
  Table()->SetVScrollPos(15);
  // The rows are 160 pixels high, so 15 is within reach. The line at 20 moves to 5, and a fifth
  // line enters from below at 100 - 15 = 85.
  EXPECT_EQ(Lines(Core()->GetGridElement(), kGridLineRow), (std::vector<int>{5, 25, 45, 65, 85}));
  // The width comes before the column index. The columns are now 10, 40 and 210 wide, so after
  // scrolling by 20 their edges fall at -11, 29 and 239, and only the middle one is listed.
  Table()->SetColumnWidth(10, 0, 0);
  Table()->SetColumnWidth(210, 2, 0);
  Table()->SetHScrollPos(20);
  EXPECT_EQ(Lines(Core()->GetGridElement(), kGridLineColumn), (std::vector<int>{29}))
      << "the first column's edge left of the view is left out";
}

TEST_F(TableTest, TheSplitLineShowsOnlyInsideTheControlWithItsLineOnX) {
  ASSERT_NE(Restore({{L"DotLineWidth", L"4"}}), 0);
  auto* split = Core()->GetSplitElement();
  ASSERT_NE(split, nullptr);
  EXPECT_EQ(split->GetWidth(), 6) << "DotLineWidth + 2";
  EXPECT_EQ(split->GetHeight(), 100);
  EXPECT_EQ(Lines(split, kGridLineColumn), (std::vector<int>{3})) << "DotLineWidth / 2 + 1";
  EXPECT_EQ(split->IsShown(), 0);
  Table()->ShowSplitLine(50);
  EXPECT_NE(split->IsShown(), 0);
  // The element is placed left of x by the offset of its line: with DotLineWidth 4 that is 4 / 2 +
  // 1 = 3, so x 50 puts its left side at 47.
  EXPECT_EQ(Core()->GetSplitLeft() + 3, 50) << "its line lies on x";
  Table()->ShowSplitLine(0);
  EXPECT_EQ(split->IsShown(), 0);
  // The line is shown again first, so that the hidden state checked below comes from x 200 and not
  // from the earlier call with 0.
  Table()->ShowSplitLine(50);
  Table()->ShowSplitLine(200);
  EXPECT_EQ(split->IsShown(), 0) << "the control's width hides it too";

  CPropertySetHolder set;
  // An odd width pins the integer division: 9 + 2 = 11 for the element and 9 / 2 + 1 = 5 for the
  // line. The split line is hidden at this point, so the visible property must also bring it back.
  set->SetDWord(kPropTableDotLineWidth, 9);
  set->SetInt(kPropTableSplitVisible, 1);
  Table()->SetProperty(set.Get());
  EXPECT_EQ(split->GetWidth(), 11);
  EXPECT_EQ(Lines(split, kGridLineColumn), (std::vector<int>{5}));
  EXPECT_NE(split->IsShown(), 0);
}

// ---------------------------------------------------------------------------------------
// Scrolling
// ---------------------------------------------------------------------------------------

TEST_F(TableTest, ScrollOffsetsStayBetweenZeroAndTheContentBeyondTheControl) {
  ASSERT_NE(Restore(), 0);
  Fill({100, 100, 100}, 3);
  struct Case {
    int asked;
    int scrollX;
  };
  // Three columns of 100 in a control 200 wide leave offsets 0 to 100, and requests outside are
  // clamped, not refused. The order matters: the last case leaves the offset at 40, which puts
  // column 1 at 100 - 40 = 60 in the check after the loop.
  for (const Case c : {Case{-10, 0}, Case{1000, 100}, Case{40, 40}}) {
    Table()->SetHScrollPos(c.asked);
    EXPECT_EQ(Core()->GetScrollX(), c.scrollX) << c.asked;
  }
  EXPECT_EQ(CellRect(0, 1).left, 60) << "the cells moved with it";
  Table()->SetVScrollPos(50);
  EXPECT_EQ(Core()->GetScrollY(), 0) << "60 pixels of rows fit";
  // Deleting from the right keeps index 1 valid for the second call. The remaining 100 pixels fit
  // the control, so the offset of 40 must fall to 0 without any scroll call.
  Table()->DeleteColumn(2, 0);
  Table()->DeleteColumn(1, 0);
  EXPECT_EQ(Core()->GetScrollX(), 0) << "content narrower than the control";
  Table()->SetHScrollPos(30);
  EXPECT_EQ(Core()->GetScrollX(), 0);
}

TEST_F(TableTest, RowsOutsideTheControlAreHiddenNotDestroyed) {
  ASSERT_NE(Restore(), 0);
  Fill({60, 40}, 12);
  // The id is kept to compare after the scroll: the same id in the same cell shows that the
  // control was only hidden and not created anew.
  const int below = CellId(9, 0);
  EXPECT_EQ(m_lib->GetControl(below)->IsVisible(), 0) << "row 9 starts at 180";
  EXPECT_NE(m_lib->GetControl(CellId(4, 1))->IsVisible(), 0);
  // This is the furthest offset, 12 * 20 - 100 = 140. It moves row 9 from 180 to 40 and row 0 to
  // -140, out of view.
  Table()->SetVScrollPos(140);
  EXPECT_EQ(Core()->GetScrollY(), 140);
  EXPECT_EQ(CellId(9, 0), below);
  EXPECT_NE(m_lib->GetControl(below)->IsVisible(), 0);
  EXPECT_EQ(CellRect(9, 0).top, 40);
  EXPECT_EQ(m_lib->GetControl(CellId(0, 0))->IsVisible(), 0);
  Table()->DeleteAllRow();
  EXPECT_EQ(Core()->GetScrollY(), 0);
}

TEST_F(TableTest, AfterEveryScrollExactlyTheRowsReachingIntoTheControlShow) {
  ASSERT_NE(Restore(), 0);  // 100 pixels high, rows of 20
  Fill({60, 40}, 200);
  const auto expectShown = [this](const char* when) {
    SCOPED_TRACE(when);
    const int y = Core()->GetScrollY();
    for (int row = 0; row < 200; ++row) {
      const int top = row * 20 - y;
      // Rows that merely touch an edge count as inside. At offset 20, row 0 spans -20 to 0 and row
      // 6 starts at 100, so rows 0 to 6 show; at offset 30 only rows 1 to 6 do.
      const bool inside = top <= 100 && top + 20 >= 0;
      for (int column = 0; column < 2; ++column) {
        // A failed ASSERT leaves only this lambda, so the offsets that follow are still tried. The
        // trace set above names the offset in the message.
        ASSERT_EQ(m_lib->GetControl(CellId(row, column))->IsVisible() != 0, inside) << row << "," << column;
        // Positions are compared for shown rows only; where a hidden row's cells stand is left
        // open.
        if (inside) {
          EXPECT_EQ(CellRect(row, column).top, top) << row;
        }
      }
    }
  };
  // The offsets mix steps that keep most rows in view, jumps that share no row with the last view,
  // both ends of the range (200 * 20 - 100 = 3900) and places not aligned to a row, such as 17.
  const int offsets[] = {20, 40, 30, 2000, 1990, 0, 3900, 17};
  for (const int offset : offsets) {
    Table()->SetVScrollPos(offset);
    expectShown(std::to_string(offset).c_str());
  }
  // Rows that come and go in between: the next scroll still leaves only the right ones.
  Table()->DeleteRow(0, 0);
  // The insertion brings the count back to 200, which the loop in the lambda relies on.
  Table()->InsertRow(0, 0, 0);
  Table()->SetVScrollPos(400);
  expectShown("after rows changed");
}

TEST_F(TableTest, EnsureRowVisibleScrollsARowBelowToTheBottomAndReportsBoth) {
  ASSERT_NE(Restore(), 0);
  Fill({60, 40}, 12);
  Table()->EnsureRowVisible(2);
  EXPECT_TRUE(Fired().empty()) << "a visible row changes nothing";
  EXPECT_EQ(Core()->GetScrollY(), 0);
  // Row 7 spans 140 to 160, so the smallest scroll that shows it whole is 160 - 100 = 60. The
  // reported size is that of the content: 60 + 40 wide and 12 * 20 high.
  Table()->EnsureRowVisible(7);
  EXPECT_EQ(Core()->GetScrollY(), 60) << "its bottom (160) meets the control's bottom";
  EXPECT_EQ(CellRect(7, 0).bottom, 100);
  EXPECT_EQ(Fired(), (std::vector<std::string>{"T_Pos(0,60)", "T_Size(100,240)"}));
  DefaultRecordingScriptHost().ClearRecords();
  Table()->ScrollRowToTop(2);
  EXPECT_EQ(Core()->GetScrollY(), 40);
  EXPECT_EQ(Fired(), (std::vector<std::string>{"T_Pos(0,40)", "T_Size(100,240)"}));
  DefaultRecordingScriptHost().ClearRecords();
  // Valid rows are 0 to 11. An index one past the end and a negative one must be ignored, with no
  // scroll and no report.
  Table()->EnsureRowVisible(12);
  Table()->ScrollRowToTop(-1);
  EXPECT_TRUE(Fired().empty());
}

// ---------------------------------------------------------------------------------------
// Refresh
// ---------------------------------------------------------------------------------------

TEST_F(TableTest, WithoutAutomaticRefreshNothingIsReportedUntilItIsSwitchedOnAgain) {
  ASSERT_NE(Restore(), 0);
  Fill({60, 40}, 0);
  Table()->SetAutoRefresh(0);
  EXPECT_EQ(Table()->InsertRow(0, 0, 1), 1);
  EXPECT_EQ(Table()->AppendRows(2, 1), 1);
  EXPECT_TRUE(Fired().empty());
  Table()->SetAutoRefresh(1);
  // One pair of reports stands for both changes made in the meantime: one inserted and two
  // appended rows make 3 * 20 = 60 pixels.
  EXPECT_EQ(Fired(), (std::vector<std::string>{"T_Pos(0,0)", "T_Doc(100,60)"}));
  std::vector<int> keys;
  for (const auto& [id, key] : m_hook.heard)
    if (id == m_table && (key == 0x301402 || key == 0x301107)) keys.push_back(key);
  // The hook's events are narrowed to this table and these two keys, so others it hears cannot
  // upset the check of their order.
  EXPECT_EQ(keys, (std::vector<int>{0x301402, 0x301107}));
  const auto doc = DefaultRecordingScriptHost().GetCallsTo("T_Doc");
  ASSERT_EQ(doc.size(), 1u);
  EXPECT_EQ(doc[0].signature, "oiii");
}

// ---------------------------------------------------------------------------------------
// Selection and hover marks
// ---------------------------------------------------------------------------------------

TEST_F(TableTest, SelectionAndHoverMarksFollowTheirCellsAndBackgrounds) {
  ASSERT_NE(Restore(), 0);
  Fill({60, 40}, 3);
  EXPECT_TRUE(Table()->GetSelectedItem() == (TableCellPair{-1, -1}));
  // Pairs hold the column first and then the row, the reverse of CellId and CellRect.
  Table()->SelectItem(1, 2);
  EXPECT_TRUE(Table()->GetSelectedItem() == (TableCellPair{1, 2}));
  IImageElement* selection = Core()->GetSelectBackground();
  ASSERT_NE(selection, nullptr);
  EXPECT_NE(selection->IsShown(), 0);
  Table()->SelectItem(-1, 1);
  EXPECT_TRUE(Table()->GetSelectedItem() == (TableCellPair{1, 2})) << "(-1, row) does nothing";
  Table()->SelectItem(5, 0);
  EXPECT_TRUE(Table()->GetSelectedItem() == (TableCellPair{1, 2}));
  Core()->SetFullRowClip(1);
  EXPECT_EQ(Core()->GetFullRowClip(), 1);
  // Only -1 for both clears the selection; the calls above with one part out of range left it as
  // it was.
  Table()->SelectItem(-1, -1);
  EXPECT_TRUE(Table()->GetSelectedItem() == (TableCellPair{-1, -1}));
  EXPECT_EQ(selection->IsShown(), 0);

  TableCellPair hover{};
  EXPECT_EQ(Table()->GetHoverItem(&hover), 0);
  Table()->SetHoverItem(0, 1, 1);
  EXPECT_EQ(Table()->GetHoverItem(&hover), 1);
  EXPECT_TRUE(hover == (TableCellPair{0, 1}));
  EXPECT_NE(Core()->GetHoverBackground()->IsShown(), 0);
  // Four calls of SelectItem give two pairs of reports: those that were ignored add none, and
  // neither does setting the hover cell.
  EXPECT_EQ(Fired(), (std::vector<std::string>{"T_Pos(0,0)", "T_Doc(100,60)", "T_Pos(0,0)", "T_Doc(100,60)"}))
      << "two refreshes of the selection";
  Table()->SetHoverItem(0, 1, 0);
  EXPECT_EQ(Table()->GetHoverItem(&hover), 0);
  // Columns span 0 to 60 and 60 to 100, rows end at 60. Right of the columns the row is still
  // found, but below the last row both parts are -1, even though x 70 lies in column 1.
  EXPECT_TRUE(Table()->HitTestFrom(m_table, 70, 45) == (TableCellPair{1, 2}));
  EXPECT_TRUE(Table()->HitTestFrom(m_table, 150, 45) == (TableCellPair{-1, 2}));
  EXPECT_TRUE(Table()->HitTestFrom(m_table, 70, 75) == (TableCellPair{-1, -1}));
}

// ---------------------------------------------------------------------------------------
// End to end
// ---------------------------------------------------------------------------------------

bool TableInk(std::uint32_t pixel) {
  // A pixel counts as ink when red, green and blue are all below half; alpha is ignored. Black
  // grid lines pass too, so the boxes searched must leave them out.
  return ((pixel >> 16) & 0xFF) < 0x80 && ((pixel >> 8) & 0xFF) < 0x80 && (pixel & 0xFF) < 0x80;
}

TEST_F(TableTest, ARestoredTablePaintsItsGridAndCellsAndAHookScrollsItOnAClick) {
  // After the column widths, each cell takes two fields, its text and an image that may be empty.
  // Fourteen cells in two columns make the 7 rows checked below.
  ASSERT_NE(Restore({{L"TableInitParam",
                      L"60,40:Apple,,Pear,a.png,Fig,,Kiwi,,Lime,,Plum,,Date,,Sloe,,Yuzu,,Nut,,Pea,,Bean,,Corn,,Rye,"}}),
            0);
  ASSERT_EQ(Table()->GetRowCount(), 7);
  HWND hwnd = Table()->GetHostWindow();
  ASSERT_NE(hwnd, nullptr);
  auto* window = reinterpret_cast<Orvic::WinControl*>(plat::GetWindowLongPtrW(hwnd, plat::GWLP_USERDATA));
  ASSERT_NE(window, nullptr);
  auto capture = PresentPlain(window);
  ASSERT_TRUE(capture.has_value());
  constexpr std::uint32_t kBlack = 0xFF000000u;
  constexpr std::uint32_t kWhite = 0xFFFFFFFFu;
  // x 150 lies right of both columns, which end at 100, so no caption can cover the row line
  // there.
  EXPECT_EQ(Pixel(*capture, 150, 20), kBlack) << "the row line at y 20";
  EXPECT_EQ(Pixel(*capture, 59, 90), kBlack) << "the column line at x 59";
  EXPECT_EQ(Pixel(*capture, 150, 30), kWhite) << "between the lines";
  EXPECT_EQ(Pixel(*capture, 58, 70), kWhite);
  const RECT apple = BoxOf(*capture, RECT{0, 0, 59, 20}, TableInk);
  EXPECT_GE(apple.right, apple.left) << "the caption Apple drew in cell (0, 0)";
  // The box starts at 21 to skip the row line at y 20 and stays left of the column line at x 59.
  // An ASSERT follows because this box is the reference for the captions after the scroll.
  const RECT fig = BoxOf(*capture, RECT{0, 21, 59, 40}, TableInk);
  ASSERT_GE(fig.right, fig.left) << "the caption Fig in cell (1, 0)";

  // The host's hook scrolls the table when the table hears the button go down.
  m_hook.onEvent = [this](int id, IPropertySet* set) {
    // The set is tested for null before it is read. Matching the button-down message alone keeps
    // the pointer move and the release from scrolling as well.
    if (id == m_table && set != nullptr && set->GetInt(4, 0) == static_cast<int>(kEventKeyMessage) &&
        set->GetInt(0, 0) == static_cast<int>(plat::WM_LBUTTONDOWN))
      Table()->SetVScrollPos(10);
  };
  RECT placed{};
  plat::GetWindowRect(hwnd, &placed);
  // The injected input takes screen coordinates, so the window's corner is added to the point (20,
  // 10), inside cell (0, 0).
  const POINT at{placed.left + 20, placed.top + 10};
  plat::headless::InjectMouseMove(at);
  plat::headless::InjectMouseButton(plat::headless::MouseButton::Left, true, at);
  plat::headless::InjectMouseButton(plat::headless::MouseButton::Left, false, at);
  m_driver.pump_until_idle();
  EXPECT_EQ(DefaultRecordingScriptHost().GetCallsTo("T_LButtonDown").size(), 1u) << "the click reached the table";
  EXPECT_EQ(Core()->GetScrollY(), 10);

  capture = SettledPlain(window);
  ASSERT_TRUE(capture.has_value());
  EXPECT_EQ(Pixel(*capture, 150, 10), kBlack) << "the row line moved up to y 10";
  EXPECT_EQ(Pixel(*capture, 150, 20), kWhite);
  // The search box is the earlier one moved up by 10, so it again holds the caption Fig and avoids
  // the row lines, now at 10 and 30.
  const RECT moved = BoxOf(*capture, RECT{0, 11, 59, 30}, TableInk);
  EXPECT_EQ(moved.top, fig.top - 10) << "the rows are 10 pixels higher";
  EXPECT_EQ(moved.left, fig.left);
  EXPECT_EQ(CellRect(1, 0).top, 10);
}

}  // namespace
}  // namespace OrvicTest
