// How many rows and columns a table takes: both are refused by the memory their records need,
// not by a count. Whether rows fit their share of the available memory, whatever their count;
// rows and columns the memory cannot hold refused whole with nothing held lost (the system's
// figure replaced by a test figure); a count past the int range refused before any memory is
// asked for; and a row height so tall that the rows pass the int range together, held there
// while the user scrolls and clicks.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <optional>
#include <string>

#include "TableFixture.h"
#include "support/HeapInUse.h"
#include "platform/Kernel.h"
#include "runtime/io/LayoutNumbers.h"

using namespace Orvic;

namespace OrvicTest {
namespace {

// ---------------------------------------------------------------------------------------
// The rule
// ---------------------------------------------------------------------------------------

// The bytes n rows of a fresh table take: their records and the row array.
std::uint64_t FreshRowsBytes(std::uint64_t n, int columns) {
  return n * TableCore::RowRecordBytes(columns) + n * sizeof(TableRow);
}

TEST(TableRowMemory, RowsFitTheirShareOfTheAvailableMemoryWhateverTheirCount) {
  struct Case {
    std::uint64_t rows;
    int columns;
  };
  // Past the old count limit of 2^20, up to the int range, with no, one and six label columns.
  for (const Case& c : {Case{(1u << 20) + 1, 0}, Case{1u << 22, 1}, Case{1u << 22, 6}, Case{INT_MAX, 1}}) {
    SCOPED_TRACE(std::to_string(c.rows) + " rows of " + std::to_string(c.columns) + " columns");
    const std::uint64_t share = FreshRowsBytes(c.rows, c.columns);
    EXPECT_TRUE(TableCore::RowsFitMemory(c.rows, c.rows, c.columns, share * kTableMemoryShare));
    EXPECT_FALSE(TableCore::RowsFitMemory(c.rows, c.rows, c.columns, share * kTableMemoryShare - kTableMemoryShare));
  }
  // A log's 2^22 lines in one column fit a machine with 4 GB available; six columns do not.
  const std::uint64_t gigabyte = std::uint64_t{1} << 30;
  EXPECT_TRUE(TableCore::RowsFitMemory(1u << 22, 1u << 22, 1, 4 * gigabyte));
  EXPECT_FALSE(TableCore::RowsFitMemory(1u << 22, 1u << 22, 6, 4 * gigabyte));
  EXPECT_FALSE(TableCore::RowsFitMemory(INT_MAX, INT_MAX, 1, 64 * gigabyte));
  // A cell record more for every column.
  EXPECT_EQ(TableCore::RowRecordBytes(6) - TableCore::RowRecordBytes(5), sizeof(TableCell));
}

// ---------------------------------------------------------------------------------------
// The table
// ---------------------------------------------------------------------------------------

class TableRowMemoryTest : public TableTest {
 protected:
  void TearDown() override {
    plat::test::SetAvailableMemory(std::nullopt);
    plat::SetMemoryCgroupPlaces({}, {});
    TableTest::TearDown();
  }
  // The process in a v2 control group of its own under the test's folder, with this limit and
  // usage.
  void PutInGroup(std::uint64_t limit, std::uint64_t usage) {
    WriteHostFile("cgroup/self", "0::/table.slice\n");
    WriteHostFile("cgroup/fs/table.slice/memory.max", std::to_string(limit) + "\n");
    WriteHostFile("cgroup/fs/table.slice/memory.current", std::to_string(usage) + "\n");
    const std::string folder = plat::WideToUtf8(HostDir()) + "cgroup/";
    plat::SetMemoryCgroupPlaces(folder + "fs", folder + "self");
  }
  // The rows' data and first cells' texts, as "data:text" by row.
  std::vector<std::string> Rows() {
    std::vector<std::string> rows;
    for (int row = 0; row < Table()->GetRowCount(); ++row) {
      const wchar_t* text = Table()->GetItemText(row, 0);
      rows.push_back(std::to_string(Table()->GetRowData(row)) + ":" + plat::WideToUtf8(text != nullptr ? text : L"-"));
    }
    return rows;
  }
};

TEST_F(TableRowMemoryTest, RowsTheMemoryCannotHoldAreRefusedWholeAndNothingHeldIsLost) {
  ASSERT_NE(Restore(), 0);
  Fill({60, 40}, 0);
  ITable* table = Table();
  ASSERT_EQ(table->AppendRows(10, 0), 0);
  for (int row = 0; row < 10; ++row) {
    table->SetRowData(row, row * 3);
    table->SetItem(std::to_wstring(row).c_str(), nullptr, row, 0);
  }
  ASSERT_EQ(Core()->GetRowCapacity(), 10u) << "a count is given room for itself";
  const std::vector<std::string> held = Rows();

  // No memory: no row that needs more room.
  plat::test::SetAvailableMemory(0);
  EXPECT_EQ(table->AppendRows(1, 1), -1);
  EXPECT_EQ(table->InsertRows(3, 2, 1), 0);
  EXPECT_EQ(table->InsertRow(0, 5, 1), 0);
  EXPECT_EQ(table->AppendRow(5, 1), -1);
  EXPECT_EQ(Rows(), held);
  // A row alone in the room the table has is not asked for.
  EXPECT_EQ(table->DeleteRow(9, 0), 1);
  EXPECT_EQ(table->AppendRow(27, 0), 9);
  table->SetItem(L"9", nullptr, 9, 0);
  EXPECT_EQ(Rows(), held);

  // Memory for five more rows exactly (their records and an array of fifteen), not six.
  const std::uint64_t five = 5 * TableCore::RowRecordBytes(2) + 15 * sizeof(TableRow);
  plat::test::SetAvailableMemory(five * kTableMemoryShare);
  EXPECT_EQ(table->AppendRows(6, 0), -1);
  EXPECT_EQ(table->InsertRows(0, 6, 0), 0);
  EXPECT_EQ(Rows(), held) << "a count refused is refused whole";
  EXPECT_EQ(table->AppendRows(5, 1), 10);
  EXPECT_EQ(table->GetRowCount(), 15);
  EXPECT_EQ(table->GetRowData(14), 0);
  for (int row = 0; row < 10; ++row) EXPECT_EQ(Rows()[static_cast<std::size_t>(row)], held[static_cast<std::size_t>(row)]);

  // Rows that fit the room were asked for with it, a count as single rows.
  EXPECT_EQ(table->DeleteRows(10, 5, 1), 1);
  plat::test::SetAvailableMemory(0);
  EXPECT_EQ(table->AppendRows(5, 1), 10);
  EXPECT_EQ(table->AppendRows(1, 1), -1);
  // The system's figure back: the rows come.
  plat::test::SetAvailableMemory(std::nullopt);
  EXPECT_EQ(table->AppendRows(3, 1), 15);
  EXPECT_EQ(table->GetRowCount(), 18);
}

TEST_F(TableRowMemoryTest, AColumnWhoseCellsWouldPassTheTablesShareIsRefusedWholeAndNothingHeldIsLost) {
  ASSERT_NE(Restore(), 0);
  ITable* table = Table();
  Fill({60, 40}, 0);
  // 64 MB available: the table's share is 32 MB, and 16,385 rows of two cells take 6 MB.
  constexpr std::uint64_t kAvailable = std::uint64_t{64} << 20;
  constexpr int kRows = 16385;
  plat::test::SetAvailableMemory(kAvailable);
  ASSERT_EQ(table->AppendRows(kRows, 0), 0);
  for (int row = 0; row < 3; ++row) {
    table->SetRowData(row, row * 3);
    table->SetItem(std::to_wstring(row).c_str(), nullptr, row, 0);
  }
  table->SelectItem(1, 2);
  const auto firstRows = [this] {
    std::vector<std::string> rows = Rows();
    rows.resize(3);
    return rows;
  };
  const std::vector<std::string> held = firstRows();
  const std::size_t heapBefore = HeapInUse();

  // A user's 24 columns appended and one inserted in front: each is taken while the cell arrays
  // it makes fit the share, and once one does not, it and every later one are refused whole.
  int taken = 0;
  for (int i = 0; i < 25; ++i) {
    SCOPED_TRACE("column " + std::to_string(i));
    const int columns = table->GetColumnCount();
    int width = 0;
    table->GetContentSize(nullptr, &width);
    const bool append = i < 24;
    const int answer = append ? table->AppendColumnSimple(30, 1) : table->InsertColumnSimple(0, 30, 1);
    if (answer == (append ? columns : 1)) {
      EXPECT_EQ(taken, i) << "taken after a refusal";
      ++taken;
      continue;
    }
    EXPECT_EQ(answer, append ? -1 : 0);
    EXPECT_EQ(table->GetColumnCount(), columns);
    int widthAfter = 0;
    table->GetContentSize(nullptr, &widthAfter);
    EXPECT_EQ(widthAfter, width);
    EXPECT_EQ(Core()->GetCell(kRows - 1, columns), nullptr) << "no cell made";
    EXPECT_NE(Core()->GetCell(kRows - 1, columns - 1), nullptr);
  }
  EXPECT_GT(taken, 0);
  EXPECT_LT(taken, 25);
  EXPECT_LE(HeapInUse() - heapBefore, kAvailable / kTableMemoryShare) << "the columns taken hold at most the share";
  EXPECT_EQ(firstRows(), held);
  EXPECT_TRUE(table->GetSelectedItem() == (TableCellPair{1, 2}));

  // Where the share ends: a table of 100 rows of two cells takes a third column when the
  // arrays of three cells fit, not a byte less.
  table->DeleteAllRow();
  while (table->GetColumnCount() > 2) table->DeleteColumn(2, 0);
  plat::test::SetAvailableMemory(std::nullopt);
  ASSERT_EQ(table->AppendRows(100, 0), 0);
  const std::uint64_t threeCells = 100 * TableCore::CellArrayBytes(3);
  plat::test::SetAvailableMemory(threeCells * kTableMemoryShare - 1);
  EXPECT_EQ(table->AppendColumnSimple(30, 1), -1);
  plat::test::SetAvailableMemory(threeCells * kTableMemoryShare);
  EXPECT_EQ(table->AppendColumnSimple(30, 1), 2);
  EXPECT_NE(Core()->GetCell(99, 2), nullptr);
}

TEST_F(TableRowMemoryTest, AControlGroupsMemoryLimitRefusesRowsAndColumnsTheMachineWouldHold) {
  ASSERT_NE(Restore(), 0);
  ITable* table = Table();
  Fill({60}, 0);
  // A megabyte left in the group: the table's share is half of it.
  PutInGroup(3'000'000, 2'000'000);
  EXPECT_EQ(table->AppendRows(10000, 1), -1) << "3 MB of rows";
  EXPECT_EQ(table->GetRowCount(), 0);
  EXPECT_EQ(table->AppendRows(100, 1), 0);
  EXPECT_EQ(table->AppendColumnSimple(40, 1), 1);
  // The group at its limit: nothing that needs memory more.
  PutInGroup(3'000'000, 3'000'000);
  EXPECT_EQ(table->AppendRow(7, 1), -1);
  EXPECT_EQ(table->AppendColumnSimple(40, 1), -1);
  EXPECT_EQ(table->GetRowCount(), 100);
  EXPECT_EQ(table->GetColumnCount(), 2);
  // Out of the group: the machine's memory.
  plat::SetMemoryCgroupPlaces({}, {});
  EXPECT_EQ(table->AppendRow(7, 1), 100);
  EXPECT_EQ(table->AppendColumnSimple(40, 1), 2);
}

TEST_F(TableRowMemoryTest, ACountPastTheIntRangeIsRefusedBeforeAnyMemoryIsAskedFor) {
  ASSERT_NE(Restore(), 0);
  Fill({60}, 1);
  // As if the memory were endless: the int range alone refuses.
  plat::test::SetAvailableMemory(std::uint64_t{1} << 62);
  EXPECT_EQ(Table()->AppendRows(INT_MAX, 1), -1);
  EXPECT_EQ(Table()->InsertRows(0, INT_MAX, 1), 0);
  EXPECT_EQ(Table()->GetRowCount(), 1);
  EXPECT_EQ(Core()->GetRowCapacity(), 1u) << "no room was asked for";
}

TEST_F(TableRowMemoryTest, ATallRowHeightKeepsTheContentAndTheRowsInsideTheIntRangeAsTheUserScrollsAndClicks) {
  // Rows of 2^24 pixels (the tallest a layout gives): from row 128 on they lie past the int range.
  ASSERT_NE(Restore({{L"TableRowHeight", L"16777216"}}), 0);
  ITable* table = Table();
  ASSERT_EQ(table->GetRowHeight(), kLayoutLimit);
  Fill({60}, 0);
  ASSERT_EQ(table->AppendRows(300, 1), 0);
  int height = 0;
  table->GetContentSize(&height, nullptr);
  EXPECT_EQ(height, INT_MAX) << "the content height is held to the int range";
  const RECT last = table->GetItemRect(299, 0);
  EXPECT_EQ(last.top, INT_MAX);
  EXPECT_EQ(last.bottom, INT_MAX);
  const RECT reached = table->GetItemRect(127, 0);
  EXPECT_EQ(reached.top, 127 * kLayoutLimit);
  EXPECT_EQ(reached.bottom, INT_MAX) << "held where the row passes the range";

  table->SetVScrollPos(INT_MAX);
  EXPECT_EQ(Core()->GetScrollY(), INT_MAX - 100);
  table->EnsureRowVisible(299);
  EXPECT_EQ(Core()->GetScrollY(), INT_MAX - 100);
  table->ScrollRowToTop(127);
  EXPECT_EQ(Core()->GetScrollY(), 127 * kLayoutLimit);
  LetTimePass();
  // A click in the view picks row 127, the row drawn there.
  RECT placed{};
  plat::GetWindowRect(table->GetHostWindow(), &placed);
  m_driver.mouse_move(placed.left + 30, placed.top + 50);
  m_driver.click(placed.left + 30, placed.top + 50);
  m_driver.pump_until_idle();
  EXPECT_TRUE(table->GetSelectedItem() == (TableCellPair{0, 127}));
  // Scrolled to the end: the rows drawn and clicked there are held, not wrapped.
  table->SetVScrollPos(INT_MAX);
  LetTimePass();
  m_driver.click(placed.left + 30, placed.top + 90);
  m_driver.pump_until_idle();
  EXPECT_TRUE(table->GetSelectedItem() == (TableCellPair{0, 127}));
  table->DeleteRows(0, 200, 1);
  table->GetContentSize(&height, nullptr);
  EXPECT_EQ(height, 100 * kLayoutLimit);
  EXPECT_EQ(Core()->GetScrollY(), 100 * kLayoutLimit - 100);
}

}  // namespace
}  // namespace OrvicTest
