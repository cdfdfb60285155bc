// The table's rows, columns and cells on a restored page: the row and column operations and
// their bad arguments, label recycling, template cells, the init text, the automatic row height
// and the table's trace lines.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "TableFixture.h"
#include "controls/basic/label/CTLabelCtrl.h"
#include "controls/lists/table/TableInitText.h"
#include "orvic/ILabel.h"
#include "platform/Kernel.h"
#include "runtime/component/FactoryClient.h"
#include "runtime/memory/CPropertySet.h"
#include "runtime/trace/TraceContext.h"
#include "support/DebugCapture.h"

using namespace Orvic;

namespace OrvicTest {
namespace {

// ---------------------------------------------------------------------------------------
// Rows
// ---------------------------------------------------------------------------------------

TEST_F(TableTest, RowsInsertAppendAndDeleteByTheirRules) {
  ASSERT_NE(Restore(), 0);
  Fill({60, 40}, 2);
  ITable* table = Table();
  // A range is refused whole when it runs past the end: start 1 plus count 2 is 3, more than the
  // two rows held. The next line starts at the count itself, where there is no row to delete.
  EXPECT_EQ(table->DeleteRows(1, 2, 1), 0) << "only one row after index 1";
  EXPECT_EQ(table->DeleteRows(2, 1, 1), 0);
  // GetRowData and FindRowByData answer -1 for failure, so a row holding -1 could not be told from
  // no row at all.
  EXPECT_EQ(table->InsertRow(0, -1, 0), 0) << "row data -1 is refused";
  EXPECT_EQ(table->InsertRow(-1, 5, 0), 0);
  EXPECT_EQ(table->GetRowCount(), 2);
  EXPECT_EQ(table->AppendRows(3, 1), 2) << "the first new row of two plus three";
  EXPECT_EQ(table->GetRowCount(), 5);
  // With five rows held, index 70 lands at index 5, as the row data read back on the next line
  // shows.
  EXPECT_EQ(table->InsertRow(70, 70, 0), 1) << "an index above the count appends";
  EXPECT_EQ(table->GetRowData(5), 70);
  // Indexes 3 to 5 are the last three of six rows, so the range ends exactly at the count and is
  // taken. Three rows stay.
  EXPECT_EQ(table->DeleteRows(3, 3, 1), 1);
  EXPECT_EQ(table->InsertRows(1, 0, 0), 0);
  // InsertRows is stricter than InsertRow: with three rows held, index 4 is refused instead of
  // appending. Index 3, equal to the count, is still valid and puts the two new rows at the end.
  EXPECT_EQ(table->InsertRows(4, 1, 0), 0);
  EXPECT_EQ(table->InsertRows(3, 2, 0), 1);
  EXPECT_EQ(table->GetRowCount(), 5);
  EXPECT_EQ(table->DeleteRow(5, 0), 0);
  EXPECT_EQ(table->DeleteRow(4, 0), 1);
  EXPECT_EQ(table->AppendRow(9, 0), 4);
  // Row 4 already holds 9 from the append above. Giving row 1 the same value makes a duplicate, so
  // the search has to answer the lower index.
  EXPECT_EQ(table->SetRowData(1, 9), 1);
  EXPECT_EQ(table->FindRowByData(9), 1) << "the first match";
  EXPECT_EQ(table->FindRowByData(12345), -1);
  table->DeleteAllRow();
  EXPECT_EQ(table->GetRowCount(), 0);
  EXPECT_EQ(table->FindRowByData(0), -1);
  EXPECT_EQ(table->GetColumnCount(), 2) << "the columns stay";
}

// The whole-row property gates both the row tip and the full-row clip. The test tries each with
// the property off, turns it on through a property set on the live table, and then sees the tip
// accepted. A null tip and a row past the end are still refused with the property on.
TEST_F(TableTest, RowTipsNeedWholeRowSelection) {
  ASSERT_NE(Restore({{L"WholeRowSelected", L"false"}}), 0);
  Fill({60}, 1);
  EXPECT_EQ(Table()->SetRowTip(0, L"tip"), 0);
  // The setter gives no answer here, so reading the value back is what shows that the request was
  // dropped.
  Core()->SetFullRowClip(1);
  EXPECT_EQ(Core()->GetFullRowClip(), 0) << "kept only with whole-row marks";
  CPropertySetHolder set;
  set->SetInt(kPropTableWholeRow, 1);
  Table()->SetProperty(set.Get());
  EXPECT_EQ(Table()->SetRowTip(0, L"tip"), 1);
  EXPECT_STREQ(Core()->GetRowTip(0), L"tip");
  EXPECT_EQ(Table()->SetRowTip(0, nullptr), 0);
  EXPECT_EQ(Table()->SetRowTip(1, L"tip"), 0);
}

// The capture starts after the page is restored and the column is made, so only the row operations
// below can write into it. The masks go back to zero before the lines are compared, so a failed
// comparison does not leave tracing on for the table type.
TEST_F(TableTest, InsertingAndDeletingRowsWriteTheirTraceLines) {
  // The table's channel takes its masks when the table is made.
  FindLoadedFactory()->SetTraceMasks(kTableCtrlId, TraceContext::kTraceBit, 0);
  ASSERT_NE(Restore(), 0);
  Fill({60}, 0);
  DebugCapture debug;
  Table()->InsertRow(0, 0, 0);
  Table()->InsertRow(0, 0, 0);
  Table()->DeleteRow(1, 0);
  Table()->DeleteAllRow();
  Table()->DeleteAllRow();
  FindLoadedFactory()->SetTraceMasks(kTableCtrlId, 0, 0);
  const std::wstring prefix = L"[T" + std::to_wstring(plat::GetCurrentThreadId()) + L"][M808][Trace]";
  // The counts are taken at different moments. InsertRow writes the count after the row is in (1,
  // then 2), DeleteRow the count before the row goes (still 2), and DeleteAllRow the count after
  // clearing (0).
  EXPECT_EQ(debug.lines(), (std::vector<std::wstring>{
                               prefix + L"TableCore::-----------InsertRow-----------   RowCount = 1\n\n",
                               prefix + L"TableCore::-----------InsertRow-----------   RowCount = 2\n\n",
                               prefix + L"-----------DeleteRow-----------   RowCount = 2\n\n",
                               prefix + L"-----------DeleteAllRow-----------   RowCount = 0\n\n",
                           }))
      << "the channel ends each line once more; a second DeleteAllRow without rows writes nothing";
}

// ---------------------------------------------------------------------------------------
// Columns
// ---------------------------------------------------------------------------------------

TEST_F(TableTest, ANegativeWidthBecomesZeroAlsoInTheCallersRecord) {
  ASSERT_NE(Restore(), 0);
  TableColumnInfo info;
  // The insert writes the corrected width back into the record passed in, so a caller that reuses
  // the record sees 0 and not its own -5.
  info.width = -5;
  std::wcscpy(info.text, L"Name");
  EXPECT_EQ(Table()->InsertColumn(0, &info, 0), 1);
  EXPECT_EQ(info.width, 0);
  TableColumnInfo out;
  // 99 is a marker: it has to be overwritten by a valid read here, and has to survive the read of
  // a column that does not exist further down.
  out.width = 99;
  Table()->GetColumn(&out, 0);
  EXPECT_EQ(out.width, 0);
  EXPECT_STREQ(out.text, L"Name");
  EXPECT_EQ(out.cbSize, 672);
  // A null record must simply be tolerated. There is no answer to check.
  Table()->GetColumn(nullptr, 0);
  out.width = 99;
  Table()->GetColumn(&out, 1);
  EXPECT_EQ(out.width, 99) << "an invalid column copies nothing";
  // One column is held, so index 2 lies past the end. Columns do not follow InsertRow's habit of
  // appending for an index that is too large.
  EXPECT_EQ(Table()->InsertColumn(2, &info, 0), 0);
  EXPECT_EQ(Table()->InsertColumn(0, nullptr, 0), 0);
  EXPECT_EQ(Table()->AppendColumn(nullptr, 0), -1);
}

// A cell's left edge is the sum of the widths before it, so inserting, resizing or deleting a
// column has to place again the cells to its right. The checks use row 1, whose top of 20 also
// shows one row height above it.
TEST_F(TableTest, AColumnInsertedMovesTheCellsRightOfItAndGetsCellsOfItsOwn) {
  ASSERT_NE(Restore(), 0);
  Fill({60, 40}, 2);
  EXPECT_EQ(CellRect(1, 1).left, 60);
  EXPECT_EQ(CellRect(1, 1).top, 20);
  // The old column 1 becomes column 2 and moves from 60 to 60 + 25 = 85. The new column takes the
  // span from 60 to 85.
  EXPECT_EQ(Table()->InsertColumnSimple(1, 25, 0), 1);
  EXPECT_EQ(Table()->GetColumnCount(), 3);
  EXPECT_EQ(CellRect(1, 2).left, 85) << "moved right by the new width";
  EXPECT_EQ(CellRect(1, 1).left, 60);
  EXPECT_EQ(CellRect(1, 1).right, 85);
  EXPECT_EQ(Table()->GetItemControl(0, 1)->GetTypeID(), kLabelCtrlId);
  // Reads back the values the simple form fills in by itself, since its caller gives only an index
  // and a width.
  TableColumnInfo simple;
  Table()->GetColumn(&simple, 1);
  EXPECT_EQ(simple.interval, 2);
  EXPECT_EQ(simple.alignment, 1);
  EXPECT_EQ(simple.labelType, 1);

  // The width comes first and the column second, so this asks for width -1 on column 1. Unlike an
  // insert, which turns a negative width into zero, a resize ignores it.
  Table()->SetColumnWidth(-1, 1, 0);
  EXPECT_EQ(CellRect(1, 2).left, 85) << "a negative width does nothing";
  // The column now spans 60 to 60 + 35 = 95, and its right neighbour starts there.
  Table()->SetColumnWidth(35, 1, 0);
  EXPECT_EQ(CellRect(1, 1).right, 95);
  EXPECT_EQ(CellRect(1, 2).left, 95);
  // Column 7 does not exist. The call must leave the layout alone, which the positions checked
  // after the next delete depend on.
  Table()->SetColumnWidth(35, 7, 0);

  // With the 60 pixel column gone, the 35 pixel column moves to 0 and the one after it to 35. Two
  // columns are left, so index 2 is then refused.
  EXPECT_EQ(Table()->DeleteColumn(0, 0), 1);
  EXPECT_EQ(CellRect(1, 0).left, 0);
  EXPECT_EQ(CellRect(1, 1).left, 35);
  EXPECT_EQ(Table()->DeleteColumn(2, 0), 0);
}

// Deleting a row puts its plain labels into a cache for later cells, but deleting a column must
// not. The ids are read before the delete because the cells can no longer be asked for them
// afterwards.
TEST_F(TableTest, DeletingAColumnDestroysItsLabelsInsteadOfKeepingThem) {
  ASSERT_NE(Restore(), 0);
  Fill({60, 40}, 2);
  const int first = CellId(0, 1);
  const int second = CellId(1, 1);
  ASSERT_NE(first, 0);
  EXPECT_EQ(Table()->DeleteColumn(1, 0), 1);
  EXPECT_EQ(m_lib->GetControl(first), nullptr);
  EXPECT_EQ(m_lib->GetControl(second), nullptr);
  EXPECT_EQ(Core()->GetCachedLabelCount(), 0);
}

TEST_F(TableTest, CellsOfOtherKindsAndOfTemplateColumnsWithoutALayoutHaveNoControl) {
  ASSERT_NE(Restore(), 0);
  // Kind 1 is the template kind, here with no layout named, while 2 and -1 are neither label nor
  // template. All three columns are accepted, and only their cells stay without a control.
  for (const int kind : {1, 2, -1}) {
    TableColumnInfo info;
    info.kind = kind;
    info.width = 30;
    Table()->AppendColumn(&info, 0);
  }
  Table()->AppendRow(0, 0);
  for (int column = 0; column < 3; ++column) {
    EXPECT_EQ(Table()->GetItemControl(0, column), nullptr) << column;
    // SetItem reports nothing, so the text read on the next line is what shows that it had no
    // effect.
    Table()->SetItem(L"x", nullptr, 0, column);
    EXPECT_EQ(Table()->GetItemText(0, column), nullptr) << column;
    EXPECT_EQ(Table()->SetItemTip(0, column, L"t"), 0) << column;
  }
  EXPECT_EQ(Table()->GetColumnContentWidth(0), -1) << "no cell has a control";
  // Column 1 was made with kind 2, so even a layout that restores elsewhere in these tests is not
  // put into its cell.
  Table()->SetItemTemplate(kTableCellLayout, 0, 1);
  EXPECT_EQ(Table()->GetItemControl(0, 1), nullptr) << "a column of another kind takes no template";
}

// ---------------------------------------------------------------------------------------
// Template cells
// ---------------------------------------------------------------------------------------

TEST_F(TableTest, TemplateCellsAreRestoredFromTheLayoutAndKeepTheirControlWhenANewOneFails) {
  ASSERT_NE(Restore(), 0);
  Table()->AppendColumnSimple(50, 0);
  EXPECT_EQ(Table()->AppendTemplateColumn(40, kTableCellLayout, L"Tmpl", 0), 1);
  // A layout that cannot be restored does not stop the column from being added. It shows only
  // later, when the rows are made and the cells of this column have no control.
  EXPECT_EQ(Table()->AppendTemplateColumn(40, kTableMissingLayout, nullptr, 0), 2);
  Table()->AppendRows(2, 0);
  IControl* cell = Table()->GetItemControl(1, 1);
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->GetTypeID(), kContainerCtrlId);
  EXPECT_EQ(CellRect(1, 1).left, 50);
  EXPECT_EQ(CellRect(1, 1).top, 20);
  EXPECT_EQ(Table()->GetItemControl(0, 2), nullptr) << "the layout does not restore";
  // The cell holds a container and not a label, so there is no text to give, and the SetItem call
  // below has to pass over it quietly.
  EXPECT_EQ(Table()->GetItemText(1, 1), nullptr);
  EXPECT_EQ(Table()->GetColumnContentWidth(1), 40) << "a template cell counts with its control's width";
  Table()->SetItem(L"x", nullptr, 1, 1);

  // The id is copied now because the replacement further down destroys this control, after which
  // the cell pointer must not be used.
  const int old = cell->GetControlID();
  // The new control has to be restored before the old one is given up. A layout that fails
  // therefore leaves the cell with the control it had.
  Table()->SetItemTemplate(kTableMissingLayout, 1, 1);
  EXPECT_EQ(CellId(1, 1), old);
  Table()->SetItemTemplate(kTableCellLayout, 1, 1);
  EXPECT_NE(CellId(1, 1), old);
  EXPECT_EQ(m_lib->GetControl(old), nullptr) << "the replaced control is destroyed";
  EXPECT_EQ(CellRect(1, 1).left, 50);
  Table()->SetItemTemplate(kTableCellLayout, 0, 0);
  EXPECT_EQ(Table()->GetItemControl(0, 0)->GetTypeID(), kLabelCtrlId) << "a label column takes no template";
  // A null layout and a row past the end must both be passed over. These calls return nothing to
  // check.
  Table()->SetItemTemplate(nullptr, 1, 1);
  Table()->SetItemTemplate(kTableCellLayout, 5, 1);
}

// The limits are tried from both sides: a path of 260 characters and a text of 64 are refused,
// while 259 and 63 are taken. Refusal has to come before any column is made, so the count stays 0
// and the fitting column gets index 0. Its layout is never restored, as the table has no rows.
TEST_F(TableTest, TemplateColumnsRefuseTextsLongerThanTheirRecordsFields) {
  ASSERT_NE(Restore(), 0);
  const std::wstring longPath(260, L'p');
  const std::wstring longText(64, L't');
  EXPECT_EQ(Table()->InsertTemplateColumn(0, 40, longPath.c_str(), nullptr, 0), 0);
  EXPECT_EQ(Table()->AppendTemplateColumn(40, longPath.c_str(), nullptr, 0), -1);
  EXPECT_EQ(Table()->InsertTemplateColumn(0, 40, kTableCellLayout, longText.c_str(), 0), 0);
  EXPECT_EQ(Table()->AppendTemplateColumn(40, kTableCellLayout, longText.c_str(), 0), -1);
  EXPECT_EQ(Table()->InsertTemplateColumn(0, 40, nullptr, nullptr, 0), 0);
  EXPECT_EQ(Table()->GetColumnCount(), 0);
  const std::wstring fitting(63, L't');
  EXPECT_EQ(Table()->AppendTemplateColumn(40, std::wstring(259, L'p').c_str(), fitting.c_str(), 0), 0);
  TableColumnInfo info;
  Table()->GetColumn(&info, 0);
  EXPECT_EQ(info.kind, 1);
  EXPECT_EQ(std::wstring(info.text), fitting);
}

// ---------------------------------------------------------------------------------------
// Recycling
// ---------------------------------------------------------------------------------------

TEST_F(TableTest, DeletedRowsLabelsServeTheNextCellsLastDeletedFirstAndComeBackReset) {
  ASSERT_NE(Restore(), 0);
  Fill({60, 40}, 3);
  Table()->SetItem(L"Apple", L"a.png", 1, 0);
  Table()->SetItemTip(1, 0, L"tip");
  // The ids are noted while the row exists. They are how the same two labels are recognised later,
  // first in the cache and then in their new cells.
  const int a = CellId(1, 0);
  const int b = CellId(1, 1);
  EXPECT_STREQ(Table()->GetItemText(1, 0), L"Apple");
  EXPECT_EQ(Table()->DeleteRow(1, 0), 1);
  EXPECT_EQ(Core()->GetCachedLabelCount(), 2);
  EXPECT_EQ(m_lib->GetControl(a)->IsVisible(), 0) << "kept hidden";
  EXPECT_EQ(CellRect(1, 0).top, 20) << "the row after moved up";
  // The counter moves when a label is newly made, so an unchanged value after the insert proves
  // that both cells were served from the cache.
  const int counter = TableCore::PeekCellLabelCounter();
  Table()->InsertRow(0, 0, 0);
  // The cache works as a stack. The delete stored a and then b, so the new row's first cell takes
  // b and its second takes a, and each label ends up in the other's column.
  EXPECT_EQ(CellId(0, 0), b) << "last deleted first";
  EXPECT_EQ(CellId(0, 1), a);
  EXPECT_EQ(TableCore::PeekCellLabelCounter(), counter) << "no new label name";
  EXPECT_EQ(Core()->GetCachedLabelCount(), 0);
  // A reused label must carry nothing over from its old cell. It has to be visible again, with its
  // text and tip cleared and its position taken from the new column.
  IControl* reused = m_lib->GetControl(a);
  EXPECT_NE(reused->IsVisible(), 0);
  auto* label = dynamic_cast<ILabel*>(reused);
  ASSERT_NE(label, nullptr);
  EXPECT_TRUE(label->GetText() == nullptr || label->GetText()[0] == L'\0');
  auto* labelControl = dynamic_cast<CTLabelCtrl*>(reused);
  ASSERT_NE(labelControl, nullptr);
  EXPECT_EQ(labelControl->Core()->GetTipText(), nullptr) << "the tip is gone";
  EXPECT_EQ(CellRect(0, 1).left, 60) << "placed in its new column";
  // The cache was emptied by the insert before, so this row's two cells need two new labels and
  // the counter rises by 2.
  Table()->InsertRow(0, 0, 0);
  EXPECT_EQ(TableCore::PeekCellLabelCounter(), counter + 2) << "an empty cache makes new labels";
}

// Only a label without children may go into the cache, because a reused one would bring its child
// along into another cell. The row here also has a template cell, whose container is never cached,
// so the cache stays empty after the delete.
TEST_F(TableTest, ALabelWithAChildIsDestroyedInsteadOfKept) {
  ASSERT_NE(Restore(), 0);
  Table()->AppendColumnSimple(60, 0);
  Table()->AppendTemplateColumn(40, kTableCellLayout, nullptr, 0);
  Table()->AppendRow(0, 0);
  const int label = CellId(0, 0);
  const int container = CellId(0, 1);
  CPropertySetHolder bag;
  bag->SetDWord(kServiceKeyTypeId, kLabelCtrlId);
  // The last argument is the parent's id, which makes the new control a child of the cell's label.
  ASSERT_NE(m_lib->CreateControl(bag.Get(), L"Inner", label), 0);
  EXPECT_EQ(Table()->DeleteRow(0, 0), 1);
  EXPECT_EQ(m_lib->GetControl(label), nullptr);
  EXPECT_EQ(m_lib->GetControl(container), nullptr) << "a control of another type is destroyed too";
  EXPECT_EQ(Core()->GetCachedLabelCount(), 0);
}

// ---------------------------------------------------------------------------------------
// Cells
// ---------------------------------------------------------------------------------------

TEST_F(TableTest, CellTipsColoursAndContentWidths) {
  ASSERT_NE(Restore({{L"LogFont", kTestFontText}}), 0);
  Fill({80, 40}, 2);
  Table()->SetItem(L"abc", nullptr, 0, 0);
  Table()->SetItem(L"abcdef", nullptr, 1, 0);
  auto* wide = dynamic_cast<ILabel*>(Table()->GetItemControl(1, 0));
  ASSERT_NE(wide, nullptr);
  // The column's content width is that of its widest cell, here the longer text in row 1. The
  // comparison with row 0 makes sure that the two widths really differ.
  EXPECT_EQ(Table()->GetColumnContentWidth(0), wide->GetContentWidth());
  EXPECT_GT(Table()->GetColumnContentWidth(0), dynamic_cast<ILabel*>(Table()->GetItemControl(0, 0))->GetContentWidth());
  EXPECT_EQ(Table()->GetColumnContentWidth(2), -1);

  EXPECT_EQ(Table()->SetItemTip(0, 0, L"tip"), 1);
  EXPECT_EQ(Core()->GetCell(0, 0)->ownTip, 1);
  // An empty text and a null one are treated differently: the empty one succeeds and clears the
  // cell's own tip mark, while the null one two lines below is refused.
  EXPECT_EQ(Table()->SetItemTextTip(0, 0, L""), 1);
  EXPECT_EQ(Core()->GetCell(0, 0)->ownTip, 0) << "an empty text clears it";
  EXPECT_EQ(Table()->SetItemTip(0, 0, nullptr), 0);
  EXPECT_EQ(Table()->SetItemTip(2, 0, L"tip"), 0);
  EXPECT_EQ(Table()->SetRowTextColor(1, 0x0000FF), 1);
  EXPECT_EQ(Table()->SetRowTextColor(2, 0x0000FF), 0);
}

TEST_F(TableTest, OperationsOnBadRowsAndColumnsAnswerTheirFailureAndChangeNothing) {
  ASSERT_NE(Restore(), 0);
  Fill({60}, 1);
  ITable* table = Table();
  // With one row and one column, 0,0 is the only valid cell. Each pair breaks one bound and keeps
  // the other index valid, so a missing check on either side would show.
  for (const auto& [row, column] : std::vector<std::pair<int, int>>{{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
    SCOPED_TRACE(std::to_string(row) + "," + std::to_string(column));
    EXPECT_EQ(table->GetItemControl(row, column), nullptr);
    EXPECT_EQ(table->GetItemText(row, column), nullptr);
    const RECT rect = table->GetItemRect(row, column);
    EXPECT_TRUE(rect.left == 0 && rect.top == 0 && rect.right == 0 && rect.bottom == 0);
    EXPECT_EQ(table->SetItemTip(row, column, L"t"), 0);
    EXPECT_EQ(table->SetItemTextTip(row, column, L"t"), 0);
    table->SetItem(L"x", nullptr, row, column);
  }
  for (const int row : {-1, 1}) {
    EXPECT_EQ(table->DeleteRow(row, 1), 0);
    EXPECT_EQ(table->GetRowData(row), -1);
    EXPECT_EQ(table->SetRowData(row, 3), 0);
    EXPECT_EQ(table->SetRowTip(row, L"t"), 0);
    EXPECT_EQ(table->SetRowTextColor(row, 0), 0);
    EXPECT_EQ(Core()->GetRowContentHeight(row), -1);
  }
  for (const int column : {-1, 1}) {
    EXPECT_EQ(table->DeleteColumn(column, 1), 0);
    EXPECT_EQ(table->GetColumnContentWidth(column), -1);
    // For an insert, index 1 is valid because it equals the column count and appends. The first
    // index past the end is therefore 2, and it stands in for 1 here.
    EXPECT_EQ(table->InsertColumnSimple(column == 1 ? 2 : -1, 10, 0), 0);
  }
  EXPECT_EQ(table->DeleteRows(-1, 1, 0), 0);
  EXPECT_EQ(table->DeleteRows(0, 0, 0), 0);
  EXPECT_EQ(table->InsertRows(-1, 1, 0), 0);
  EXPECT_EQ(table->AppendRows(0, 0), -1);
  // After all the refused calls, the counts and the row data are still what Fill left. Data of 3
  // in row 0 would mean that a bad index had reached a real row.
  EXPECT_EQ(table->GetRowCount(), 1);
  EXPECT_EQ(table->GetColumnCount(), 1);
  EXPECT_EQ(table->GetRowData(0), 0);
  EXPECT_TRUE(table->ReservedOp1() == (TableCellPair{0, 0}));
  EXPECT_EQ(table->ReservedOp5(), -1);
  EXPECT_EQ(table->ReservedOp6(1, 2, 3), 0);
}

// ---------------------------------------------------------------------------------------
// Init text
// ---------------------------------------------------------------------------------------

TEST(TableInitTextTest, ColumnsAndCellsAreReadByTheirRules) {
  // The expected rows hold pairs of text and address, one pair for each cell.
  struct Case {
    const wchar_t* text;
    std::vector<int> widths;
    std::vector<std::vector<std::pair<std::wstring, std::wstring>>> rows;
  };
  // Widths come before the colon, then pairs of text and address, dealt out over as many cells as
  // there are widths. So 1234 is cut to 123, a field that is no number or is empty gives 0, and
  // without widths nothing after the colon is read. Quotes keep the comma inside x,y.png, and an
  // address of blanks counts as empty. Three pairs over two columns leave the second row with one
  // cell.
  const Case cases[] = {
      {L"60,40:Apple,,Pear,a.png", {60, 40}, {{{L"Apple", L""}, {L"Pear", L"a.png"}}}},
      {L"1234,5:", {123, 5}, {}},
      {L":60,40", {}, {}},
      {L"", {}, {}},
      {L"50:x", {50}, {{{L"x", L""}}}},
      {L"50", {50}, {}},
      {L"30,abc,:", {30, 0, 0}, {}},
      {L"40:a,\"x,y.png\",b,   ", {40}, {{{L"a", L"x,y.png"}}, {{L"b", L""}}}},
      {L"40,40:a,1.png,b,2.png,c,3.png", {40, 40}, {{{L"a", L"1.png"}, {L"b", L"2.png"}}, {{L"c", L"3.png"}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::WideToUtf8(c.text));
    const TableInitContent content = ParseTableInitText(c.text);
    EXPECT_EQ(content.widths, c.widths);
    // The sizes are asserted and not just expected, because the loops below index both sides and
    // would run past the end of a shorter result.
    ASSERT_EQ(content.rows.size(), c.rows.size());
    for (std::size_t r = 0; r < c.rows.size(); ++r) {
      ASSERT_EQ(content.rows[r].size(), c.rows[r].size());
      for (std::size_t i = 0; i < c.rows[r].size(); ++i) {
        EXPECT_EQ(content.rows[r][i].text, c.rows[r][i].first);
        EXPECT_EQ(content.rows[r][i].address, c.rows[r][i].second);
      }
    }
  }
  // Text and address are each cut to 259 characters rather than refused, and cutting the text must
  // not shift where the address begins.
  const std::wstring longCell = L"10:" + std::wstring(300, L'a') + L"," + std::wstring(300, L'b');
  const TableInitContent cut = ParseTableInitText(longCell);
  ASSERT_EQ(cut.rows.size(), 1u);
  EXPECT_EQ(cut.rows[0][0].text.size(), 259u);
  EXPECT_EQ(cut.rows[0][0].address.size(), 259u);
}

TEST_F(TableTest, TheInitTextBuildsColumnsAndCellsAtCreationOnly) {
  ASSERT_NE(Restore({{L"TableInitParam", L"60,40:Apple,,Pear,a.png"}}), 0);
  ASSERT_EQ(Table()->GetColumnCount(), 2);
  ASSERT_EQ(Table()->GetRowCount(), 1);
  TableColumnInfo info;
  Table()->GetColumn(&info, 1);
  EXPECT_EQ(info.width, 40);
  EXPECT_EQ(info.kind, 0);
  // A column from the init text has interval 0, while one made by the simple insert has 2.
  EXPECT_EQ(info.interval, 0);
  EXPECT_EQ(info.alignment, 1);
  EXPECT_STREQ(Table()->GetItemText(0, 0), L"Apple");
  EXPECT_STREQ(Table()->GetItemText(0, 1), L"Pear");
  EXPECT_EQ(Core()->GetPendingInitText(), nullptr) << "freed after reading";

  CPropertySetHolder set;
  // The text would give three columns if it were parsed, so a count that stays at 2 shows that it
  // was only stored.
  set->SetString(kPropTableInitParam, L"10,10,10:a,,b,,c,");
  Table()->SetProperty(set.Get());
  EXPECT_EQ(Table()->GetColumnCount(), 2) << "never parsed after creation";
  EXPECT_NE(Core()->GetPendingInitText(), nullptr) << "but stored";
}

TEST_F(TableTest, AnInitTextOfTenThousandCharactersIsNotRead) {
  ASSERT_NE(Restore(), 0);
  CPropertySetHolder set;
  // The prefix has 3 characters, so 9997 more make exactly 10000 and the text is dropped. With
  // 9996 the total is 9999, the longest text kept. The table already exists, so a text that is
  // taken stays pending and can be looked at.
  set->SetString(kPropTableInitParam, (L"50:" + std::wstring(9997, L'x')).c_str());
  Table()->SetProperty(set.Get());
  EXPECT_EQ(Core()->GetPendingInitText(), nullptr);
  set->SetString(kPropTableInitParam, (L"50:" + std::wstring(9996, L'x')).c_str());
  Table()->SetProperty(set.Get());
  ASSERT_NE(Core()->GetPendingInitText(), nullptr);
  EXPECT_EQ(std::wcslen(Core()->GetPendingInitText()), 9999u);
}

// ---------------------------------------------------------------------------------------
// Row height
// ---------------------------------------------------------------------------------------

TEST_F(TableTest, TheRowHeightPropertyIgnoresZeroAndReportsOtherValues) {
  ASSERT_NE(Restore(), 0);
  Fill({60}, 2);
  CPropertySetHolder set;
  // Zero must leave the height at 20 and raise no event. That keeps the call count below at one,
  // for the change to 30 alone.
  set->SetInt(kPropTableRowHeight, 0);
  Table()->SetProperty(set.Get());
  EXPECT_EQ(Table()->GetRowHeight(), 20);
  EXPECT_TRUE(DefaultRecordingScriptHost().GetCallsTo("T_Height").empty());
  set->SetInt(kPropTableRowHeight, 30);
  Table()->SetProperty(set.Get());
  EXPECT_EQ(Table()->GetRowHeight(), 30);
  EXPECT_EQ(CellRect(1, 0).top, 30) << "the cells are placed again";
  EXPECT_EQ(CellRect(1, 0).bottom, 60);
  const auto calls = DefaultRecordingScriptHost().GetCallsTo("T_Height");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].signature, "oii");
  EXPECT_EQ(calls[0].args[2].integer, 30);
  bool heard = false;
  // The hook may have heard other events too, so the list is searched for this table's one instead
  // of being compared as a whole.
  for (const auto& [id, key] : m_hook.heard) heard = heard || (id == m_table && key == 0x30110F);
  EXPECT_TRUE(heard);
}

// The table has a single row height, so one wrapped cell raises it for all rows. Setting a shorter
// text does not measure the other cells again to bring it down.
TEST_F(TableTest, MultiLineCellsRaiseTheRowHeightOfTheWholeTableButNeverLowerIt) {
  ASSERT_NE(Restore({{L"ItemMultiLine", L"1"}, {L"LogFont", kTestFontText}}), 0);
  Fill({40, 40}, 2);
  Table()->SetItem(L"a", nullptr, 0, 0);
  const int single = Table()->GetRowHeight();
  Table()->SetItem(L"two words here", nullptr, 1, 1);
  auto* label = dynamic_cast<ILabel*>(Table()->GetItemControl(1, 1));
  ASSERT_NE(label, nullptr);
  const int tall = label->GetContentHeight();
  // If the text did not wrap, the checks below would hold without the height ever having been
  // raised, so the test stops here in that case.
  ASSERT_GT(tall, single) << "the text wraps in 40 pixels";
  EXPECT_EQ(Table()->GetRowHeight(), tall);
  // The tall text is in row 1, yet row 1 starts at the new height, which means that row 0 above it
  // has grown as well.
  EXPECT_EQ(CellRect(1, 0).top, tall) << "every row takes the height";
  Table()->SetItem(L"b", nullptr, 1, 1);
  EXPECT_EQ(Table()->GetRowHeight(), tall) << "a shorter text never lowers it";
}

}  // namespace
}  // namespace OrvicTest
