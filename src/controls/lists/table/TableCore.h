// TableCore: the working object of the table (808). A cell is shown by a child control of the
// table: a label (799, named "Label" + a module-wide counter) in a label column, or a control tree
// restored from a layout file in a template column. The core itself draws grid lines, a split
// line and hover and selection backgrounds; it scrolls its cells by two pixel offsets, hiding the
// rows outside the control, and reports its scroll position and content size with each Refresh
// so that a surrounding scroll view can follow.
//
// A table may hold far more rows than it shows, so only the rows near the view hold labels: the
// cell records keep what a label shows (texts, icon, tips, the row's colour), a row that leaves
// the view hands its labels, hidden and reset, to a cache, and the rows that come into view take
// them from there. A row whose cell a caller asked for by GetItemControl keeps its labels for good.
// Template cells keep their control trees in every row (a caller's changes to them are theirs).
//
// Sections (the class spans two source files):
//   TableCore.cpp      rows, columns and cells: the records, the automatic row height, the
//                      init text
//   TableCoreCells.cpp the cell controls: creation, handing labels between rows as they come
//                      into view and leave it, placing, measuring rows without labels
//   TableCoreView.cpp  properties, elements and drawing, scrolling, Refresh and its
//                      notifications, the split line, hover and selection displays, hit testing
//   TableCoreInput.cpp messages: the mouse, row tips, the keys, and the cell hook
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "controls/lists/table/TableKeys.h"
#include "framework/cores/StandardControlCore.h"
#include "framework/cores/TControlImpl.h"
#include "orvic/IControlEventSink.h"
#include "orvic/IGridLineElement.h"
#include "orvic/IImageElements.h"
#include "orvic/ITable.h"
#include "runtime/component/FactoryClient.h"
#include "runtime/io/LayoutNumbers.h"
#include "runtime/memory/CPropertySet.h"

struct ILabel;

namespace Orvic {

// One cell: its control (by id; 0 when it has none), its marks and what its label shows.
struct TableCell {
  // A template cell's control tree; a label cell's label while its row holds labels.
  int controlId = 0;
  BYTE selected = 0;
  BYTE hover = 0;
  // The cell's label shows a tip of its own.
  BYTE ownTip = 0;
  // Which of icon and text the last SetItem gave (a label keeps a text or icon it is not given,
  // so both stay and are shown again as they were), and whether any SetItem came.
  BYTE contentSet = 0;
  BYTE lastIcon = 0;
  BYTE lastText = 0;
  BYTE everIcon = 0;
  BYTE everText = 0;
  std::wstring text;
  std::wstring icon;
  std::wstring tip;
  std::wstring textTip;
  // What a label measured for the content; -1 until measured again.
  int contentWidth = -1;
  int contentHeight = -1;

  // The content changed, or measures differently now.
  void ForgetExtents() {
    contentWidth = -1;
    contentHeight = -1;
  }
};

// One row, in display order.
struct TableRow {
  std::wstring tip;
  std::vector<TableCell> cells;
  int reserved = 0;
  int rowData = 0;
  // The row's label cells hold labels now (near the view, or held by a caller).
  BYTE labelled = 0;
  // A caller holds one of the row's cells (GetItemControl): the row keeps its labels.
  BYTE pinned = 0;
  BYTE hasTextColor = 0;
  COLORREF textColor = 0;
};

class TableCore final : public TControlImpl<ITable, kTableCtrlId, StandardControlCore> {
 public:
  using GridElement = TElementComponent<IGridLineElement>;

  TableCore();
  ~TableCore() override;

  // ---- ITable: rows, columns and cells (TableCore.cpp) ----
  BOOL InsertRow(int index, int rowData, int refresh) override;
  BOOL DeleteRow(int index, int refresh) override;
  int AppendRow(int rowData, int refresh) override;
  BOOL InsertColumn(int index, TableColumnInfo* info, int refresh) override;
  BOOL DeleteColumn(int index, int refresh) override;
  int AppendColumn(TableColumnInfo* info, int refresh) override;
  void SetItem(const wchar_t* text, const wchar_t* address, int row, int column) override;
  IControl* GetItemControl(int row, int column) override;
  int GetRowCount() override { return RowCount(); }
  int GetColumnCount() override { return ColumnCount(); }
  int GetColumnContentWidth(int column) override;
  void GetColumn(TableColumnInfo* out, int index) override;
  void SetColumnWidth(int width, int column, int refresh) override;
  void GetContentSize(int* height, int* width) override;
  int GetRowData(int row) override;
  int FindRowByData(int value) override;
  int GetRowHeight() override { return m_nRowHeight; }
  void DeleteAllRow() override;
  BOOL InsertColumnSimple(int index, int width, int refresh) override;
  int AppendColumnSimple(int width, int refresh) override;
  BOOL InsertTemplateColumn(int index, int width, const wchar_t* layoutPath, const wchar_t* text, int refresh) override;
  int AppendTemplateColumn(int width, const wchar_t* layoutPath, const wchar_t* text, int refresh) override;
  const wchar_t* GetItemText(int row, int column) override;
  RECT GetItemRect(int row, int column) override;
  void SetItemTemplate(const wchar_t* layoutPath, int row, int column) override;
  BOOL SetRowTextColor(int row, COLORREF color) override;
  BOOL SetItemTip(int row, int column, const wchar_t* text) override;
  BOOL SetItemTextTip(int row, int column, const wchar_t* text) override;
  BOOL InsertRows(int index, int count, int refresh) override;
  int AppendRows(int count, int refresh) override;
  BOOL DeleteRows(int index, int count, int refresh) override;
  BOOL SetRowData(int row, int value) override;
  BOOL SetRowTip(int row, const wchar_t* text) override;

  // ---- ITable: view, scrolling and marks (TableCoreView.cpp) ----
  void SetHScrollPos(int x) override;
  void SetVScrollPos(int y) override;
  TableCellPair GetSelectedItem() override;
  TableCellPair ReservedOp1() override { return {0, 0}; }
  void ReservedOp2(int) override {}
  void ReservedOp3(int) override {}
  void ShowSplitLine(int x) override;
  TableCellPair HitTestFrom(int fromControlId, int x, int y) override;
  void SelectItem(int column, int row) override;
  void EnsureRowVisible(int row) override;
  void Refresh() override;
  void ReservedOp4(int) override {}
  int ReservedOp5() override { return -1; }
  int ReservedOp6(int, int, int) override { return 0; }
  int ReservedOp7(int, int) override { return 0; }
  int ReservedOp8(int, int) override { return 0; }
  void ReservedOp9() override {}
  void SetHoverItem(int column, int row, BOOL on) override;
  BOOL GetHoverItem(TableCellPair* out) override;
  void SetAutoRefresh(BOOL on) override;
  void ScrollRowToTop(int row) override;

  // ---- IControl operations the table replaces ----
  // The background, the grid and split lines scrolled by scrollX, then every cell control at
  // its unscrolled place.
  void Draw(Orvic::IPellCanvas* target, int x, int y) override;

  // ---- Core hooks ----
  // The node's hit-transparent flag, whatever the point.
  BOOL IsTransparentAt(int x, int y, int reserved) override;
  void OnRectChanged(RECT* oldRect, const RECT* newRect) override;
  void LoadProperties(IPropertySet* set) override;
  void LoadToolTipProperties(IPropertySet* set) override;
  BOOL HandleMessage(const Orvic::ControlMessage& message) override;
  // The standard placement, then the table's own elements, once.
  void SetBackgroundRect(const RECT* rect) override;
  void ApplyBackground3DMode() override;
  // Final release: the standard teardown, then the cache and the cell records go (the cell
  // controls are the control tree's).
  void Uninit() override;

  // ---- Cell hook ----
  // A cell control's event: its mouse messages reach the table in the table's coordinates.
  void OnCellEvent(int controlId, IPropertySet* set);

  // ---- State for tests and the list view ----
  // The cell under a point in table coordinates: (column, row), (-1, -1) outside the control,
  // column -1 right of the last column, both -1 below the last row.
  TableCellPair HitTest(POINT point);
  int GetScrollX() const { return m_nScrollX; }
  int GetScrollY() const { return m_nScrollY; }
  BOOL IsAutoRefresh() const { return m_bAutoRefresh; }
  BOOL IsWholeRowSelected() const { return m_bWholeRowSelected; }
  BOOL IsItemMultiLine() const { return m_bItemMultiLine; }
  BOOL IsKeyEnabled() const { return m_bEnableKey; }
  RECT GetMargins() const { return m_margins; }
  int GetDotLineWidth() const { return m_nDotLineWidth; }
  COLORREF GetDotLineColor() const { return m_dotLineColor; }
  COLORREF GetGridColor() const { return m_gridColor; }
  int GetGridWidth() const { return m_nGridWidth; }
  const wchar_t* GetPendingInitText() const { return m_initText ? m_initText->c_str() : nullptr; }
  GridElement* GetGridElement() const { return m_grid.Get(); }
  GridElement* GetSplitElement() const { return m_split.Get(); }
  // Where ShowSplitLine last placed the split line element in the control.
  int GetSplitLeft() const { return m_nSplitLeft; }
  IImageElement* GetHoverBackground() const { return m_pHoverBackground; }
  // Where the hover and selection backgrounds were last placed in the control.
  POINT GetHoverAt() const { return m_hoverAt; }
  POINT GetSelectAt() const { return m_selectAt; }
  IImageElement* GetSelectBackground() const { return m_pSelectBackground; }
  IPropertySet* GetCellBag() const { return m_cellBag.Get(); }
  int GetCachedLabelCount() const { return static_cast<int>(m_labelCache.size()); }
  // The rows that hold labels now (near the view, or held by a caller).
  int GetLabelledRowCount() const;
  const TableCell* GetCell(int row, int column) const;
  const wchar_t* GetRowTip(int row) const;
  // The label name counter's next value.
  static int PeekCellLabelCounter();
  // The tallest content of a row's cells (20 without columns or content, -1 for an invalid row).
  int GetRowContentHeight(int row);
  // With whole-row marks only: the whole-row backgrounds end at the control's right edge
  // (flag non-zero) or span the content; the list view sets it.
  void SetFullRowClip(int flag);
  int GetFullRowClip() const { return m_nFullRowClip; }
  // Row height as TableRowHeight sets it: values below 1 are ignored.
  void SetRowHeight(int height);
  // The cell the last button press hit, (-1, -1) before any and after a left release.
  TableCellPair GetPressedCell() const { return m_pressed; }
  // The room the row records have now.
  std::size_t GetRowCapacity() const { return m_rows.capacity(); }

  // ---- Row memory ----
  // The bytes the records of one row with columns cells take (its texts come on top).
  static std::uint64_t RowRecordBytes(int columns);
  // The bytes a row's array of that many cell records takes (none for no cells).
  static std::uint64_t CellArrayBytes(std::uint64_t cells);
  // Whether the records of newRows rows with columns cells and a new row array of newArray rows
  // (made while the old one is still held) take at most the table's share of available bytes.
  static bool RowsFitMemory(std::uint64_t newRows, std::uint64_t newArray, int columns, std::uint64_t available);

 private:
  struct CellHook final : IControlEventSink {
    explicit CellHook(TableCore& core) : owner(core) {}
    int IsAlive() override { return 1; }
    void OnEvent(int controlId, IPropertySet* set) override { owner.OnCellEvent(controlId, set); }
    TableCore& owner;
  };

  // ---- Counts and lookups ----
  int RowCount() const { return static_cast<int>(m_rows.size()); }
  int ColumnCount() const { return static_cast<int>(m_columns.size()); }
  bool IsRow(int row) const { return row >= 0 && row < RowCount(); }
  bool IsColumn(int column) const { return column >= 0 && column < ColumnCount(); }
  TableCell* CellAt(int row, int column);
  IControl* ControlOf(int controlId) const;
  IControl* CellControl(const TableCell& cell) const { return ControlOf(cell.controlId); }
  // A label column's cell, null for any other.
  TableCell* LabelCell(int row, int column);
  // A column's left edge in content coordinates. Each width is held to the layout limit, but
  // many columns of that width pass the int range together: the widths are summed in 64 bits,
  // and whatever an int must answer (the content width, a place in the control) is held to the
  // int range from there.
  long long ColumnLeft(int column) const;
  int ContentWidth() const { return ClampToInt(ColumnLeft(ColumnCount())); }
  // The cell's rectangle in the control, scrolled, each edge held to the int range.
  RECT CellBox(int row, int column) const;
  // Where the cell's control goes: the cell inside the margins, its size kept and its place
  // held as the control tree holds every control's (a cell far past the view still has its
  // column's width wherever it is scrolled to).
  RECT CellControlBox(int row, int column) const;
  // Many rows of a tall row height pass the int range together: the content height and the row
  // tops are worked out in 64 bits and held to it (rows beyond its end cannot be scrolled to).
  int ContentHeight() const { return ClampToInt(static_cast<long long>(m_nRowHeight) * RowCount()); }
  // Room in the row records for count more rows, asked of the memory each time the row array
  // must grow (once for a whole count); false, nothing changed, when the rows would pass the int
  // range or the memory.
  bool MakeRoomForRows(int count);
  // Room in every row's cells and in the columns for one column more, asked of the memory when
  // an array must grow; false, nothing changed, when the column would pass the int range or the
  // memory.
  bool MakeRoomForColumn();
  int ControlWidth();
  int ControlHeight();

  // ---- Cell controls (TableCoreCells.cpp) ----
  // The cell control for a new cell of the column: a template cell's control tree, or a label
  // from the cache (recycled true) or a new one; 0 for none.
  int CreateCellControl(int column, bool* recycled = nullptr);
  bool CreateCellFromLayout(TableCell& cell, const wchar_t* layoutPath);
  bool RecycleCellLabel(int controlId);
  // Destroys a cell control that the cache does not keep (recycle false: destroys it always).
  void ReleaseCellControl(int controlId, bool recycle);
  void PlaceCell(const TableCell& cell, int row, int column);
  // Moves the cell controls of one row from column from on by dx, as a column before them
  // grows, shrinks, comes or goes.
  void ShiftCells(const std::vector<TableCell>& cells, std::size_t from, int dx);
  // Moves the row's controls to its place, showing them inside the control and hiding them
  // outside it.
  void ReplaceRow(int row);
  // The rows [first, last) whose cells may show at the present vertical offset.
  std::pair<int, int> RowsNearView();
  // The rows near the view take labels and every other row hands its labels on; the rows
  // holding controls are placed (the placing that every change of rows, offsets or sizes runs).
  void SyncRows();
  // Row index moved by a row inserted (delta 1) or deleted (-1) at index: the rows that held
  // labels keep their range.
  void ShiftLabelledRange(int index, int delta);
  // The row's label cells take labels showing their records; the labels of a caller-held or
  // destroyed row stay.
  void GiveRowLabels(int row);
  // The row's labels go hidden to the cache, unless a caller holds them.
  void TakeBackRowLabels(int row);
  // A label for the cell, showing its record, placed at the cell; 0 when none can be made.
  int GiveCellLabel(int row, int column);
  // Shows a cell's record (content, tips, the row's colour) on a label.
  void ShowCellOn(IControl* label, const TableCell& cell, const TableRow& row, bool recycled);
  // The label showing the cell now, or a hidden one that shows it for measuring (staged true:
  // the caller hands it back by UnstageLabel).
  IControl* LabelShowing(int row, int column, bool* staged);
  void UnstageLabel(IControl* label);
  // The label cell's content width and height (cached in the record for a row without labels).
  int CellContentExtent(int row, int column, int TableCell::*cache, int (ILabel::*measure)());
  int CellContentWidth(int row, int column);
  int CellContentHeight(int row, int column);
  void FitRowHeight();
  int InsertColumnRecord(int index, TableColumnInfo* info, int refresh);
  BOOL SetLabelTip(int row, int column, std::uint32_t key, const wchar_t* text);
  void ParseInitText();

  // ---- View (TableCoreView.cpp) ----
  void RebuildRowLines();
  void RebuildColumnLines();
  void ShowSelection();
  // The one cell marked by the flag: at is where it was last seen, looked for again when rows or
  // columns moved it; false (and at (-1, -1)) for none.
  bool FindMark(BYTE TableCell::*flag, TableCellPair* at);
  // The flag's mark moves to the cell (none for an invalid one).
  void SetMark(BYTE TableCell::*flag, TableCellPair* at, int row, int column);
  // A row (column -1) or column (row -1) inserted (delta 1) or deleted (-1) moves the marks.
  void ShiftMarks(int row, int column, int delta);
  void ClearHover();
  // The width of the whole-row backgrounds.
  int WholeRowWidth();
  // Moves the hover and selection backgrounds against a scroll by (dx, dy).
  void MoveBackgrounds(int dx, int dy);
  void FireScrollNotifications();
  void FireRowHeightChange();
  void ScrollToRow(int row, bool toTop);
  void LoadSplitPen();

  // ---- Input (TableCoreInput.cpp) ----
  // Raises a (row, column) event for the cell.
  void FireCellEvent(std::uint32_t eventKey, int handler, TableCellPair cell);
  void OnMouseMove(POINT point);
  // The pointer is over no cell: the row tip hides and the hover display clears.
  void MouseOffCells();
  // The table's own mouse leave; towardId is the control the pointer went to.
  void OnMouseLeave(int towardId);
  void OnButtonDown(POINT point, bool right);
  void OnLeftButtonUp(POINT point);
  // With whole-row marks only: hides the tooltip.
  void HideRowTip();
  // With whole-row marks only: the row's tip in the tooltip, near the pointer; an empty tip
  // hides it. Template cells and labels with a tip of their own show none.
  void ShowRowTip(int row, int column);
  // A key with EnableKey: 1 when the table takes it.
  BOOL OnKeyDown(int key);
  // Scrolls so that the cell lies inside the control; reports the scroll when it moved.
  void ScrollCellIntoView(int row, int column);

  CellHook m_cellHook{*this};
  int m_nRowHeight = kTableDefaultRowHeight;
  BOOL m_bWholeRowSelected = 1;
  BOOL m_bItemMultiLine = 0;
  RECT m_margins{};
  // The init text, kept from the property until creation reads it.
  std::optional<std::wstring> m_initText;
  std::vector<TableRow> m_rows;
  std::vector<TableColumnInfo> m_columns;
  TOrvicPtr<GridElement> m_grid;
  TOrvicPtr<GridElement> m_split;
  IImageElement* m_pHoverBackground = nullptr;
  IComponent* m_pHoverComponent = nullptr;
  IImageElement* m_pSelectBackground = nullptr;
  IComponent* m_pSelectComponent = nullptr;
  // Where the two backgrounds were last placed in the control.
  POINT m_hoverAt{};
  POINT m_selectAt{};
  int m_nSplitLeft = 0;
  // Every label cell is created from this set.
  CPropertySetHolder m_cellBag;
  int m_nScrollX = 0;
  int m_nScrollY = 0;
  // The rows [first, last) that may hold labels: those near the view, and those a few rows
  // beyond it that held them before; the others hold none unless a caller holds them.
  int m_nShownFirst = 0;
  int m_nShownLast = 0;
  // Rows whose cells a caller holds.
  int m_nPinned = 0;
  COLORREF m_dotLineColor = kTableDefaultLineColor;
  int m_nDotLineWidth = kTableDefaultLineWidth;
  COLORREF m_gridColor = kTableDefaultLineColor;
  int m_nGridWidth = kTableDefaultLineWidth;
  BOOL m_bAutoRefresh = 1;
  BOOL m_bEnableKey = 0;
  BYTE m_bCacheLabels = 1;
  // Hidden labels of deleted rows and of rows that left the view, reused last first.
  std::vector<int> m_labelCache;
  int m_nFullRowClip = 0;
  // Each table keeps its own pressed cell: a release over another table never completes a
  // click begun here.
  TableCellPair m_pressed{-1, -1};
  // Where the selected and the hover cell were last seen, (column, row); (-1, -1) for none.
  TableCellPair m_selectedMark{-1, -1};
  TableCellPair m_hoverMark{-1, -1};
};

}  // namespace Orvic
