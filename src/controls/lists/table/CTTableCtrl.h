// The table (component 808): the windowless wrapper over the table core.
#pragma once

#include "controls/basic/wrapper/TControlWrapper.h"
#include "controls/lists/table/TableCore.h"
#include "orvic/ITable.h"

namespace Orvic {

// Passes each table call straight to the core that Core() returns, keeping no rows, columns or
// selection here. Every method tests for the core first, so calls made without one are harmless
// and end in a fixed fallback. That fallback depends on the result: 0 for success flags and
// counts, -1 where 0 could be a real index or value, a null pointer for controls and text.
// Argument order is not uniform across the interface, and since rows, columns and widths are all
// plain ints, the compiler does not catch a swap.
class CTTableCtrl final : public TControlWrapper<ITable, kTableCtrlId, TableCore, false> {
 public:
  BOOL InsertRow(int index, int rowData, int refresh) override {
    return Core() != nullptr ? Core()->InsertRow(index, rowData, refresh) : 0;
  }
  BOOL DeleteRow(int index, int refresh) override { return Core() != nullptr ? Core()->DeleteRow(index, refresh) : 0; }
  // The fallback is -1 and not the 0 of InsertRow: this result is an index, and 0 would name the
  // first row.
  int AppendRow(int rowData, int refresh) override {
    return Core() != nullptr ? Core()->AppendRow(rowData, refresh) : -1;
  }
  BOOL InsertColumn(int index, TableColumnInfo* info, int refresh) override {
    return Core() != nullptr ? Core()->InsertColumn(index, info, refresh) : 0;
  }
  BOOL DeleteColumn(int index, int refresh) override {
    return Core() != nullptr ? Core()->DeleteColumn(index, refresh) : 0;
  }
  int AppendColumn(TableColumnInfo* info, int refresh) override {
    return Core() != nullptr ? Core()->AppendColumn(info, refresh) : -1;
  }
  // Nothing is returned, so a caller cannot tell from this call that the text was dropped for want
  // of a core.
  void SetItem(const wchar_t* text, const wchar_t* address, int row, int column) override {
    if (Core() != nullptr) Core()->SetItem(text, address, row, column);
  }
  // Null without a core; test the pointer before using the control.
  IControl* GetItemControl(int row, int column) override {
    return Core() != nullptr ? Core()->GetItemControl(row, column) : nullptr;
  }
  int GetRowCount() override { return Core() != nullptr ? Core()->GetRowCount() : 0; }
  int GetColumnCount() override { return Core() != nullptr ? Core()->GetColumnCount() : 0; }
  void SetHScrollPos(int x) override {
    if (Core() != nullptr) Core()->SetHScrollPos(x);
  }
  void SetVScrollPos(int y) override {
    if (Core() != nullptr) Core()->SetVScrollPos(y);
  }
  // The pair {-1, -1} stands for no cell, because {0, 0} would be the first one.
  TableCellPair GetSelectedItem() override {
    return Core() != nullptr ? Core()->GetSelectedItem() : TableCellPair{-1, -1};
  }
  // Falls back to {0, 0}, unlike the other calls that return a cell pair, so the two fallbacks
  // must not be merged.
  TableCellPair ReservedOp1() override { return Core() != nullptr ? Core()->ReservedOp1() : TableCellPair{0, 0}; }
  // -1 keeps a missing core apart from a column whose content is 0 wide.
  int GetColumnContentWidth(int column) override {
    return Core() != nullptr ? Core()->GetColumnContentWidth(column) : -1;
  }
  void ReservedOp2(int value) override {
    if (Core() != nullptr) Core()->ReservedOp2(value);
  }
  void ReservedOp3(int value) override {
    if (Core() != nullptr) Core()->ReservedOp3(value);
  }
  void ShowSplitLine(int x) override {
    if (Core() != nullptr) Core()->ShowSplitLine(x);
  }
  // Without a core the structure is left untouched, and nothing reports that; fill it with known
  // values before the call.
  void GetColumn(TableColumnInfo* out, int index) override {
    if (Core() != nullptr) Core()->GetColumn(out, index);
  }
  // The width comes before the column here, while InsertColumnSimple takes the index first. For
  // column 2 at 80 pixels the call is SetColumnWidth(80, 2, refresh).
  void SetColumnWidth(int width, int column, int refresh) override {
    if (Core() != nullptr) Core()->SetColumnWidth(width, column, refresh);
  }
  // Height is the first output and width the second. Neither is written without a core.
  void GetContentSize(int* height, int* width) override {
    if (Core() != nullptr) Core()->GetContentSize(height, width);
  }
  // The fallback is a cell outside the table, so a caller that checks for negative indexes treats
  // a missing core like a miss.
  TableCellPair HitTestFrom(int fromControlId, int x, int y) override {
    return Core() != nullptr ? Core()->HitTestFrom(fromControlId, x, y) : TableCellPair{-1, -1};
  }
  // SetRowData accepts any int, so a row holding -1 reads the same as a missing core.
  int GetRowData(int row) override { return Core() != nullptr ? Core()->GetRowData(row) : -1; }
  // Returns a row index, hence -1 rather than 0 when there is no core to search.
  int FindRowByData(int value) override { return Core() != nullptr ? Core()->FindRowByData(value) : -1; }
  int GetRowHeight() override { return Core() != nullptr ? Core()->GetRowHeight() : 0; }
  void DeleteAllRow() override {
    if (Core() != nullptr) Core()->DeleteAllRow();
  }
  // Column first, then row, the reverse of GetItemText and GetItemRect. Row 5, column 1 is
  // SelectItem(1, 5).
  void SelectItem(int column, int row) override {
    if (Core() != nullptr) Core()->SelectItem(column, row);
  }
  BOOL InsertColumnSimple(int index, int width, int refresh) override {
    return Core() != nullptr ? Core()->InsertColumnSimple(index, width, refresh) : 0;
  }
  int AppendColumnSimple(int width, int refresh) override {
    return Core() != nullptr ? Core()->AppendColumnSimple(width, refresh) : -1;
  }
  BOOL InsertTemplateColumn(int index, int width, const wchar_t* layoutPath, const wchar_t* text,
                            int refresh) override {
    return Core() != nullptr ? Core()->InsertTemplateColumn(index, width, layoutPath, text, refresh) : 0;
  }
  // Takes no index, unlike InsertTemplateColumn; the result is an index, so its fallback is -1
  // where the insert gives 0.
  int AppendTemplateColumn(int width, const wchar_t* layoutPath, const wchar_t* text, int refresh) override {
    return Core() != nullptr ? Core()->AppendTemplateColumn(width, layoutPath, text, refresh) : -1;
  }
  // The fallback is a null pointer, not an empty string, so check it before reading or measuring
  // the text.
  const wchar_t* GetItemText(int row, int column) override {
    return Core() != nullptr ? Core()->GetItemText(row, column) : nullptr;
  }
  // RECT{} has all four sides at 0, an empty rectangle that contains no point.
  RECT GetItemRect(int row, int column) override {
    return Core() != nullptr ? Core()->GetItemRect(row, column) : RECT{};
  }
  void SetItemTemplate(const wchar_t* layoutPath, int row, int column) override {
    if (Core() != nullptr) Core()->SetItemTemplate(layoutPath, row, column);
  }
  void EnsureRowVisible(int row) override {
    if (Core() != nullptr) Core()->EnsureRowVisible(row);
  }
  BOOL SetRowTextColor(int row, COLORREF color) override {
    return Core() != nullptr ? Core()->SetRowTextColor(row, color) : 0;
  }
  BOOL SetItemTip(int row, int column, const wchar_t* text) override {
    return Core() != nullptr ? Core()->SetItemTip(row, column, text) : 0;
  }
  BOOL SetItemTextTip(int row, int column, const wchar_t* text) override {
    return Core() != nullptr ? Core()->SetItemTextTip(row, column, text) : 0;
  }
  BOOL InsertRows(int index, int count, int refresh) override {
    return Core() != nullptr ? Core()->InsertRows(index, count, refresh) : 0;
  }
  // Like AppendRow this falls back to -1, while InsertRows and DeleteRows report failure with 0; a
  // plain truth test on the result would take -1 for success.
  int AppendRows(int count, int refresh) override {
    return Core() != nullptr ? Core()->AppendRows(count, refresh) : -1;
  }
  BOOL DeleteRows(int index, int count, int refresh) override {
    return Core() != nullptr ? Core()->DeleteRows(index, count, refresh) : 0;
  }
  BOOL SetRowData(int row, int value) override { return Core() != nullptr ? Core()->SetRowData(row, value) : 0; }
  void Refresh() override {
    if (Core() != nullptr) Core()->Refresh();
  }
  void ReservedOp4(int value) override {
    if (Core() != nullptr) Core()->ReservedOp4(value);
  }
  // The one reserved operation here that falls back to -1; the others that return an int give 0.
  int ReservedOp5() override { return Core() != nullptr ? Core()->ReservedOp5() : -1; }
  int ReservedOp6(int a, int b, int c) override { return Core() != nullptr ? Core()->ReservedOp6(a, b, c) : 0; }
  int ReservedOp7(int a, int b) override { return Core() != nullptr ? Core()->ReservedOp7(a, b) : 0; }
  int ReservedOp8(int a, int b) override { return Core() != nullptr ? Core()->ReservedOp8(a, b) : 0; }
  void ReservedOp9() override {
    if (Core() != nullptr) Core()->ReservedOp9();
  }
  BOOL SetRowTip(int row, const wchar_t* text) override { return Core() != nullptr ? Core()->SetRowTip(row, text) : 0; }
  // Column before row, as in SelectItem, with the on flag last.
  void SetHoverItem(int column, int row, BOOL on) override {
    if (Core() != nullptr) Core()->SetHoverItem(column, row, on);
  }
  // Read the pair only after a nonzero result: without a core the call returns 0 and leaves it as
  // it was.
  BOOL GetHoverItem(TableCellPair* out) override { return Core() != nullptr ? Core()->GetHoverItem(out) : 0; }
  void SetAutoRefresh(BOOL on) override {
    if (Core() != nullptr) Core()->SetAutoRefresh(on);
  }
  void ScrollRowToTop(int row) override {
    if (Core() != nullptr) Core()->ScrollRowToTop(row);
  }
};

}  // namespace Orvic
