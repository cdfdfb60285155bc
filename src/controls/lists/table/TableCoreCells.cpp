// TableCore: the cell controls. Label cells hold labels only while their row is near the view (or
// a caller holds the row); the records keep what each label shows, so a label that leaves with
// its row is reset, cached hidden and shows the next row that comes into view.
#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>

#include "controls/basic/BasicControlKeys.h"
#include "controls/lists/table/TableCore.h"
#include "framework/cores/RelativePlacement.h"
#include "framework/properties/CommonPropertyKeys.h"
#include "orvic/ControlCreationKeys.h"
#include "orvic/IControlCore.h"
#include "orvic/IControlManager.h"
#include "runtime/io/LayoutNumbers.h"
#include "orvic/IEffectTextElement.h"
#include "orvic/ILabel.h"
#include "orvic/IPropertySet.h"
#include "orvic/IUILib.h"
#include "orvic/IUIProperty.h"
#include "platform/User.h"

namespace Orvic {

namespace {

// The names of label cells and the instance numbers of template cells: one counter each for
// every table of the module, never reset.
int g_nextCellLabel = 1;
int g_nextCellLayout = 1;

// The full opacity a recycled label gets back.
constexpr int kTableOpaque = 255;
// Rows this far beyond the rows near the view keep the labels they hold.
constexpr int kTableRowsKeptNearView = 2;

const wchar_t* LabelTypeText(int labelType) {
  if (labelType == kLabelIconOnly) return kTableLabelIcon;
  if (labelType == kLabelTextOnly) return kTableLabelText;
  return kTableLabelIconText;
}

}  // namespace

int TableCore::PeekCellLabelCounter() { return g_nextCellLabel; }

// ---------------------------------------------------------------------------------------
// Creating, recycling and destroying
// ---------------------------------------------------------------------------------------

int TableCore::CreateCellControl(int column, bool* recycled) {
  if (recycled != nullptr) *recycled = false;
  if (!IsColumn(column) || UILib() == nullptr || Ended()) return 0;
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
      if (Ended()) return 0;
      // The new size and kind reach the label's handlers too.
      label->SetProperty(bag);
      if (Ended()) return 0;
      id = cached;
      if (recycled != nullptr) *recycled = true;
    }
  }
  if (id == 0) {
    const std::wstring name = kTableCellLabelPrefix + std::to_wstring(g_nextCellLabel++);
    id = UILib()->CreateControl(bag, name.c_str(), GetControlID());
    if (id == 0 || Ended()) return 0;
  }
  HookControl(id, &m_cellHook);
  return id;
}

bool TableCore::CreateCellFromLayout(TableCell& cell, const wchar_t* layoutPath) {
  if (UILib() == nullptr || layoutPath == nullptr) return false;
  const int id = UILib()->RestoreXMLPath(GetControlID(), layoutPath, g_nextCellLayout, 1);
  if (id == 0 || Ended()) return false;
  ++g_nextCellLayout;
  if (cell.controlId != 0) {
    // The old tree's handlers may end the table with its page.
    UILib()->DestroyControl(cell.controlId);
    if (Ended()) return false;
  }
  cell.controlId = id;
  HookControl(id, &m_cellHook);
  return true;
}

bool TableCore::RecycleCellLabel(int controlId) {
  IControl* label = ControlOf(controlId);
  if (label == nullptr || m_bCacheLabels == 0 || ControlManager() == nullptr) return false;
  label->Show(0);
  if (Ended()) return false;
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
    // The label's handlers may end the table with its page: the id may be the next page's.
    if (Ended()) return false;
  }
  m_labelCache.push_back(controlId);
  return true;
}

void TableCore::ReleaseCellControl(int controlId, bool recycle) {
  if (controlId == 0 || UILib() == nullptr || Ended()) return;
  if (recycle && RecycleCellLabel(controlId)) return;
  // Hiding the label may have ended the table: the id is no longer its own.
  if (Ended()) return;
  UILib()->RemoveHook(controlId, &m_cellHook);
  UILib()->DestroyControl(controlId);
}

// ---------------------------------------------------------------------------------------
// Labels and rows
// ---------------------------------------------------------------------------------------

int TableCore::GetLabelledRowCount() const {
  return static_cast<int>(
      std::count_if(m_rows.begin(), m_rows.end(), [](const TableRow& row) { return row.labelled != 0; }));
}

void TableCore::ShowCellOn(IControl* label, const TableCell& cell, const TableRow& row, bool recycled) {
  auto* shown = dynamic_cast<ILabel*>(label);
  if (shown == nullptr) return;
  if (cell.contentSet != 0) {
    const wchar_t* icon = cell.icon.c_str();
    const wchar_t* text = cell.text.c_str();
    // A text or icon the last SetItem did not give stays in the label, unshown.
    if (cell.everIcon != cell.lastIcon || cell.everText != cell.lastText)
      shown->SetContent(cell.everIcon != 0 ? icon : nullptr, cell.everText != 0 ? text : nullptr);
    shown->SetContent(cell.lastIcon != 0 ? icon : nullptr, cell.lastText != 0 ? text : nullptr);
  }
  CPropertySetHolder set;
  if (!set) return;
  bool any = false;
  if (row.hasTextColor != 0) {
    set->SetDWord(kPropTextColor, row.textColor);
    any = true;
  } else if (recycled && m_cellBag && m_cellBag->HasDWord(kPropTextColor) == 0) {
    // The table's colour came with the cell set; without one a label's own default returns.
    set->SetDWord(kPropTextColor, 0);
    any = true;
  }
  using TipText = std::pair<std::uint32_t, const std::wstring*>;
  for (const auto& [key, text] : {TipText{kPropTip, &cell.tip}, TipText{kPropTextTip, &cell.textTip}}) {
    if (text->empty()) continue;
    set->SetString(key, text->c_str());
    any = true;
  }
  if (any) label->SetProperty(set.Get());
}

int TableCore::GiveCellLabel(int row, int column) {
  if (CellAt(row, column) == nullptr) return 0;
  bool recycled = false;
  const int id = CreateCellControl(column, &recycled);
  // A recycled label's show fires its events: the cell is looked up again after them.
  TableCell* cell = CellAt(row, column);
  if (Ended()) return 0;
  if (cell == nullptr) {
    ReleaseCellControl(id, true);
    return 0;
  }
  cell->controlId = id;
  if (IControl* label = ControlOf(id)) {
    ShowCellOn(label, *cell, m_rows[static_cast<std::size_t>(row)], recycled);
    PlaceCell(*cell, row, column);
  }
  return id;
}

void TableCore::GiveRowLabels(int row) {
  if (!IsRow(row) || m_rows[static_cast<std::size_t>(row)].labelled != 0) return;
  m_rows[static_cast<std::size_t>(row)].labelled = 1;
  for (int column = 0; column < ColumnCount() && !Ended(); ++column)
    if (m_columns[static_cast<std::size_t>(column)].kind == kTableLabelColumn) GiveCellLabel(row, column);
}

void TableCore::TakeBackRowLabels(int row) {
  if (!IsRow(row)) return;
  TableRow& record = m_rows[static_cast<std::size_t>(row)];
  if (record.labelled == 0 || record.pinned != 0) return;
  record.labelled = 0;
  for (std::size_t column = 0; column < record.cells.size() && column < m_columns.size() && !Ended(); ++column) {
    TableCell& cell = record.cells[column];
    if (m_columns[column].kind != kTableLabelColumn || cell.controlId == 0) continue;
    ReleaseCellControl(cell.controlId, true);
    cell.controlId = 0;
  }
}

IControl* TableCore::LabelShowing(int row, int column, bool* staged) {
  *staged = false;
  TableCell* cell = CellAt(row, column);
  if (cell == nullptr || !IsColumn(column) || m_columns[static_cast<std::size_t>(column)].kind != kTableLabelColumn)
    return nullptr;
  if (m_rows[static_cast<std::size_t>(row)].labelled != 0) return CellControl(*cell);
  // A row without labels is shown on a hidden label, placed at the cell so that it measures as
  // the row's own label would.
  bool recycled = false;
  const int id = CreateCellControl(column, &recycled);
  IControl* label = ControlOf(id);
  if (label == nullptr) return nullptr;
  label->Show(0);
  if (Ended()) return nullptr;
  ShowCellOn(label, *cell, m_rows[static_cast<std::size_t>(row)], recycled);
  TableCell placed;
  placed.controlId = id;
  PlaceCell(placed, row, column);
  *staged = true;
  return label;
}

void TableCore::UnstageLabel(IControl* label) {
  if (label != nullptr) ReleaseCellControl(label->GetControlID(), true);
}

int TableCore::CellContentExtent(int row, int column, int TableCell::*cache, int (ILabel::*measure)()) {
  TableCell* cell = CellAt(row, column);
  if (cell == nullptr) return -1;
  if (m_rows[static_cast<std::size_t>(row)].labelled == 0 && (*cell).*cache >= 0) return (*cell).*cache;
  bool staged = false;
  IControl* control = LabelShowing(row, column, &staged);
  auto* label = dynamic_cast<ILabel*>(control);
  const int extent = label != nullptr && control->GetTypeID() == kLabelCtrlId ? (label->*measure)() : -1;
  if (staged) {
    (*cell).*cache = extent;
    UnstageLabel(control);
  }
  return extent;
}

int TableCore::CellContentWidth(int row, int column) {
  return CellContentExtent(row, column, &TableCell::contentWidth, &ILabel::GetContentWidth);
}

int TableCore::CellContentHeight(int row, int column) {
  return CellContentExtent(row, column, &TableCell::contentHeight, &ILabel::GetContentHeight);
}

IControl* TableCore::GetItemControl(int row, int column) {
  TableCell* cell = CellAt(row, column);
  if (cell == nullptr) return nullptr;
  TableRow& record = m_rows[static_cast<std::size_t>(row)];
  if (IsColumn(column) && m_columns[static_cast<std::size_t>(column)].kind == kTableLabelColumn) {
    if (record.labelled == 0) {
      BeginUpdate();
      GiveRowLabels(row);
      ReplaceRow(row);
      EndUpdate();
    }
    if (record.pinned == 0) {
      record.pinned = 1;
      ++m_nPinned;
    }
  }
  return CellControl(*CellAt(row, column));
}

// ---------------------------------------------------------------------------------------
// Placing
// ---------------------------------------------------------------------------------------

void TableCore::PlaceCell(const TableCell& cell, int row, int column) {
  IControl* control = CellControl(cell);
  if (control == nullptr || !IsColumn(column)) return;
  const RECT rect = CellControlBox(row, column);
  control->SetRect(&rect);
}

void TableCore::ShiftCells(const std::vector<TableCell>& cells, std::size_t from, int dx) {
  for (std::size_t c = from; c < cells.size(); ++c) {
    IControl* control = CellControl(cells[c]);
    if (control == nullptr) continue;
    RECT rect{};
    control->GetRect(&rect, 0);
    rect.left = SaturatedAdd(rect.left, dx);
    rect.right = SaturatedAdd(rect.right, dx);
    // The cell's new place may reach handlers that end the table with its page.
    control->SetRect(&rect);
    if (Ended()) return;
  }
}

void TableCore::ReplaceRow(int row) {
  if (!IsRow(row)) return;
  const long long top = static_cast<long long>(row) * m_nRowHeight - m_nScrollY;
  const bool outside = top > ControlHeight() || top + m_nRowHeight < 0;
  // Column edges are summed in 64 bits: many wide columns pass the int range together.
  long long left = -static_cast<long long>(m_nScrollX);
  // Showing or hiding a cell fires its events, whose handler may end the table or change its
  // rows: the row's cells are looked up again for each column, and the loop stops once the
  // table ended.
  for (std::size_t c = 0; !Ended() && IsRow(row) && c < m_rows[static_cast<std::size_t>(row)].cells.size(); ++c) {
    const long long columnLeft = left;
    if (c < m_columns.size()) left += m_columns[c].width;
    const TableCell& cell = m_rows[static_cast<std::size_t>(row)].cells[c];
    IControl* control = CellControl(cell);
    if (control == nullptr) continue;
    if (outside) {
      if (control->IsVisible() != 0) control->Show(0);
      continue;
    }
    if (control->IsVisible() == 0) control->Show(1);
    if (Ended()) return;
    RECT rect{};
    control->GetRect(&rect, 0);
    // The control keeps its size at its new place, held as the control tree holds it.
    RECT moved{};
    HoldSpan(columnLeft + m_margins.left, static_cast<long long>(rect.right) - rect.left, moved.left, moved.right);
    HoldSpan(top + m_margins.top, static_cast<long long>(rect.bottom) - rect.top, moved.top, moved.bottom);
    if (plat::EqualRect(&rect, &moved) == 0) control->SetRect(&moved);
  }
}

std::pair<int, int> TableCore::RowsNearView() {
  // A row shows while its top lies within the control's height or it reaches into it.
  const std::int64_t height = std::max(m_nRowHeight, 1);
  const std::int64_t first = std::max<std::int64_t>(m_nScrollY / height - 1, 0);
  const std::int64_t last = (std::int64_t{m_nScrollY} + ControlHeight()) / height + 2;
  const int count = RowCount();
  return {static_cast<int>(std::min<std::int64_t>(first, count)), static_cast<int>(std::min<std::int64_t>(last, count))};
}

void TableCore::ShiftLabelledRange(int index, int delta) {
  if (index < m_nShownFirst) {
    m_nShownFirst += delta;
    m_nShownLast += delta;
  } else if (index < m_nShownLast || (delta > 0 && index == m_nShownLast)) {
    m_nShownLast += delta;
  }
  m_nShownFirst = std::clamp(m_nShownFirst, 0, RowCount());
  m_nShownLast = std::clamp(m_nShownLast, m_nShownFirst, RowCount());
}

void TableCore::SyncRows() {
  const auto [first, last] = RowsNearView();
  // Rows a few rows away keep the labels they hold, so that scrolling back and forth by a row
  // hands no labels around.
  const int keepFirst = std::max(first - kTableRowsKeptNearView, 0);
  const int keepLast = std::min(last + kTableRowsKeptNearView, RowCount());
  BeginUpdate();
  // The rows that went farther hand their labels on first, so that the rows coming into the view
  // take the same labels.
  const int shownFirst = std::min(m_nShownFirst, RowCount());
  const int shownLast = std::min(m_nShownLast, RowCount());
  for (int row = shownFirst; row < shownLast && !Ended(); ++row) {
    if (row >= first && row < last) continue;
    if (row < keepFirst || row >= keepLast) TakeBackRowLabels(row);
    ReplaceRow(row);
  }
  for (int row = first; row < last && !Ended(); ++row) {
    GiveRowLabels(row);
    ReplaceRow(row);
  }
  if (Ended()) {
    EndUpdate();
    return;
  }
  const int keptFirst = std::max(shownFirst, keepFirst);
  const int keptLast = std::min(shownLast, keepLast);
  m_nShownFirst = keptFirst < keptLast ? std::min(first, keptFirst) : first;
  m_nShownLast = keptFirst < keptLast ? std::max(last, keptLast) : last;
  // Rows a caller holds follow their place out of view as well.
  if (m_nPinned > 0) {
    for (int row = 0; row < RowCount() && !Ended(); ++row)
      if (m_rows[static_cast<std::size_t>(row)].pinned != 0 && (row < m_nShownFirst || row >= m_nShownLast))
        ReplaceRow(row);
  }
  EndUpdate();
}

}  // namespace Orvic
