// TableCore: the mouse, the keys and the cell hook. Moves make the cell under the pointer the
// hover cell and show its row's tip; presses select; releases and double clicks become the
// table's click events; with EnableKey the arrows move the hover cell and Enter clicks it.
#include <cstdint>
#include <iterator>

#include "controls/lists/table/TableCore.h"
#include "framework/cores/ControlCoreKeys.h"
#include "framework/cores/ControlMessage.h"
#include "framework/cores/ValuePairEvent.h"
#include "orvic/IControlManager.h"
#include "orvic/IPropertySet.h"
#include "orvic/ITooltipControl.h"
#include "orvic/IUINodeTree.h"
#include "platform/User.h"
#include "platform/WindowConstants.h"
#include "runtime/io/LayoutNumbers.h"

namespace Orvic {

namespace {

// Packs a point the way mouse messages carry it in lParam, x in the low word and y in the high
// word: (5, 3) gives 3 * 65536 + 5 = 196613. OnCellEvent unpacks the same layout, so the two have
// to change together.
LPARAM TablePackPoint(POINT point) {
  return static_cast<LPARAM>((static_cast<std::uint32_t>(point.y & 0xFFFF) << 16) |
                             (static_cast<std::uint32_t>(point.x) & 0xFFFFu));
}

// The keys the table answers with EnableKey.
constexpr int kTableKeyEnter = 13;
constexpr int kTableKeyLeft = 37;
constexpr int kTableKeyUp = 38;
constexpr int kTableKeyRight = 39;
constexpr int kTableKeyDown = 40;

// One step along a row or column of count places, wrapping at both ends.
int TableWrapStep(int at, int step, int count) {
  // With 5 places, 0 stepped by -1 gives 4 and 4 stepped by 1 gives 0. A count of 0 gives -1, a
  // place with no cell, and OnKeyDown then stops before it scrolls.
  if (count <= 0) return -1;
  const int next = at + step;
  if (next < 0) return count - 1;
  return next >= count ? 0 : next;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Messages
// ---------------------------------------------------------------------------------------

BOOL TableCore::HandleMessage(const Orvic::ControlMessage& message) {
  // Before the control is attached, nothing it would touch exists yet.
  if (ElementHost() == nullptr || ControlManager() == nullptr) return 0;
  switch (message.message) {
    case plat::WM_CREATE:
      if (m_grid) m_grid->SetSize(ControlHeight(), ControlWidth());
      ParseInitText();
      Refresh();
      return 0;
    case plat::WM_ENABLE:
      if (message.wParam == 0) MouseOffCells();
      return 0;
    case plat::WM_KEYDOWN:
      // Only this case can answer nonzero, which OnKeyDown does for a key it handled. The other
      // messages return 0 even after the table acted on them.
      return m_bEnableKey != 0 ? OnKeyDown(static_cast<int>(message.wParam & 0xFFu)) : 0;
    case plat::WM_MOUSELEAVE:
      OnMouseLeave(static_cast<int>(static_cast<std::uint32_t>(message.wParam & 0xFFFFFFFFu)));
      return 0;
    case plat::WM_MOUSEMOVE:
      OnMouseMove(message.point);
      return 0;
    case plat::WM_LBUTTONDOWN:
    case plat::WM_RBUTTONDOWN:
      HideRowTip();
      OnButtonDown(message.point, message.message == plat::WM_RBUTTONDOWN);
      return 0;
    case plat::WM_LBUTTONUP:
      OnLeftButtonUp(message.point);
      return 0;
    case plat::WM_LBUTTONDBLCLK: {
      HideRowTip();
      // No cell is required here: a double click beyond the last column still fires with column
      // -1, and one off the rows with -1 for both.
      const TableCellPair hit = HitTest(message.point);
      FireCellEvent(kEventKeyTableItemDBClick, kHandlerTableItemDBClick, hit);
      return 0;
    }
    case plat::WM_RBUTTONUP: {
      const TableCellPair hit = HitTest(message.point);
      // Settled before the first event, so a handler that changes the rows or the pressed cell
      // cannot change whether the item click follows.
      const bool pressed = CellAt(m_pressed.second, m_pressed.first) != nullptr;
      FireCellEvent(kEventKeyTableRButtonUp, kHandlerTableRButtonUp, hit);
      // The pressed cell stays: only a left release forgets it.
      if (pressed) FireCellEvent(kEventKeyTableItemRClick, kHandlerTableItemRClick, hit);
      return 0;
    }
    default:
      return 0;
  }
}

// The pair holds the column in first and the row in second, while the event lists the row first.
// The same swap is needed wherever a pair is handed to CellAt, which takes the row, then the
// column.
void TableCore::FireCellEvent(std::uint32_t eventKey, int handler, TableCellPair cell) {
  if (!FireValuePairEvent(*this, eventKey, handler, kTableEventKeyRow, cell.second, kTableEventKeyColumn, cell.first))
    return;
}

// ---------------------------------------------------------------------------------------
// Mouse
// ---------------------------------------------------------------------------------------

void TableCore::OnMouseMove(POINT point) {
  const TableCellPair hit = HitTest(point);
  if (CellAt(hit.second, hit.first) == nullptr) {
    MouseOffCells();
    return;
  }
  // The tip comes first because SetHoverItem ends by firing the hover event, whose handler then
  // runs with the tip already settled. While the pointer stays in one cell, SetHoverItem returns
  // early and the event does not repeat.
  ShowRowTip(hit.second, hit.first);
  SetHoverItem(hit.first, hit.second, 1);
}

void TableCore::MouseOffCells() {
  HideRowTip();
  ClearHover();
}

void TableCore::OnMouseLeave(int towardId) {
  // The pointer went onto one of the table's own cells, or the keys keep the hover cell.
  if (m_bEnableKey != 0) return;
  if (towardId != 0 && IsAncestorOf(towardId) != 0) return;
  MouseOffCells();
}

void TableCore::OnButtonDown(POINT point, bool right) {
  // Stored even when no cell was hit, so an earlier press cannot pair with the next release. Both
  // buttons share this one place: a right press replaces the cell of a left press still held.
  m_pressed = HitTest(point);
  if (CellAt(m_pressed.second, m_pressed.first) == nullptr) return;
  SelectItem(m_pressed.first, m_pressed.second);
  if (right)
    FireCellEvent(kEventKeyTableRButtonDown, kHandlerTableRButtonDown, m_pressed);
  else
    FireCellEvent(kEventKeyTableLButtonDown, kHandlerTableLButtonDown, m_pressed);
}

void TableCore::OnLeftButtonUp(POINT point) {
  // Copied and reset before anything can return or fire, so a press yields at most one click and
  // the click handler already finds no pressed cell.
  const TableCellPair pressed = m_pressed;
  m_pressed = {-1, -1};
  if (CellAt(pressed.second, pressed.first) == nullptr) return;
  // Press and release must hit the same cell: a press on column 1, row 2 released on column 1, row
  // 3 fires nothing.
  if (HitTest(point) == pressed) FireCellEvent(kEventKeyTableItemClick, kHandlerTableItemClick, pressed);
}

// ---------------------------------------------------------------------------------------
// Row tips
// ---------------------------------------------------------------------------------------

void TableCore::HideRowTip() {
  if (m_bWholeRowSelected == 0) return;
  if (IControl* tooltip = GetToolTipControl()) tooltip->Show(0);
}

void TableCore::ShowRowTip(int row, int column) {
  if (m_bWholeRowSelected == 0 || !IsRow(row) || !IsColumn(column)) return;
  // A template cell, or a label that shows a tip of its own, keeps the row's tip away.
  if (m_columns[static_cast<std::size_t>(column)].kind == kTableTemplateColumn) return;
  const TableCell* cell = CellAt(row, column);
  if (cell == nullptr || cell->ownTip != 0) return;
  IControl* control = GetToolTipControl();
  if (control == nullptr) return;
  const std::wstring& tip = m_rows[static_cast<std::size_t>(row)].tip;
  // An empty tip hides the tooltip instead of just returning; otherwise the text of the row left
  // behind could stay up.
  if (tip.empty()) {
    control->Show(0);
    return;
  }
  auto* tooltip = dynamic_cast<ITooltipControl*>(control);
  if (tooltip == nullptr) return;
  tooltip->SetText(tip.c_str());
  tooltip->ShowAt(POINT{kTableTipNearPointer, kTableTipNearPointer});
}

// ---------------------------------------------------------------------------------------
// Keys
// ---------------------------------------------------------------------------------------

BOOL TableCore::OnKeyDown(int key) {
  TableCellPair hover{-1, -1};
  const bool hovered = GetHoverItem(&hover) != 0;
  if (key == kTableKeyEnter) {
    TableCell* cell = hovered ? CellAt(hover.second, hover.first) : nullptr;
    if (cell == nullptr) return 0;
    if (cell->selected == 0) {
      SetMark(&TableCell::selected, &m_selectedMark, hover.second, hover.first);
      Refresh();
    }
    FireCellEvent(kEventKeyTableItemClick, kHandlerTableItemClick, hover);
    return 1;
  }
  // With no hover cell the step starts from column 0, row 0, so in a table of 3 columns Right
  // lands on column 1 and Left wraps to column 2.
  TableCellPair next = hovered ? hover : TableCellPair{0, 0};
  switch (key) {
    case kTableKeyLeft:
      next.first = TableWrapStep(next.first, -1, ColumnCount());
      break;
    case kTableKeyUp:
      next.second = TableWrapStep(next.second, -1, RowCount());
      break;
    case kTableKeyRight:
      next.first = TableWrapStep(next.first, 1, ColumnCount());
      break;
    case kTableKeyDown:
      next.second = TableWrapStep(next.second, 1, RowCount());
      break;
    default:
      return 0;
  }
  // No rows or no columns, or nowhere else to go.
  if ((hovered && next == hover) || CellAt(next.second, next.first) == nullptr) return 1;
  // Scrolling first lets SetHoverItem place its background from the cell's final position in the
  // view.
  ScrollCellIntoView(next.second, next.first);
  SetHoverItem(next.first, next.second, 1);
  FireCellEvent(kEventKeyTableItemHover, kHandlerTableItemHover, next);
  return 1;
}

// Moves each axis on its own, just far enough to bring in the edge that lies outside; the left and
// top edges are tested first. In a view 100 high at offset 0, row 7 of height 20 spans 140 to 160,
// so the vertical offset becomes 160 - 100 = 60.
void TableCore::ScrollCellIntoView(int row, int column) {
  if (!IsRow(row) || !IsColumn(column)) return;
  // The cell in content coordinates, in 64 bits: its edges may lie past the int range, and the
  // offsets that show it are held to the range by the scrolling itself.
  const long long left = ColumnLeft(column);
  const long long right = left + m_columns[static_cast<std::size_t>(column)].width;
  const long long top = static_cast<long long>(row) * m_nRowHeight;
  const long long bottom = top + m_nRowHeight;
  const int width = ControlWidth();
  const int height = ControlHeight();
  // The setters clamp, so a call may leave an offset where it was. Comparing with the old values
  // fires the notifications once for both axes, and only after a real move.
  const int oldX = m_nScrollX;
  const int oldY = m_nScrollY;
  if (left < m_nScrollX)
    SetHScrollPos(ClampToInt(left));
  else if (right - m_nScrollX > width)
    SetHScrollPos(ClampToInt(right - width));
  if (top < m_nScrollY)
    SetVScrollPos(ClampToInt(top));
  else if (bottom - m_nScrollY > height)
    SetVScrollPos(ClampToInt(bottom - height));
  if (m_nScrollX != oldX || m_nScrollY != oldY) FireScrollNotifications();
}

// ---------------------------------------------------------------------------------------
// The cell hook
// ---------------------------------------------------------------------------------------

void TableCore::OnCellEvent(int controlId, IPropertySet* set) {
  if (set == nullptr || set->GetInt(kSetKeyEventKey, 0) != static_cast<int>(kEventKeyMessage)) return;
  const Orvic::ControlMessage message = Orvic::ControlMessage::Read(set);
  if (message.message == plat::WM_MOUSELEAVE) {
    MouseOffCells();
    return;
  }
  // The Win32 range from WM_MOUSEMOVE to WM_MOUSEWHEEL takes in the button and double click
  // messages, so presses on a cell's control reach the table too.
  const bool mouse = message.message >= plat::WM_MOUSEMOVE && message.message <= plat::WM_MOUSEWHEEL;
  const bool key = message.message == plat::WM_KEYDOWN && m_bEnableKey != 0;
  if ((!mouse && !key) || NodeTree() == nullptr || ControlManager() == nullptr) return;
  const auto packed = static_cast<std::uintptr_t>(message.lParam);
  POINT point{static_cast<LONG>(packed & 0xFFFFu), static_cast<LONG>((packed >> 16) & 0xFFFFu)};
  // The point is relative to the cell's control until it is mapped. HitTest needs it in the
  // table's own coordinates when the message comes back through HandleMessage.
  NodeTree()->MapPoint(controlId, GetControlID(), &point);
  RECT client{};
  ControlCoreBase::GetClientRect(&client);
  if (plat::PtInRect(&client, point) == 0) return;
  LRESULT result = 0;
  ControlManager()->DispatchControlMessage(message.message, message.wParam, TablePackPoint(point), &result, GetControlID());
}

}  // namespace Orvic
