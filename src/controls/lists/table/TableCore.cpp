#include "controls/lists/table/TableCore.h"

#include <algorithm>
#include <cwchar>
#include <string>

#include "controls/basic/BasicControlKeys.h"
#include "controls/lists/table/TableInitText.h"
#include "framework/properties/CommonPropertyKeys.h"
#include "orvic/ControlCreationKeys.h"
#include "orvic/IControlCore.h"
#include "orvic/IControlManager.h"
#include "orvic/IEffectTextElement.h"
#include "orvic/ILabel.h"
#include "orvic/IPropertySet.h"
#include "orvic/IUILib.h"
#include "orvic/IUIProperty.h"

namespace Orvic {

namespace {

// The names of label cells and the instance numbers of template cells: one counter each for
// every table of the module, never reset.
int g_nextCellLabel = 1;
int g_nextCellLayout = 1;

// The full opacity a recycled label gets back.
constexpr int kTableOpaque = 255;
// The record the simple column operations and the init text build.
constexpr int kTableSimpleInterval = 2;
constexpr int kTableCentred = 1;
constexpr int kTableIconAndText = 1;

const wchar_t* LabelTypeText(int labelType) {
  if (labelType == kLabelIconOnly) return kTableLabelIcon;
  if (labelType == kLabelTextOnly) return kTableLabelText;
  return kTableLabelIconText;
}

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

int TableCore::PeekCellLabelCounter() { return g_nextCellLabel; }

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
  if (controlId == 0) return nullptr;
  // The cells are the control tree's: one destroyed with the tree is no longer used.
  if (ControlManager() != nullptr) return ControlManager()->GetControl(controlId);
  return UILib() != nullptr ? UILib()->GetControl(controlId) : nullptr;
}

IControl* TableCore::LabelCellControl(int row, int column) {
  TableCell* cell = CellAt(row, column);
  if (cell == nullptr || !IsColumn(column) || m_columns[static_cast<std::size_t>(column)].kind != kTableLabelColumn)
    return nullptr;
  return CellControl(*cell);
}

int TableCore::ColumnLeft(int column) const {
  int left = 0;
  for (int i = 0; i < column && i < ColumnCount(); ++i) left += m_columns[static_cast<std::size_t>(i)].width;
  return left;
}

int TableCore::ContentWidth() const { return ColumnLeft(ColumnCount()); }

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
  RECT rect{};
  rect.left = ColumnLeft(column) - m_nScrollX;
  rect.top = row * m_nRowHeight - m_nScrollY;
  rect.right = rect.left + m_columns[static_cast<std::size_t>(column)].width;
  rect.bottom = rect.top + m_nRowHeight;
  return rect;
}

void TableCore::GetContentSize(int* height, int* width) {
  if (height != nullptr) *height = ContentHeight();
  if (width != nullptr) *width = ContentWidth();
}

// ---------------------------------------------------------------------------------------
// Cell controls
// ---------------------------------------------------------------------------------------

int TableCore::CreateCellControl(int column) {
  if (!IsColumn(column) || UILib() == nullptr) return 0;
  const TableColumnInfo& info = m_columns[static_cast<std::size_t>(column)];
  if (info.kind == kTableTemplateColumn) {
    TableCell cell;
    if (info.layoutPath[0] != L'\0') CreateCellFromLayout(cell, info.layoutPath);
    return cell.controlId;
  }
  if (info.kind != kTableLabelColumn || !m_cellBag) return 0;
  IPropertySet* bag = m_cellBag.Get();
  bag->SetDWord(kServiceKeyTypeId, kLabelCtrlId);
  bag->SetString(kPropLabelType, LabelTypeText(info.labelType));
  bag->SetInt(kPropLabelInterval, info.interval);
  bag->SetByte(kAlignModePropertyId, static_cast<BYTE>(info.alignment));
  bag->SetInt(kPropWidth, info.width);
  bag->SetInt(kMultiLinePropertyId, m_bItemMultiLine);
  bag->SetInt(kPropAutoChangeLine, m_bItemMultiLine);

  int id = 0;
  while (m_bCacheLabels != 0 && !m_labelCache.empty() && id == 0) {
    const int cached = m_labelCache.back();
    m_labelCache.pop_back();
    // A cached label that left the control tree meanwhile is simply forgotten.
    if (IControl* label = ControlOf(cached)) {
      label->Show(1);
      label->SetProperty(bag);
      id = cached;
    }
  }
  if (id == 0) {
    const std::wstring name = kTableCellLabelPrefix + std::to_wstring(g_nextCellLabel++);
    id = UILib()->CreateControl(bag, name.c_str(), GetControlID());
    if (id == 0) return 0;
  }
  UILib()->AddHook(id, &m_cellHook);
  return id;
}

bool TableCore::CreateCellFromLayout(TableCell& cell, const wchar_t* layoutPath) {
  if (UILib() == nullptr || layoutPath == nullptr) return false;
  const int id = UILib()->RestoreXMLPath(GetControlID(), layoutPath, g_nextCellLayout, 1);
  if (id == 0) return false;
  ++g_nextCellLayout;
  if (cell.controlId != 0) UILib()->DestroyControl(cell.controlId);
  cell.controlId = id;
  UILib()->AddHook(id, &m_cellHook);
  return true;
}

bool TableCore::RecycleCellLabel(int controlId) {
  IControl* label = ControlOf(controlId);
  if (label == nullptr || m_bCacheLabels == 0 || ControlManager() == nullptr) return false;
  label->Show(0);
  if (label->GetLastChild() != nullptr || label->GetTypeID() != kLabelCtrlId) return false;
  ControlManager()->ClearControlHooks(controlId);
  if (IControlCore* core = ControlManager()->GetControlCore(controlId)) core->SetAlpha(kTableOpaque);
  CPropertySetHolder reset;
  if (reset) {
    reset->SetString(kPropLabelType, kTableLabelIconText);
    for (std::uint32_t key : {kCaptionPropertyId, kPropIconAddress, kPropTip, kPropTextTip}) reset->SetString(key, L"");
    reset->SetInt(kMultiLinePropertyId, 0);
    reset->SetInt(kPropAutoChangeLine, 0);
    label->SetProperty(reset.Get());
  }
  m_labelCache.push_back(controlId);
  return true;
}

void TableCore::ReleaseCellControl(int controlId, bool recycle) {
  if (controlId == 0 || UILib() == nullptr) return;
  if (recycle && RecycleCellLabel(controlId)) return;
  UILib()->RemoveHook(controlId, &m_cellHook);
  UILib()->DestroyControl(controlId);
}

void TableCore::PlaceCell(const TableCell& cell, int row, int column) {
  IControl* control = CellControl(cell);
  if (control == nullptr || !IsColumn(column)) return;
  const int left = ColumnLeft(column) - m_nScrollX;
  const int top = row * m_nRowHeight - m_nScrollY;
  const RECT rect{left + m_margins.left, top + m_margins.top,
                  left + m_columns[static_cast<std::size_t>(column)].width - m_margins.right,
                  top + m_nRowHeight - m_margins.bottom};
  control->SetRect(&rect);
}

void TableCore::ReplaceRow(int row, int dy) {
  if (!IsRow(row)) return;
  const int top = row * m_nRowHeight - m_nScrollY + dy;
  const bool outside = top > ControlHeight() || top + m_nRowHeight < 0;
  int left = -m_nScrollX;
  const std::vector<TableCell>& cells = m_rows[static_cast<std::size_t>(row)].cells;
  for (std::size_t c = 0; c < cells.size(); ++c) {
    const int columnLeft = left;
    if (c < m_columns.size()) left += m_columns[c].width;
    IControl* control = CellControl(cells[c]);
    if (control == nullptr) continue;
    if (outside) {
      control->Show(0);
      continue;
    }
    if (control->IsVisible() == 0) control->Show(1);
    RECT rect{};
    control->GetRect(&rect, 0);
    const RECT moved{columnLeft + m_margins.left, top + m_margins.top,
                     columnLeft + m_margins.left + (rect.right - rect.left), top + m_margins.top + (rect.bottom - rect.top)};
    control->SetRect(&moved);
  }
}

void TableCore::ReplaceRows(int from, int dy) {
  for (int row = std::max(from, 0); row < RowCount(); ++row) ReplaceRow(row, dy);
  // Rows moved and came or went: the next vertical scroll looks at every row once.
  m_nShownFirst = 0;
  m_nShownLast = RowCount();
}

// ---------------------------------------------------------------------------------------
// Rows
// ---------------------------------------------------------------------------------------

BOOL TableCore::InsertRow(int index, int rowData, int refresh) {
  if (rowData == -1 || index < 0) return 0;
  index = std::min(index, RowCount());
  TableRow& row = *m_rows.insert(m_rows.begin() + index, TableRow{});
  row.rowData = rowData;
  BeginUpdate();
  for (int column = 0; column < ColumnCount(); ++column) {
    TableCell cell;
    cell.controlId = CreateCellControl(column);
    m_rows[static_cast<std::size_t>(index)].cells.push_back(cell);
    PlaceCell(cell, index, column);
  }
  ReplaceRows(index, 0);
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
  std::vector<TableCell>& cells = m_rows[static_cast<std::size_t>(index)].cells;
  for (const TableCell& cell : cells) ReleaseCellControl(cell.controlId, true);
  cells.clear();
  ReplaceRows(index + 1, -m_nRowHeight);
  m_rows.erase(m_rows.begin() + index);
  if (ContentHeight() < m_nScrollY + ControlHeight()) SetVScrollPos(ContentHeight() - ControlHeight());
  if (refresh != 0) Refresh();
  EndUpdate();
  return 1;
}

BOOL TableCore::InsertRows(int index, int count, int refresh) {
  if (index < 0 || index > RowCount() || count < 1) return 0;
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
  for (const TableCell& cell : m_rows[static_cast<std::size_t>(row)].cells)
    if (IControl* control = CellControl(cell)) control->SetProperty(set.Get());
  return 1;
}

// ---------------------------------------------------------------------------------------
// Columns
// ---------------------------------------------------------------------------------------

BOOL TableCore::InsertColumn(int index, TableColumnInfo* info, int refresh) {
  return InsertColumnRecord(index, info, refresh) >= 0 ? 1 : 0;
}

int TableCore::AppendColumn(TableColumnInfo* info, int refresh) { return InsertColumnRecord(ColumnCount(), info, refresh); }

void TableCore::ShiftCells(const std::vector<TableCell>& cells, std::size_t from, int dx) {
  for (std::size_t c = from; c < cells.size(); ++c) {
    IControl* control = CellControl(cells[c]);
    if (control == nullptr) continue;
    RECT rect{};
    control->GetRect(&rect, 0);
    rect.left += dx;
    rect.right += dx;
    control->SetRect(&rect);
  }
}

int TableCore::InsertColumnRecord(int index, TableColumnInfo* info, int refresh) {
  if (info == nullptr || index < 0 || index > ColumnCount()) return -1;
  BeginUpdate();
  if (info->width < 0) info->width = 0;
  m_columns.insert(m_columns.begin() + index, *info);
  const int width = info->width;
  for (int row = 0; row < RowCount(); ++row) {
    ShiftCells(m_rows[static_cast<std::size_t>(row)].cells, static_cast<std::size_t>(index), width);
    TableCell cell;
    cell.controlId = CreateCellControl(index);
    m_rows[static_cast<std::size_t>(row)].cells.insert(m_rows[static_cast<std::size_t>(row)].cells.begin() + index, cell);
    PlaceCell(cell, row, index);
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
  for (TableRow& row : m_rows) {
    ShiftCells(row.cells, static_cast<std::size_t>(index) + 1, -width);
    if (static_cast<std::size_t>(index) < row.cells.size()) {
      ReleaseCellControl(row.cells[static_cast<std::size_t>(index)].controlId, false);
      row.cells.erase(row.cells.begin() + index);
    }
  }
  EndUpdate();
  if (ContentWidth() < m_nScrollX + ControlWidth()) SetHScrollPos(ContentWidth() - ControlWidth());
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
  BeginUpdate();
  const int delta = width - m_columns[static_cast<std::size_t>(column)].width;
  m_columns[static_cast<std::size_t>(column)].width = width;
  RebuildColumnLines();
  for (int row = 0; row < RowCount(); ++row) {
    std::vector<TableCell>& cells = m_rows[static_cast<std::size_t>(row)].cells;
    if (static_cast<std::size_t>(column) < cells.size()) PlaceCell(cells[static_cast<std::size_t>(column)], row, column);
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
    IControl* control = CellControl(*CellAt(row, column));
    if (control == nullptr) continue;
    int width = 0;
    if (auto* label = dynamic_cast<ILabel*>(control); labels && label != nullptr) {
      width = label->GetContentWidth();
    } else {
      RECT rect{};
      control->GetRect(&rect, 0);
      width = rect.right - rect.left;
    }
    widest = std::max(widest, width);
  }
  return widest;
}

// ---------------------------------------------------------------------------------------
// Cells
// ---------------------------------------------------------------------------------------

IControl* TableCore::GetItemControl(int row, int column) {
  TableCell* cell = CellAt(row, column);
  return cell != nullptr ? CellControl(*cell) : nullptr;
}

const wchar_t* TableCore::GetItemText(int row, int column) {
  auto* label = dynamic_cast<ILabel*>(LabelCellControl(row, column));
  return label != nullptr ? label->GetText() : nullptr;
}

void TableCore::SetItem(const wchar_t* text, const wchar_t* address, int row, int column) {
  m_trace.Trace(kTableSetItemBeginTrace);
  if (!IsRow(row) || !IsColumn(column) || m_columns[static_cast<std::size_t>(column)].kind != kTableLabelColumn) return;
  m_trace.Trace(kTableSetItemValidTrace);
  auto* label = dynamic_cast<ILabel*>(LabelCellControl(row, column));
  if (label == nullptr) return;
  BeginUpdate();
  label->SetContent(address, text);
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
  IControl* label = LabelCellControl(row, column);
  if (label == nullptr || text == nullptr) return 0;
  CPropertySetHolder set;
  if (!set) return 0;
  set->SetString(key, text);
  label->SetProperty(set.Get());
  CellAt(row, column)->ownTip = text[0] != L'\0' ? 1 : 0;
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
  for (const TableCell& cell : m_rows[static_cast<std::size_t>(row)].cells) {
    IControl* control = CellControl(cell);
    if (control == nullptr) continue;
    int height = 0;
    if (auto* label = dynamic_cast<ILabel*>(control); label != nullptr && control->GetTypeID() == kLabelCtrlId) {
      height = label->GetContentHeight();
    } else {
      RECT rect{};
      control->GetRect(&rect, 0);
      height = rect.bottom - rect.top;
    }
    tallest = std::max(tallest, height);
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
