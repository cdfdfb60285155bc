#include "controls/lists/table/TableCore.h"

#include <algorithm>
#include <cwchar>
#include <limits>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "controls/basic/BasicControlKeys.h"
#include "controls/lists/table/TableInitText.h"
#include "framework/cores/RelativePlacement.h"
#include "framework/properties/CommonPropertyKeys.h"
#include "orvic/ControlCreationKeys.h"
#include "orvic/IControlCore.h"
#include "orvic/IControlManager.h"
#include "orvic/IEffectTextElement.h"
#include "orvic/ILabel.h"
#include "orvic/IPropertySet.h"
#include "orvic/IUILib.h"
#include "orvic/IUIProperty.h"
#include "platform/Kernel.h"
#include "runtime/io/LayoutNumbers.h"

namespace Orvic {

namespace {

// The record the simple column operations and the init text build.
constexpr int kTableSimpleInterval = 2;
constexpr int kTableCentred = 1;
constexpr int kTableIconAndText = 1;

TableColumnInfo LabelColumnRecord(int width, int interval) {
  TableColumnInfo info;
  info.kind = kTableLabelColumn;
  info.interval = interval;
  info.alignment = kTableCentred;
  info.labelType = kTableIconAndText;
  info.width = width;
  return info;
}

// A template column record; false (nothing built) for a null path or texts too long for the
// record's fields.
bool TemplateColumnRecord(int width, const wchar_t* layoutPath, const wchar_t* text, TableColumnInfo* info) {
  if (layoutPath == nullptr) return false;
  if (std::wcslen(layoutPath) >= static_cast<std::size_t>(kTableLayoutPathChars)) return false;
  if (text != nullptr && std::wcslen(text) >= static_cast<std::size_t>(kTableColumnTextChars)) return false;
  info->kind = kTableTemplateColumn;
  info->width = width;
  std::wcscpy(info->layoutPath, layoutPath);
  if (text != nullptr) std::wcscpy(info->text, text);
  return true;
}

const wchar_t* TraceText(const wchar_t* text) { return text != nullptr ? text : L""; }

}  // namespace

// ---------------------------------------------------------------------------------------
// Lookups and geometry
// ---------------------------------------------------------------------------------------

TableCell* TableCore::CellAt(int row, int column) {
  if (!IsRow(row)) return nullptr;
  std::vector<TableCell>& cells = m_rows[static_cast<std::size_t>(row)].cells;
  if (column < 0 || column >= static_cast<int>(cells.size())) return nullptr;
  return &cells[static_cast<std::size_t>(column)];
}

const TableCell* TableCore::GetCell(int row, int column) const {
  return const_cast<TableCore*>(this)->CellAt(row, column);
}

IControl* TableCore::ControlOf(int controlId) const {
  // An ended table names no cell: its ids may already name controls of the next page.
  if (controlId == 0 || Ended()) return nullptr;
  // The cells are the control tree's: one destroyed with the tree is no longer used.
  if (ControlManager() != nullptr) return ControlManager()->GetControl(controlId);
  return UILib() != nullptr ? UILib()->GetControl(controlId) : nullptr;
}

TableCell* TableCore::LabelCell(int row, int column) {
  TableCell* cell = CellAt(row, column);
  if (cell == nullptr || !IsColumn(column) || m_columns[static_cast<std::size_t>(column)].kind != kTableLabelColumn)
    return nullptr;
  return cell;
}

long long TableCore::ColumnLeft(int column) const {
  long long left = 0;
  for (int i = 0; i < column && i < ColumnCount(); ++i) left += m_columns[static_cast<std::size_t>(i)].width;
  return left;
}

RECT TableCore::CellBox(int row, int column) const {
  const long long left = ColumnLeft(column) - m_nScrollX;
  const long long top = static_cast<long long>(row) * m_nRowHeight - m_nScrollY;
  return RECT{ClampToInt(left), ClampToInt(top), ClampToInt(left + m_columns[static_cast<std::size_t>(column)].width),
              ClampToInt(top + m_nRowHeight)};
}

RECT TableCore::CellControlBox(int row, int column) const {
  const long long left = ColumnLeft(column) - m_nScrollX + m_margins.left;
  const long long top = static_cast<long long>(row) * m_nRowHeight - m_nScrollY + m_margins.top;
  const long long width = static_cast<long long>(m_columns[static_cast<std::size_t>(column)].width) - m_margins.left - m_margins.right;
  const long long height = static_cast<long long>(m_nRowHeight) - m_margins.top - m_margins.bottom;
  RECT box{};
  HoldSpan(left, width, box.left, box.right);
  HoldSpan(top, height, box.top, box.bottom);
  return box;
}

int TableCore::ControlWidth() {
  RECT client{};
  ControlCoreBase::GetClientRect(&client);
  return client.right - client.left;
}

int TableCore::ControlHeight() {
  RECT client{};
  ControlCoreBase::GetClientRect(&client);
  return client.bottom - client.top;
}

RECT TableCore::GetItemRect(int row, int column) {
  if (!IsRow(row) || !IsColumn(column)) return RECT{};
  return CellBox(row, column);
}

void TableCore::GetContentSize(int* height, int* width) {
  if (height != nullptr) *height = ContentHeight();
  if (width != nullptr) *width = ContentWidth();
}

// ---------------------------------------------------------------------------------------
// Rows
// ---------------------------------------------------------------------------------------

std::uint64_t TableCore::CellArrayBytes(std::uint64_t cells) {
  return cells > 0 ? cells * sizeof(TableCell) + kTableHeapBlockBytes : 0;
}

std::uint64_t TableCore::RowRecordBytes(int columns) {
  return sizeof(TableRow) + CellArrayBytes(static_cast<std::uint64_t>(std::max(columns, 0)));
}

bool TableCore::RowsFitMemory(std::uint64_t newRows, std::uint64_t newArray, int columns, std::uint64_t available) {
  const std::uint64_t share = available / kTableMemoryShare;
  const std::uint64_t array = newArray * sizeof(TableRow);
  if (array > share) return false;
  return newRows <= (share - array) / RowRecordBytes(columns);
}

bool TableCore::MakeRoomForRows(int count) {
  const std::uint64_t rows = m_rows.size();
  const std::uint64_t wanted = rows + static_cast<std::uint64_t>(std::max(count, 0));
  if (wanted > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return false;
  // Rows in the room the array has were asked for with it: a loop of rows asks only each time
  // the array fills.
  if (wanted <= m_rows.capacity()) return true;
  const std::uint64_t available = plat::GetAvailableMemory();
  // The array doubles as a vector's would, its room asked for with the records of the rows it
  // makes room for; where the doubled array does not fit, the rows asked for alone may.
  const std::uint64_t doubled = std::min<std::uint64_t>(2 * m_rows.capacity(), std::numeric_limits<int>::max());
  for (const std::uint64_t capacity : {std::max(doubled, wanted), wanted}) {
    if (!RowsFitMemory(capacity - rows, capacity, ColumnCount(), available)) continue;
    try {
      m_rows.reserve(capacity);
      return true;
    } catch (const std::bad_alloc&) {
      // A process limit below the system's memory: the smaller room, or none.
    }
  }
  return false;
}

bool TableCore::MakeRoomForColumn() {
  if (m_columns.size() >= static_cast<std::size_t>(std::numeric_limits<int>::max())) return false;
  // Rows whose cell arrays are full must grow them for the column's cells; an array with room
  // was asked for when it grew. The new arrays are counted whole, as each is made while its row
  // still holds the old one: doubled as a vector's would be, or else one cell larger.
  std::uint64_t fullRows = 0;
  std::uint64_t doubledCells = 0;
  std::uint64_t oneMoreCells = 0;
  for (const TableRow& row : m_rows) {
    if (row.cells.size() < row.cells.capacity()) continue;
    ++fullRows;
    doubledCells += std::max<std::uint64_t>(2 * row.cells.size(), 1);
    oneMoreCells += row.cells.size() + 1;
  }
  const bool columnsFull = m_columns.size() == m_columns.capacity();
  if (fullRows == 0 && !columnsFull) return true;
  const std::uint64_t share = plat::GetAvailableMemory() / kTableMemoryShare;
  for (const bool doubled : {true, false}) {
    const std::uint64_t columns = doubled ? std::max<std::uint64_t>(2 * m_columns.size(), 1) : m_columns.size() + 1;
    const std::uint64_t bytes = (doubled ? doubledCells : oneMoreCells) * sizeof(TableCell) +
                                fullRows * kTableHeapBlockBytes + (columnsFull ? columns * sizeof(TableColumnInfo) : 0);
    if (bytes > share) continue;
    try {
      // Room the rows take before a refusal is only room: no cell or column is made yet.
      if (columnsFull) m_columns.reserve(columns);
      for (TableRow& row : m_rows) {
        const std::size_t size = row.cells.size();
        if (size == row.cells.capacity()) row.cells.reserve(doubled ? std::max<std::size_t>(2 * size, 1) : size + 1);
      }
      return true;
    } catch (const std::bad_alloc&) {
      // A process limit below the system's memory: the smaller arrays, or none.
    }
  }
  return false;
}

BOOL TableCore::InsertRow(int index, int rowData, int refresh) {
  if (rowData == -1 || index < 0 || !MakeRoomForRows(1)) return 0;
  index = std::min(index, RowCount());
  // The row's cell records are made before it joins the table, which a refusal leaves as it was.
  TableRow fresh;
  try {
    fresh.cells.resize(m_columns.size());
  } catch (const std::bad_alloc&) {
    return 0;
  }
  fresh.rowData = rowData;
  m_rows.insert(m_rows.begin() + index, std::move(fresh));
  BeginUpdate();
  // Template cells get their control trees now; label cells get labels when the row is near the
  // view.
  for (int column = 0; column < ColumnCount(); ++column) {
    if (m_columns[static_cast<std::size_t>(column)].kind == kTableLabelColumn) continue;
    TableCell& cell = m_rows[static_cast<std::size_t>(index)].cells[static_cast<std::size_t>(column)];
    cell.controlId = CreateCellControl(column);
    PlaceCell(cell, index, column);
  }
  ShiftLabelledRange(index, 1);
  ShiftMarks(index, -1, 1);
  ReplaceRow(index);
  SyncRows();
  if (refresh != 0) Refresh();
  EndUpdate();
  m_trace.Trace(kTableInsertRowTrace, RowCount());
  return 1;
}

int TableCore::AppendRow(int rowData, int refresh) {
  const int index = RowCount();
  return InsertRow(index, rowData, refresh) != 0 ? index : -1;
}

BOOL TableCore::DeleteRow(int index, int refresh) {
  if (!IsRow(index)) return 0;
  BeginUpdate();
  m_trace.Trace(kTableDeleteRowTrace, RowCount());
  TableRow& row = m_rows[static_cast<std::size_t>(index)];
  for (const TableCell& cell : row.cells) ReleaseCellControl(cell.controlId, true);
  if (row.pinned != 0) --m_nPinned;
  m_rows.erase(m_rows.begin() + index);
  ShiftLabelledRange(index, -1);
  ShiftMarks(index, -1, -1);
  SyncRows();
  if (ContentHeight() < SaturatedAdd(m_nScrollY, ControlHeight())) SetVScrollPos(ContentHeight() - ControlHeight());
  if (refresh != 0) Refresh();
  EndUpdate();
  return 1;
}

BOOL TableCore::InsertRows(int index, int count, int refresh) {
  if (index < 0 || index > RowCount() || count < 1) return 0;
  // Room for the whole count is made before the first row is: a count the memory cannot hold is
  // refused whole.
  if (!MakeRoomForRows(count)) return 0;
  for (int i = 0; i < count; ++i) InsertRow(index + i, 0, 0);
  if (refresh != 0) Refresh();
  return 1;
}

int TableCore::AppendRows(int count, int refresh) {
  if (InsertRows(RowCount(), count, refresh) == 0) return -1;
  return RowCount() - count;
}

BOOL TableCore::DeleteRows(int index, int count, int refresh) {
  if (index < 0 || index >= RowCount() || count <= 0 || RowCount() - index < count) return 0;
  for (int i = 0; i < count; ++i) DeleteRow(index, 0);
  if (refresh != 0) Refresh();
  return 1;
}

void TableCore::DeleteAllRow() {
  if (m_rows.empty()) return;
  BeginUpdate();
  for (TableRow& row : m_rows) {
    for (const TableCell& cell : row.cells) ReleaseCellControl(cell.controlId, true);
    row.cells.clear();
  }
  m_rows.clear();
  m_selectedMark = {-1, -1};
  m_hoverMark = {-1, -1};
  m_nPinned = 0;
  m_nShownFirst = 0;
  m_nShownLast = 0;
  m_nScrollY = 0;
  for (IImageElement* background : {m_pHoverBackground, m_pSelectBackground}) {
    if (background == nullptr) continue;
    background->SetVisible(0);
    InvalidateElement(background);
  }
  EndUpdate();
  if (m_bAutoRefresh != 0) Refresh();
  m_trace.Trace(kTableDeleteAllRowTrace, RowCount());
}

int TableCore::GetRowData(int row) { return IsRow(row) ? m_rows[static_cast<std::size_t>(row)].rowData : -1; }

BOOL TableCore::SetRowData(int row, int value) {
  if (!IsRow(row)) return 0;
  m_rows[static_cast<std::size_t>(row)].rowData = value;
  return 1;
}

int TableCore::FindRowByData(int value) {
  for (int row = 0; row < RowCount(); ++row)
    if (m_rows[static_cast<std::size_t>(row)].rowData == value) return row;
  return -1;
}

BOOL TableCore::SetRowTip(int row, const wchar_t* text) {
  if (text == nullptr || !IsRow(row) || m_bWholeRowSelected == 0) return 0;
  m_rows[static_cast<std::size_t>(row)].tip = text;
  return 1;
}

const wchar_t* TableCore::GetRowTip(int row) const {
  return IsRow(row) ? m_rows[static_cast<std::size_t>(row)].tip.c_str() : nullptr;
}

BOOL TableCore::SetRowTextColor(int row, COLORREF color) {
  if (!IsRow(row)) return 0;
  CPropertySetHolder set;
  if (!set) return 0;
  set->SetDWord(kPropTextColor, color);
  TableRow& record = m_rows[static_cast<std::size_t>(row)];
  record.hasTextColor = 1;
  record.textColor = color;
  // A label's handlers may change the rows or end the table with its page, whose ids the next
  // page gives out again: the labels are taken by their registrations before the first of them
  // hears anything, and the walk stops once the table ended.
  std::vector<ControlRef> labels;
  for (const TableCell& cell : record.cells)
    if (cell.controlId != 0) labels.emplace_back(ControlManager(), cell.controlId);
  for (const ControlRef& label : labels) {
    if (Ended()) break;
    if (IControl* control = label.Ended() ? nullptr : ControlOf(label.Id())) control->SetProperty(set.Get());
  }
  return 1;
}

// ---------------------------------------------------------------------------------------
// Columns
// ---------------------------------------------------------------------------------------

BOOL TableCore::InsertColumn(int index, TableColumnInfo* info, int refresh) {
  return InsertColumnRecord(index, info, refresh) >= 0 ? 1 : 0;
}

int TableCore::AppendColumn(TableColumnInfo* info, int refresh) { return InsertColumnRecord(ColumnCount(), info, refresh); }

int TableCore::InsertColumnRecord(int index, TableColumnInfo* info, int refresh) {
  if (info == nullptr || index < 0 || index > ColumnCount()) return -1;
  // The arrays that take the column's cells are made before any cell is: a column the memory
  // cannot hold is refused whole.
  if (!MakeRoomForColumn()) return -1;
  BeginUpdate();
  info->width = ClampSizeToLayout(info->width);
  m_columns.insert(m_columns.begin() + index, *info);
  ShiftMarks(-1, index, 1);
  const int width = info->width;
  const bool labels = info->kind == kTableLabelColumn;
  for (int row = 0; row < RowCount(); ++row) {
    TableRow& record = m_rows[static_cast<std::size_t>(row)];
    ShiftCells(record.cells, static_cast<std::size_t>(index), width);
    record.cells.insert(record.cells.begin() + index, TableCell{});
    // Only the rows that hold labels take one for the new column.
    if (labels && record.labelled == 0) continue;
    if (labels) {
      GiveCellLabel(row, index);
    } else {
      TableCell& cell = record.cells[static_cast<std::size_t>(index)];
      cell.controlId = CreateCellControl(index);
      PlaceCell(cell, row, index);
    }
    ReplaceRow(row);
  }
  if (refresh != 0) Refresh();
  EndUpdate();
  return index;
}

BOOL TableCore::DeleteColumn(int index, int refresh) {
  if (!IsColumn(index)) return 0;
  BeginUpdate();
  const int width = m_columns[static_cast<std::size_t>(index)].width;
  m_columns.erase(m_columns.begin() + index);
  ShiftMarks(-1, index, -1);
  for (TableRow& row : m_rows) {
    ShiftCells(row.cells, static_cast<std::size_t>(index) + 1, -width);
    if (static_cast<std::size_t>(index) < row.cells.size()) {
      ReleaseCellControl(row.cells[static_cast<std::size_t>(index)].controlId, false);
      row.cells.erase(row.cells.begin() + index);
    }
  }
  EndUpdate();
  if (ContentWidth() < SaturatedAdd(m_nScrollX, ControlWidth())) SetHScrollPos(ContentWidth() - ControlWidth());
  if (refresh != 0) Refresh();
  return 1;
}

BOOL TableCore::InsertColumnSimple(int index, int width, int refresh) {
  TableColumnInfo info = LabelColumnRecord(width, kTableSimpleInterval);
  return InsertColumn(index, &info, refresh);
}

int TableCore::AppendColumnSimple(int width, int refresh) {
  TableColumnInfo info = LabelColumnRecord(width, kTableSimpleInterval);
  return AppendColumn(&info, refresh);
}

BOOL TableCore::InsertTemplateColumn(int index, int width, const wchar_t* layoutPath, const wchar_t* text, int refresh) {
  TableColumnInfo info;
  if (!TemplateColumnRecord(width, layoutPath, text, &info)) return 0;
  return InsertColumn(index, &info, refresh);
}

int TableCore::AppendTemplateColumn(int width, const wchar_t* layoutPath, const wchar_t* text, int refresh) {
  TableColumnInfo info;
  if (!TemplateColumnRecord(width, layoutPath, text, &info)) return -1;
  return AppendColumn(&info, refresh);
}

void TableCore::GetColumn(TableColumnInfo* out, int index) {
  if (out == nullptr || !IsColumn(index)) return;
  *out = m_columns[static_cast<std::size_t>(index)];
}

void TableCore::SetColumnWidth(int width, int column, int refresh) {
  if (!IsColumn(column) || width < 0) return;
  width = ClampSizeToLayout(width);
  BeginUpdate();
  const int delta = width - m_columns[static_cast<std::size_t>(column)].width;
  m_columns[static_cast<std::size_t>(column)].width = width;
  RebuildColumnLines();
  for (int row = 0; row < RowCount(); ++row) {
    std::vector<TableCell>& cells = m_rows[static_cast<std::size_t>(row)].cells;
    if (static_cast<std::size_t>(column) < cells.size()) {
      TableCell& cell = cells[static_cast<std::size_t>(column)];
      // A label of another width measures its content again.
      cell.ForgetExtents();
      PlaceCell(cell, row, column);
    }
    ShiftCells(cells, static_cast<std::size_t>(column) + 1, delta);
  }
  EndUpdate();
  if (refresh != 0) Refresh();
}

int TableCore::GetColumnContentWidth(int column) {
  if (!IsColumn(column)) return -1;
  const bool labels = m_columns[static_cast<std::size_t>(column)].kind == kTableLabelColumn;
  int widest = -1;
  for (int row = 0; row < RowCount(); ++row) {
    if (labels) {
      widest = std::max(widest, CellContentWidth(row, column));
      continue;
    }
    IControl* control = CellControl(*CellAt(row, column));
    if (control == nullptr) continue;
    RECT rect{};
    control->GetRect(&rect, 0);
    widest = std::max(widest, static_cast<int>(rect.right - rect.left));
  }
  return widest;
}

// ---------------------------------------------------------------------------------------
// Cells
// ---------------------------------------------------------------------------------------

const wchar_t* TableCore::GetItemText(int row, int column) {
  const TableCell* cell = LabelCell(row, column);
  if (cell == nullptr) return nullptr;
  // A row with labels answers from its label, which a caller holding it may have changed.
  if (m_rows[static_cast<std::size_t>(row)].labelled != 0) {
    auto* label = dynamic_cast<ILabel*>(CellControl(*cell));
    return label != nullptr ? label->GetText() : nullptr;
  }
  return cell->everText != 0 ? cell->text.c_str() : nullptr;
}

void TableCore::SetItem(const wchar_t* text, const wchar_t* address, int row, int column) {
  m_trace.Trace(kTableSetItemBeginTrace);
  if (!IsRow(row) || !IsColumn(column) || m_columns[static_cast<std::size_t>(column)].kind != kTableLabelColumn) return;
  m_trace.Trace(kTableSetItemValidTrace);
  TableCell& cell = *CellAt(row, column);
  cell.contentSet = 1;
  cell.lastIcon = address != nullptr ? 1 : 0;
  cell.lastText = text != nullptr ? 1 : 0;
  if (address != nullptr) {
    cell.icon = address;
    cell.everIcon = 1;
  }
  if (text != nullptr) {
    cell.text = text;
    cell.everText = 1;
  }
  cell.ForgetExtents();
  auto* label = dynamic_cast<ILabel*>(CellControl(cell));
  if (label == nullptr && m_rows[static_cast<std::size_t>(row)].labelled != 0) return;
  BeginUpdate();
  if (label != nullptr) label->SetContent(address, text);
  if (m_bItemMultiLine != 0 && GetRowContentHeight(row) >= m_nRowHeight) FitRowHeight();
  EndUpdate();
  m_trace.Trace(kTableSetItemTrace, TraceText(text), row, column, TraceText(address));
}

void TableCore::SetItemTemplate(const wchar_t* layoutPath, int row, int column) {
  TableCell* cell = CellAt(row, column);
  if (layoutPath == nullptr || cell == nullptr || !IsColumn(column) ||
      m_columns[static_cast<std::size_t>(column)].kind != kTableTemplateColumn)
    return;
  if (CreateCellFromLayout(*cell, layoutPath)) PlaceCell(*cell, row, column);
}

BOOL TableCore::SetLabelTip(int row, int column, std::uint32_t key, const wchar_t* text) {
  TableCell* cell = LabelCell(row, column);
  if (cell == nullptr || text == nullptr) return 0;
  IControl* label = CellControl(*cell);
  // A row whose label the control tree destroyed has none to show the tip.
  if (label == nullptr && m_rows[static_cast<std::size_t>(row)].labelled != 0) return 0;
  // The cell's record is whole before the label hears its new tip, whose handlers may change the
  // rows or end the table.
  (key == kPropTip ? cell->tip : cell->textTip) = text;
  cell->ownTip = text[0] != L'\0' ? 1 : 0;
  if (label == nullptr) return 1;
  CPropertySetHolder set;
  if (!set) return 0;
  set->SetString(key, text);
  label->SetProperty(set.Get());
  return 1;
}

BOOL TableCore::SetItemTip(int row, int column, const wchar_t* text) { return SetLabelTip(row, column, kPropTip, text); }

BOOL TableCore::SetItemTextTip(int row, int column, const wchar_t* text) {
  return SetLabelTip(row, column, kPropTextTip, text);
}

// ---------------------------------------------------------------------------------------
// Row height
// ---------------------------------------------------------------------------------------

int TableCore::GetRowContentHeight(int row) {
  if (!IsRow(row)) return -1;
  if (m_columns.empty()) return kTableDefaultRowHeight;
  int tallest = 0;
  const std::vector<TableCell>& cells = m_rows[static_cast<std::size_t>(row)].cells;
  for (std::size_t column = 0; column < cells.size(); ++column) {
    if (LabelCell(row, static_cast<int>(column)) != nullptr) {
      tallest = std::max(tallest, CellContentHeight(row, static_cast<int>(column)));
      continue;
    }
    IControl* control = CellControl(cells[column]);
    if (control == nullptr) continue;
    RECT rect{};
    control->GetRect(&rect, 0);
    tallest = std::max(tallest, static_cast<int>(rect.bottom - rect.top));
  }
  return tallest != 0 ? tallest : kTableDefaultRowHeight;
}

void TableCore::FitRowHeight() {
  int tallest = 0;
  for (int row = 0; row < RowCount(); ++row) tallest = std::max(tallest, GetRowContentHeight(row));
  // Only ever raised: a row is never fitted lower than the row height it has.
  if (tallest >= m_nRowHeight) SetRowHeight(tallest);
}

// ---------------------------------------------------------------------------------------
// Init text
// ---------------------------------------------------------------------------------------

void TableCore::ParseInitText() {
  if (!m_initText) return;
  const TableInitContent content = ParseTableInitText(*m_initText);
  m_initText.reset();
  for (const int width : content.widths) {
    TableColumnInfo info = LabelColumnRecord(width, 0);
    AppendColumn(&info, 0);
  }
  for (const std::vector<TableInitCell>& cells : content.rows) {
    const int row = AppendRow(0, 0);
    if (row < 0) break;
    for (std::size_t column = 0; column < cells.size(); ++column)
      SetItem(cells[column].text.c_str(), cells[column].address.c_str(), row, static_cast<int>(column));
  }
}

}  // namespace Orvic
