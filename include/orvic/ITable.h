// The table control (component 808): rows of cells in columns, every cell a child control of
// the table (a label in a label column, a control tree restored from a layout file in a
// template column). The table draws grid lines, a movable split line and hover and selection
// backgrounds, scrolls its cells by two pixel offsets and reports its scroll position and
// content size to a surrounding scroll view. Rows and columns count from 0; an operation
// called with refresh non-zero ends with Refresh.
#pragma once

#include <cstdint>
#include <utility>

#include "orvic/IControl.h"

constexpr std::uint32_t kTableCtrlId = 808;

// The size callers write into cbSize (the table never reads it).
constexpr std::int32_t kTableColumnInfoSize = 672;
// Column kinds; any other value gives cells without a control.
constexpr std::int32_t kTableLabelColumn = 0;
constexpr std::int32_t kTableTemplateColumn = 1;
// The fixed text fields of a column record (terminator included).
constexpr int kTableLayoutPathChars = 260;
constexpr int kTableColumnTextChars = 64;

// A column description: callers fill it for InsertColumn and AppendColumn; GetColumn copies one
// out. InsertColumn writes 0 into a negative width of the caller's record.
struct TableColumnInfo {
  std::int32_t cbSize = kTableColumnInfoSize;
  std::int32_t kind = kTableLabelColumn;
  // Label columns: the gap between icon and text, the alignment (0 left, 1 centre, 2 right)
  // and the arrangement (2 icon only, 3 text only, anything else icon and text).
  std::int32_t interval = 0;
  std::int32_t alignment = 0;
  std::int32_t labelType = 0;
  std::int32_t width = 0;
  // Template columns: the layout path every cell is restored from.
  wchar_t layoutPath[kTableLayoutPathChars] = {};
  // Kept with the column and copied out; the table does not use it.
  wchar_t text[kTableColumnTextChars] = {};
};

// The table's events and notifications (key 4 of the event's set) and the values beside them.
constexpr std::uint32_t kEventKeyTableLButtonDown = 0x30110D;   // "OnTableLButtonDown"
constexpr std::uint32_t kEventKeyTableRButtonDown = 0x301111;   // "OnTableRButtonDown"
constexpr std::uint32_t kEventKeyTableRButtonUp = 0x30110E;     // "OnTableRButtonUp"
constexpr std::uint32_t kEventKeyTableRowHeight = 0x30110F;     // "OnTableRowHeightChange"
constexpr std::uint32_t kEventKeyTableItemDBClick = 0x301105;   // "OnTableItemDBClick"
constexpr std::uint32_t kEventKeyTableItemRClick = 0x301106;    // "OnTableItemRClick"
constexpr std::uint32_t kEventKeyTableItemClick = 0x301104;     // "OnTableItemClick"
constexpr std::uint32_t kEventKeyTableItemHover = 0x301114;     // "OnTableItemHover"
constexpr std::uint32_t kEventKeyTableGetScrollInfo = 0x301112;  // answered by a list view
constexpr std::uint32_t kTableEventKeyScrollInfo = 0x301113;     // DWORD: the SCROLLINFO to fill
constexpr std::uint32_t kTableEventKeyRow = 0x301101;           // int
constexpr std::uint32_t kTableEventKeyColumn = 0x301103;        // int
constexpr std::uint32_t kTableEventKeyRowHeight = 0x301110;     // int
// The content-size report (OnTableDocChange) uses the scroll content's keys of
// orvic/IScrollContent.h under the table's own handler.

// A cell position: column first, then row; (-1, -1) for none.
using TableCellPair = std::pair<std::int32_t, std::int32_t>;

struct ITable : IControl {
  // 65. Inserts an empty row before index (an index above the count appends); FALSE, nothing
  //     inserted, for rowData -1, a negative index, or a row the memory cannot hold.
  virtual BOOL InsertRow(int index, int rowData, int refresh) = 0;
  // 66. Deletes the row; its labels are kept for reuse. FALSE for an invalid row.
  virtual BOOL DeleteRow(int index, int refresh) = 0;
  // 67. InsertRow at the end; the new row's index, -1 on failure.
  virtual int AppendRow(int rowData, int refresh) = 0;
  // 68. Inserts a column before index (index = count appends); FALSE for a null record or an
  //     index out of range.
  virtual BOOL InsertColumn(int index, TableColumnInfo* info, int refresh) = 0;
  // 69. Deletes the column and destroys its cell controls; FALSE for an invalid column.
  virtual BOOL DeleteColumn(int index, int refresh) = 0;
  // 70. InsertColumn at the end; the new column's index, -1 on failure.
  virtual int AppendColumn(TableColumnInfo* info, int refresh) = 0;
  // 71. Sets a label cell's caption and icon path (either may be null); nothing for another cell.
  virtual void SetItem(const wchar_t* text, const wchar_t* address, int row, int column) = 0;
  // 72. The cell's control (the control manager owns it), null when there is none.
  virtual IControl* GetItemControl(int row, int column) = 0;
  // 73. The number of rows.
  virtual int GetRowCount() = 0;
  // 74. The number of columns.
  virtual int GetColumnCount() = 0;
  // 75. Scrolls horizontally to x, kept between 0 and content width - control width.
  virtual void SetHScrollPos(int x) = 0;
  // 76. Scrolls vertically to y, kept between 0 and content height - control height.
  virtual void SetVScrollPos(int y) = 0;
  // 77. The first selected cell, (-1, -1) when none.
  virtual TableCellPair GetSelectedItem() = 0;
  // 78. Always (0, 0).
  virtual TableCellPair ReservedOp1() = 0;
  // 79. The widest content of the column's cells, -1 for an invalid column or no cell control.
  virtual int GetColumnContentWidth(int column) = 0;
  // 80. Does nothing.
  virtual void ReservedOp2(int value) = 0;
  // 81. Does nothing.
  virtual void ReservedOp3(int value) = 0;
  // 82. Shows the split line on x; x <= 0 or at or beyond the width hides it.
  virtual void ShowSplitLine(int x) = 0;
  // 83. Copies the column's record into out; nothing for null or an invalid column.
  virtual void GetColumn(TableColumnInfo* out, int index) = 0;
  // 84. Sets a column's width; nothing for an invalid column or a negative width.
  virtual void SetColumnWidth(int width, int column, int refresh) = 0;
  // 85. The content height (rows x row height) and width (sum of the column widths); a null
  //     pointer is skipped.
  virtual void GetContentSize(int* height, int* width) = 0;
  // 86. The cell under a point given in another control's coordinates; (-1, -1) for none.
  virtual TableCellPair HitTestFrom(int fromControlId, int x, int y) = 0;
  // 87. The row's data, -1 for an invalid row.
  virtual int GetRowData(int row) = 0;
  // 88. The first row whose data equals value, -1 when none.
  virtual int FindRowByData(int value) = 0;
  // 89. The height of every row.
  virtual int GetRowHeight() = 0;
  // 90. Deletes every row.
  virtual void DeleteAllRow() = 0;
  // 91. Selects the cell (it alone); (-1, -1) clears the selection.
  virtual void SelectItem(int column, int row) = 0;
  // 92. InsertColumn of a label column {interval 2, centred, icon and text, width}.
  virtual BOOL InsertColumnSimple(int index, int width, int refresh) = 0;
  // 93. AppendColumn of the same record; the index or -1.
  virtual int AppendColumnSimple(int width, int refresh) = 0;
  // 94. InsertColumn of a template column; FALSE for a null path, a path of 260 characters or
  //     more or a text of 64 or more.
  virtual BOOL InsertTemplateColumn(int index, int width, const wchar_t* layoutPath, const wchar_t* text,
                                    int refresh) = 0;
  // 95. AppendColumn of the same record; the index or -1.
  virtual int AppendTemplateColumn(int width, const wchar_t* layoutPath, const wchar_t* text, int refresh) = 0;
  // 96. A label cell's caption (owned by the label), null for another cell.
  virtual const wchar_t* GetItemText(int row, int column) = 0;
  // 97. The cell's rectangle in the table's coordinates; all zero for an invalid cell.
  virtual RECT GetItemRect(int row, int column) = 0;
  // 98. Replaces a template cell's control by one restored from layoutPath; the old control
  //     stays when the layout does not restore.
  virtual void SetItemTemplate(const wchar_t* layoutPath, int row, int column) = 0;
  // 99. Scrolls a row that is not wholly visible so that it becomes the last visible row.
  virtual void EnsureRowVisible(int row) = 0;
  // 100. Gives every cell control of the row the text colour; FALSE for an invalid row.
  virtual BOOL SetRowTextColor(int row, COLORREF color) = 0;
  // 101. Sets a label cell's tip; FALSE for another cell or a null text.
  virtual BOOL SetItemTip(int row, int column, const wchar_t* text) = 0;
  // 102. Sets a label cell's text tip; FALSE for another cell or a null text.
  virtual BOOL SetItemTextTip(int row, int column, const wchar_t* text) = 0;
  // 103. Inserts count rows with data 0 before index; FALSE, nothing inserted, for a bad index,
  //      count < 1, or a count whose rows the memory cannot hold (or past the int range).
  virtual BOOL InsertRows(int index, int count, int refresh) = 0;
  // 104. Appends count rows; the first new row's index, -1 on failure.
  virtual int AppendRows(int count, int refresh) = 0;
  // 105. Deletes count rows from index; FALSE unless all of them exist.
  virtual BOOL DeleteRows(int index, int count, int refresh) = 0;
  // 106. Sets the row's data; FALSE for an invalid row.
  virtual BOOL SetRowData(int row, int value) = 0;
  // 107. Rebuilds the grid lines and backgrounds and reports scroll position and content size;
  //      nothing while automatic refresh is off.
  virtual void Refresh() = 0;
  // 108. Does nothing.
  virtual void ReservedOp4(int value) = 0;
  // 109. Always -1.
  virtual int ReservedOp5() = 0;
  // 110. Always 0.
  virtual int ReservedOp6(int a, int b, int c) = 0;
  // 111. Always 0.
  virtual int ReservedOp7(int a, int b) = 0;
  // 112. Always 0.
  virtual int ReservedOp8(int a, int b) = 0;
  // 113. Does nothing.
  virtual void ReservedOp9() = 0;
  // 114. Sets the row's tip text; FALSE for an invalid row, a null text or while whole-row
  //      selection is off.
  virtual BOOL SetRowTip(int row, const wchar_t* text) = 0;
  // 115. Shows (on) or clears the hover display on a valid cell; nothing for another.
  virtual void SetHoverItem(int column, int row, BOOL on) = 0;
  // 116. TRUE and the hover cell in out, FALSE when no cell is hovered (or out is null).
  virtual BOOL GetHoverItem(TableCellPair* out) = 0;
  // 117. Switches automatic refresh; switching it on refreshes once.
  virtual void SetAutoRefresh(BOOL on) = 0;
  // 118. Scrolls so that the row is the first visible row (as far as the content allows).
  virtual void ScrollRowToTop(int row) = 0;

 protected:
  ~ITable() = default;
};
