// Columns so wide that together they pass the int range: the content width is held to the range,
// and wherever the user scrolls (up to its end), hit tests, clicks, the arrow keys, the cells'
// places and what is drawn follow the columns as wide as they are.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>

#include "TableFixture.h"
#include "platform/User.h"
#include "platform/WindowConstants.h"
#include "runtime/io/LayoutNumbers.h"
#include "uilib/win_control/WinControl.h"

using namespace Orvic;

namespace OrvicTest {
namespace {

// 141 columns of the widest a table keeps (2^24): column c spans [c << 24, (c + 1) << 24), and
// the columns from 128 on begin past the int range.
constexpr int kWideColumns = 141;
constexpr int kViewWidth = 200;
constexpr int kRowHeight = 20;

class TableWideContentTest : public TableTest {
 protected:
  // The column whose cell lies under x in content coordinates.
  static int ColumnAt(long long x) { return static_cast<int>(x / kLayoutLimit); }
};

TEST_F(TableWideContentTest, ColumnsPastTheIntRangeAreHitClickedAndDrawnAsWideAsTheyAreWhereverTheViewIs) {
  ASSERT_NE(Restore({{L"EnableKey", L"true"}}), 0);
  ITable* table = Table();
  Fill({60}, 3);
  // The first column widened, then the rest appended to a table that has rows.
  table->SetColumnWidth(kLayoutLimit, 0, 0);
  for (int column = 1; column < kWideColumns; ++column) ASSERT_EQ(table->AppendColumnSimple(kLayoutLimit, 0), column);
  table->Refresh();
  int width = 0;
  table->GetContentSize(nullptr, &width);
  EXPECT_EQ(width, INT_MAX) << "the content width is held to the int range";

  HWND hwnd = table->GetHostWindow();
  auto* window = reinterpret_cast<Orvic::WinControl*>(plat::GetWindowLongPtrW(hwnd, plat::GWLP_USERDATA));
  ASSERT_NE(window, nullptr);
  RECT placed{};
  plat::GetWindowRect(hwnd, &placed);
  constexpr int kFarEnd = INT_MAX - kViewWidth;
  struct Case {
    int asked;
    int scrollX;
    // Where the user clicks, a place of its own each time (the same place twice is a double click).
    int clickX;
  };
  for (const Case& c : {Case{0, 0, 20}, Case{127 << 24, 127 << 24, 70}, Case{INT_MAX - 100, kFarEnd, 120},
                        Case{INT_MAX, kFarEnd, 170}}) {
    SCOPED_TRACE("scrolled to " + std::to_string(c.asked));
    table->SetHScrollPos(c.asked);
    ASSERT_EQ(Core()->GetScrollX(), c.scrollX);
    for (const int x : {0, kViewWidth / 2, kViewWidth - 1}) {
      const int column = ColumnAt(static_cast<long long>(c.scrollX) + x);
      EXPECT_TRUE(table->HitTestFrom(m_table, x, 30) == (TableCellPair{column, 1})) << "x " << x;
      // The cell there keeps its column's width, in the view's coordinates.
      const RECT cell = table->GetItemRect(1, column);
      EXPECT_EQ(cell.left, static_cast<long long>(column) * kLayoutLimit - c.scrollX);
      EXPECT_EQ(cell.right - cell.left, kLayoutLimit);
    }

    // The user clicks row 2: its cell there is selected and the row is drawn selected.
    const int column = ColumnAt(static_cast<long long>(c.scrollX) + c.clickX);
    const POINT at{placed.left + c.clickX, placed.top + 2 * kRowHeight + 10};
    m_driver.mouse_move(at.x, at.y);
    m_driver.click(at.x, at.y);
    m_driver.pump_until_idle();
    EXPECT_TRUE(table->GetSelectedItem() == (TableCellPair{column, 2}));
    auto shot = SettledPlain(window);
    ASSERT_TRUE(shot.has_value());
    EXPECT_EQ(Pixel(*shot, c.clickX, 2 * kRowHeight + 10), 0xFF4040FFu) << "the selection under the click";
    EXPECT_EQ(Pixel(*shot, c.clickX, 10), 0xFFFFFFFFu) << "row 0 unselected";

    // The label of the cell shows at the cell, as wide as the column.
    const RECT label = CellRect(2, column);
    EXPECT_EQ(label.left, static_cast<long long>(column) * kLayoutLimit - c.scrollX);
    EXPECT_EQ(label.right - label.left, kLayoutLimit);
    EXPECT_EQ(label.top, 2 * kRowHeight);
  }

  // The arrows from the last column in reach: the hover cell goes past the range's end and back,
  // and the view follows as far as the range lets it.
  struct Step {
    UINT key;
    int column;
    int scrollX;
  };
  for (const Step& step : {Step{plat::VK_RIGHT, 128, kFarEnd}, Step{plat::VK_LEFT, 127, 127 << 24},
                           Step{plat::VK_RIGHT, 128, kFarEnd}}) {
    m_driver.key_press(step.key);
    m_driver.pump_until_idle();
    TableCellPair hover{-1, -1};
    EXPECT_EQ(table->GetHoverItem(&hover), 1);
    EXPECT_TRUE(hover == (TableCellPair{step.column, 2})) << "key " << step.key;
    EXPECT_EQ(Core()->GetScrollX(), step.scrollX) << "key " << step.key;
  }
}

}  // namespace
}  // namespace OrvicTest
