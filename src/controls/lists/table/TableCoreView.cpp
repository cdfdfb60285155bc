/*
 * Keeps what the table shows in step with its rows, columns and two scroll offsets. Rows and
 * columns are measured in content coordinates; the grid lines and backgrounds subtract the offsets
 * to reach the view, and the hit test adds them to come back. The scroll setters clamp an offset,
 * shift the backgrounds, store the offset and then rebuild rows and lines, while Refresh redoes
 * lines, selection and hover together and reports the scroll state. Selection and hover are each a
 * flag on one cell plus a cached column and row, and the mark methods keep the two in agreement.
 */
#include <algorithm>
#include <iterator>
#include <string>

#include "controls/BoundedPropertyText.h"
#include "controls/basic/CoreElementLookup.h"
#include "controls/lists/ImageDescription.h"
#include "controls/lists/StateImageCopy.h"
#include "controls/lists/table/TableCore.h"

#include "controls/lists/ViewInvalidation.h"
#include "framework/cores/ControlCoreKeys.h"
#include "framework/cores/ElementHostUpdate.h"
#include "framework/cores/ValuePairEvent.h"
#include "framework/properties/CommonPropertyKeys.h"
#include "framework/properties/ListPropertyKeys.h"
#include "framework/properties/LayoutPropertyReads.h"
#include "orvic/IControlManager.h"
#include "orvic/IEffectTextElement.h"
#include "orvic/IPropertySet.h"
#include "orvic/IScrollContent.h"
#include "orvic/IUILib.h"
#include "orvic/IUINodeTree.h"
#include "platform/User.h"
#include "platform/WindowConstants.h"
#include "runtime/io/LayoutNumbers.h"

namespace Orvic {

namespace {

// The split line's line lies this far into its element, which is the line width + 2 wide.
int SplitLineOffset(int lineWidth) { return lineWidth / 2 + 1; }

}  // namespace

// ---------------------------------------------------------------------------------------
// Construction and release
// ---------------------------------------------------------------------------------------

TableCore::TableCore() {
  // Each call yields two pointers: the image element, which is sized, moved and shown, and its
  // component, which the destructor gives back through the factory.
  m_pSelectBackground = CreateBackgroundElement(&m_pSelectComponent);
  m_pHoverBackground = CreateBackgroundElement(&m_pHoverComponent);
  LoadImageDescription(m_pSelectBackground, kTableDefaultSelectBackground);
  // The height stays 0 until OnRectChanged learns the table's.
  if (m_split) m_split->SetSize(0, m_nDotLineWidth + 2);
}

TableCore::~TableCore() {
  ReleaseThroughFactory(m_pSelectComponent);
  ReleaseThroughFactory(m_pHoverComponent);
}

void TableCore::Uninit() {
  // The hooks go first, while the rows still name the cells' controls. They refer to m_cellHook by
  // address, and that is a member of this object, so a hook left behind could call into a table
  // that is gone.
  if (UILib() != nullptr) {
    for (const TableRow& row : m_rows)
      for (const TableCell& cell : row.cells)
        if (cell.controlId != 0) UILib()->RemoveHook(cell.controlId, &m_cellHook);
  }
  Destroy();
  m_initText.reset();
  // The cached labels and the cell controls stay children of the table: they go with the tree.
  // The rows, their cells and the cache stay whole until the object goes: a loop of the table
  // that showed a cell whose event ended the page still walks them, and stops.
  TControlImpl::Uninit();
}

// ---------------------------------------------------------------------------------------
// Properties
// ---------------------------------------------------------------------------------------

void TableCore::LoadSplitPen() {
  // The split line reads its pen from the same keys as the grid. It gets a set of its own because
  // the caller's set carries the grid's colour and width under those keys.
  CPropertySetHolder pen;
  if (!m_split || !pen) return;
  pen->SetDWord(kPropGridColor, m_dotLineColor);
  pen->SetInt(kPropGridLineWidth, m_nDotLineWidth);
  pen->SetInt(kPropGridStyle, kTableSplitLineStyle);
  m_split->LoadFromPropertySet(pen.Get());
}

void TableCore::LoadProperties(IPropertySet* set) {
  if (set == nullptr) return;
  ElementHostUpdate update(ElementHost());
  // 1. and 2. The split line.
  if (set->HasDWord(kPropTableDotLineColor) != 0)
    m_dotLineColor = static_cast<COLORREF>(set->GetDWord(kPropTableDotLineColor, 0) & 0xFFFFFFFFu);
  if (set->HasDWord(kPropTableDotLineWidth) != 0) {
    m_nDotLineWidth = ClampSizeToLayout(static_cast<std::int32_t>(set->GetDWord(kPropTableDotLineWidth, 0) & 0xFFFFFFFFu));
    if (m_split) {
      // Size and line position change together: a line width of 3 makes the element 5 wide and
      // puts its line at 3 / 2 + 1 = 2.
      m_split->SetSize(m_split->GetHeight(), m_nDotLineWidth + 2);
      m_split->SetLinePosition(0, SplitLineOffset(m_nDotLineWidth), kGridLineColumn);
    }
  }
  if (m_split) {
    LoadSplitPen();
    if (set->HasInt(kPropTableSplitVisible) != 0) m_split->SetVisible(set->GetInt(kPropTableSplitVisible, 0));
  }
  // 3. The grid.
  if (set->HasDWord(kPropGridColor) != 0)
    m_gridColor = static_cast<COLORREF>(set->GetDWord(kPropGridColor, 0) & 0xFFFFFFFFu);
  // The grid element reads the width from the set too.
  HoldLayoutSizeInSet(set, kPropGridLineWidth);
  ReadLayoutSize(set, kPropGridLineWidth, &m_nGridWidth);
  if (m_grid) {
    // The style is written into the caller's set, which therefore comes back changed; the grid
    // then loads everything from that one set.
    set->SetInt(kPropGridStyle, kTableGridLineStyle);
    m_grid->LoadFromPropertySet(set);
  }
  // 4. Whole-row marks.
  if (set->HasInt(kPropTableWholeRow) != 0) {
    // Folded to 0 or 1 before the comparison, so a 5 arriving over a stored 1 is no change and
    // costs no refresh.
    const BOOL whole = set->GetInt(kPropTableWholeRow, 1) != 0 ? 1 : 0;
    if (whole != m_bWholeRowSelected) {
      m_bWholeRowSelected = whole;
      Refresh();
    }
  }
  // 5. The two backgrounds' looks.
  std::wstring text;
  if (ReadTextShorterThan(set, kPropListHoverBackground, kTableInitParamChars, &text))
    LoadImageDescription(m_pHoverBackground, text.c_str());
  if (ReadTextShorterThan(set, kPropListSelectBackground, kTableInitParamChars, &text))
    LoadImageDescription(m_pSelectBackground, text.c_str());
  // 6. Margins, the init text and the row height.
  if (ReadTextShorterThan(set, kPropTableInnerMargins, kTableInitParamChars, &text)) {
    ScanLayoutMargins(text, &m_margins);
  }
  if (ReadTextShorterThan(set, kPropTableInitParam, kTableInitParamChars, &text)) m_initText = std::move(text);
  // Going through the setter places the cells again and fires the row height event, even while
  // properties are still loading.
  if (int height = 0; ReadLayoutPlace(set, kPropTableRowHeight, &height)) SetRowHeight(height);
  // 7. What the label cells take over.
  if (set->HasInt(kTableStateImageMarker) != 0) CopyStateImageProperties(set, m_cellBag.Get());
  if (set->HasDWord(kPropTextColor) != 0 && m_cellBag) set->CopyDWordTo(m_cellBag.Get(), kPropTextColor);
  // 8. Switches.
  if (set->HasInt(kMultiLinePropertyId) != 0) m_bItemMultiLine = set->GetInt(kMultiLinePropertyId, 0) != 0 ? 1 : 0;
  if (set->HasInt(kPropTableEnableKey) != 0) m_bEnableKey = set->GetInt(kPropTableEnableKey, 0) != 0 ? 1 : 0;
  // 9.
  InvalidateElements();
  // The switches and the font may measure the rows without labels differently now.
  for (TableRow& row : m_rows)
    for (TableCell& cell : row.cells) cell.ForgetExtents();
}

void TableCore::LoadToolTipProperties(IPropertySet* set) {
  StandardControlCore::LoadToolTipProperties(set);
  // These land in the same bag that LoadProperties fills for the label cells.
  if (set == nullptr || !m_cellBag) return;
  set->CopyIntTo(m_cellBag.Get(), kPropNoTipWhenDisable);
  set->CopyIntTo(m_cellBag.Get(), kPropTipPosition);
  set->CopyStringTo(m_cellBag.Get(), kPropTipName);
}

// ---------------------------------------------------------------------------------------
// Elements and drawing
// ---------------------------------------------------------------------------------------

void TableCore::SetBackgroundRect(const RECT* rect) {
  StandardControlCore::SetBackgroundRect(rect);
  if (rect == nullptr || Scene() == nullptr) return;
  // An element is inserted only when the table does not hold it yet, so repeated calls do not
  // insert it twice. The stored place goes back to 0, 0 along with the insertion, because
  // MoveBackgrounds counts on from it.
  if (m_pSelectBackground != nullptr && !CoreHoldsElement(this, m_pSelectBackground)) {
    InsertElement(m_pSelectBackground, rect, &ClipRect(), 0, 0, 0);
    m_selectAt = POINT{0, 0};
  }
  if (m_pHoverBackground != nullptr && !CoreHoldsElement(this, m_pHoverBackground)) {
    InsertElement(m_pHoverBackground, rect, &ClipRect(), 0, 0, 0);
    m_hoverAt = POINT{0, 0};
    // Stays hidden until SetHoverItem marks a cell and shows it.
    m_pHoverBackground->SetVisible(0);
  }
  if (m_grid && !CoreHoldsElement(this, m_grid.Get())) InsertElement(m_grid.Get(), rect, &ClipRect(), -m_nScrollX, 0, 1);
  if (m_split && !CoreHoldsElement(this, m_split.Get())) {
    // The old line is cleared before the new one is added; an element inserted a second time would
    // otherwise carry two.
    m_split->ClearLines(kGridLineColumn);
    m_split->AddLine(SplitLineOffset(m_nDotLineWidth), kGridLineColumn);
    InsertElement(m_split.Get(), rect, &ClipRect(), 0, 0, 1);
    m_split->SetVisible(0);
  }
  InvalidateElements();
}

void TableCore::ApplyBackground3DMode() {
  StandardControlCore::ApplyBackground3DMode();
  // The casts bring the different element types to their common base, so one loop can serve them
  // and pass over the null ones.
  for (IVisualElement* element : {static_cast<IVisualElement*>(m_pSelectBackground),
                                  static_cast<IVisualElement*>(m_pHoverBackground),
                                  static_cast<IVisualElement*>(m_grid.Get()), static_cast<IVisualElement*>(m_split.Get())})
    if (element != nullptr) element->Set3DMode(Mode3D());
}

void TableCore::Draw(Orvic::IPellCanvas* target, int x, int y) {
  if (target == nullptr) return;
  StandardControlCore::Draw(target, x, y);
  if (m_grid) m_grid->DrawDirty(target, x - m_nScrollX, y);
  if (m_split) m_split->DrawDirty(target, x - m_nScrollX, y);
  for (int row = 0; row < RowCount(); ++row) {
    for (int column = 0; column < ColumnCount(); ++column) {
      // Cells draw within the table's view only: a row without labels, far from it, has
      // nothing to draw.
      const TableCell* cell = GetCell(row, column);
      // The row's place is worked out in 64 bits and then clamped: row 200000000 at height 20 lies
      // at 4000000000, past the int range.
      if (IControl* control = cell != nullptr ? CellControl(*cell) : nullptr)
        control->Draw(target, ClampToInt(x + ColumnLeft(column)), ClampToInt(y + static_cast<long long>(row) * m_nRowHeight));
    }
  }
}

// The point is ignored: the table lets hits through as a whole or not at all, by its node's flag.
// With no node tree the answer is 0.
BOOL TableCore::IsTransparentAt(int, int, int) {
  return NodeTree() != nullptr && NodeTree()->GetNodeHitTransparent(GetControlID()) != 0 ? 1 : 0;
}

void TableCore::OnRectChanged(RECT* oldRect, const RECT* newRect) {
  StandardControlCore::OnRectChanged(oldRect, newRect);
  if (newRect == nullptr) return;
  const int width = newRect->right - newRect->left;
  const int height = newRect->bottom - newRect->top;
  BeginUpdate();
  // The split line and the grid take their height first and their width second, while the
  // background images in ShowSelection take the width first.
  if (m_split) m_split->SetSize(height, m_nDotLineWidth + 2);
  if (m_grid) m_grid->SetSize(height, width);
  SyncRows();
  EndUpdate();
  Refresh();
}

// ---------------------------------------------------------------------------------------
// Scrolling
// ---------------------------------------------------------------------------------------

void TableCore::MoveBackgrounds(int dx, int dy) {
  // The deltas are new offset minus old, so scrolling from 0 to 30 moves a background from 100 to
  // 70.
  const auto move = [this, dx, dy](IImageElement* background, POINT& at) {
    at.x = ClampToInt(static_cast<long long>(at.x) - dx);
    at.y = ClampToInt(static_cast<long long>(at.y) - dy);
    if (background != nullptr) MoveElement(background, at.x, at.y, 1, 1);
  };
  move(m_pSelectBackground, m_selectAt);
  move(m_pHoverBackground, m_hoverAt);
}

void TableCore::SetHScrollPos(int x) {
  // The upper bound comes first and zero last: content 300 wide in a view of 500 gives -200, which
  // the next line turns into 0. With the two swapped the offset would stay negative.
  if (x > ContentWidth() - ControlWidth()) x = ContentWidth() - ControlWidth();
  if (x < 0) x = 0;
  BeginUpdate();
  // Needs the old offset for its delta, so it runs before m_nScrollX is stored. RebuildColumnLines
  // reads the new offset and has to come after.
  MoveBackgrounds(x - m_nScrollX, 0);
  m_nScrollX = x;
  SyncRows();
  RebuildColumnLines();
  EndUpdate();
}

void TableCore::SetVScrollPos(int y) {
  if (y > ContentHeight() - ControlHeight()) y = ContentHeight() - ControlHeight();
  if (y < 0) y = 0;
  BeginUpdate();
  // The rows in view all move: the view is drawn again as one rectangle.
  if (y != m_nScrollY) InvalidateControlView(ElementHost(), ControlManager(), GetControlID(), ClipRect());
  MoveBackgrounds(0, y - m_nScrollY);
  m_nScrollY = y;
  // Only the rows near the view before and now change: every other row holds no labels.
  SyncRows();
  // Only the row lines depend on the vertical offset, so the column lines are left as they are.
  RebuildRowLines();
  EndUpdate();
}

void TableCore::ScrollToRow(int row, bool toTop) {
  RECT cell = GetItemRect(row, 0);
  // Column 0 stands in for the row here; an empty rectangle for it ends the call with nothing
  // fired or moved.
  if (plat::IsRectEmpty(&cell) != 0) return;
  // Back in content coordinates, held to the int range, which a row far down a tall table passes.
  const long long top = static_cast<long long>(row) * m_nRowHeight;
  cell = RECT{SaturatedAdd(cell.left, m_nScrollX), ClampToInt(top), SaturatedAdd(cell.right, m_nScrollX),
              ClampToInt(top + m_nRowHeight)};
  const RECT view{m_nScrollX, m_nScrollY, SaturatedAdd(m_nScrollX, ControlWidth()), SaturatedAdd(m_nScrollY, ControlHeight())};
  if (!toTop && cell.left >= view.left && cell.right <= view.right && cell.top >= view.top && cell.bottom <= view.bottom)
    return;
  // The horizontal offset is kept; only the vertical one is chosen.
  const int newX = view.left;
  // With rows 20 high and a view of 100, row 9 spans 180 to 200: it gives 180 when wanted at the
  // top, and otherwise 200 - 100 = 100, which sets it against the bottom edge. Row 2 would give 60
  // - 100 = -40, held to 0.
  const int newY = toTop ? cell.top : std::max<int>(cell.bottom - (view.bottom - view.top), 0);
  BeginUpdate();
  // The offset is announced before it is applied, and a false answer leaves the table unscrolled.
  // The update is ended before the answer is tested, so begin and end stay paired on both paths.
  bool own = FireContentOffsetEvent(*this, newX, newY);
  EndUpdate();
  if (!own) return;
  BeginUpdate();
  own = FireValuePairEvent(*this, kEventKeyContentSizeChanged, kHandlerContentSizeChanged, kSetKeyContentWidth,
                           ContentWidth(), kSetKeyContentHeight, ContentHeight());
  EndUpdate();
  if (!own) return;
  // The setters clamp once more: with content 400 high and a view of 100, a row whose top is at
  // 380 scrolls only to 300.
  SetHScrollPos(newX);
  SetVScrollPos(newY);
}

void TableCore::EnsureRowVisible(int row) { ScrollToRow(row, false); }

void TableCore::ScrollRowToTop(int row) { ScrollToRow(row, true); }

// ---------------------------------------------------------------------------------------
// Refresh, grid lines and the split line
// ---------------------------------------------------------------------------------------

void TableCore::RebuildRowLines() {
  // A height of 0 would divide by zero below and keep the loop from advancing.
  if (!m_grid || m_nRowHeight < 1) return;
  m_grid->ClearLines(kGridLineRow);
  const int height = ControlHeight();
  // The first line is the bottom edge of the topmost row in view: height 20 at offset 30 gives 20
  // - 30 % 20 = 10, followed by 30, 50 and so on.
  for (long long y = m_nRowHeight - m_nScrollY % m_nRowHeight; y < height; y += m_nRowHeight)
    m_grid->AddLine(static_cast<int>(y), kGridLineRow);
}

void TableCore::RebuildColumnLines() {
  if (!m_grid || m_columns.empty()) return;
  m_grid->ClearLines(kGridLineColumn);
  InvalidateElement(m_grid.Get());
  const int width = ControlWidth();
  // The edges are summed in 64 bits: many wide columns pass the int range together.
  long long x = static_cast<long long>(m_columns.front().width) - m_nScrollX - 1;
  std::size_t next = 1;
  // A line sits on the last pixel of its column: widths 100 and 80 at offset 30 give 100 - 30 - 1
  // = 69 and then 149. Edges left of the view are summed but not drawn, and the edge at which the
  // loop stops is handled after it.
  while (x < width && next < m_columns.size()) {
    if (x >= 0) m_grid->AddLine(static_cast<int>(x), kGridLineColumn);
    x += m_columns[next++].width;
  }
  if (x < static_cast<long long>(width) + m_nScrollX) m_grid->AddLine(ClampToInt(x), kGridLineColumn);
}

// While auto refresh is off this does nothing, and SetAutoRefresh catches up with one call when it
// is switched on. Otherwise each call fires the scroll notifications, whether or not an offset
// changed, so handlers can run inside any method that refreshes.
void TableCore::Refresh() {
  if (m_bAutoRefresh == 0) return;
  RebuildRowLines();
  RebuildColumnLines();
  ShowSelection();
  TableCellPair hover{-1, -1};
  // The hover cell may have gone with its row or column; its background would otherwise stay on
  // screen.
  if (GetHoverItem(&hover) == 0) ClearHover();
  FireScrollNotifications();
  InvalidateElements();
}

void TableCore::SetAutoRefresh(BOOL on) {
  m_bAutoRefresh = on != 0 ? 1 : 0;
  if (m_bAutoRefresh != 0) Refresh();
}

void TableCore::ShowSplitLine(int x) {
  if (!m_split) return;
  // Both edges count as outside, so an x of 0 or of the full width hides the line.
  if (x <= 0 || x >= ControlWidth()) {
    m_split->SetVisible(0);
    InvalidateElement(m_split.Get());
    return;
  }
  m_split->SetVisible(1);
  // The element starts left of x by the line's offset within it, so that the line itself lands on
  // x: a line width of 1 has offset 1, and x = 100 puts the element at 99.
  m_nSplitLeft = x - SplitLineOffset(m_nDotLineWidth);
  MoveElement(m_split.Get(), m_nSplitLeft, 0, 1, 1);
}

void TableCore::SetRowHeight(int height) {
  // A height below 1 is ignored and the old one stays, since the hit test and the row lines divide
  // by it.
  if (height < 1) return;
  m_nRowHeight = height;
  for (int row = 0; row < RowCount(); ++row) {
    const std::vector<TableCell>& cells = m_rows[static_cast<std::size_t>(row)].cells;
    // A cell's vertical place depends on the height, so the cells are placed again before SyncRows
    // works out which rows are in view.
    for (std::size_t column = 0; column < cells.size(); ++column) PlaceCell(cells[column], row, static_cast<int>(column));
  }
  // Rows that the new height brings into the view (or takes out of it) show or hide.
  SyncRows();
  if (m_bAutoRefresh != 0) Refresh();
  FireRowHeightChange();
}

// ---------------------------------------------------------------------------------------
// Notifications
// ---------------------------------------------------------------------------------------

void TableCore::FireScrollNotifications() {
  // The size event follows only if the offset event answered true.
  if (!FireContentOffsetEvent(*this, m_nScrollX, m_nScrollY)) return;
  if (!FireValuePairEvent(*this, kEventKeyContentSizeChanged, kHandlerTableDocChange, kSetKeyContentWidth,
                          ContentWidth(), kSetKeyContentHeight, ContentHeight()))
    return;
}

void TableCore::FireRowHeightChange() {
  CPropertySetHolder set;
  if (!set) return;
  set->SetInt(kSetKeyEventKey, static_cast<int>(kEventKeyTableRowHeight));
  set->SetInt(kTableEventKeyRowHeight, m_nRowHeight);
  // The format string describes these arguments in order, an object and two ints, so a change to
  // one needs the same change to the other.
  const ScriptArg args[] = {ScriptArg::Obj(GetScriptObject()), ScriptArg::Int(GetControlID()),
                            ScriptArg::Int(m_nRowHeight)};
  FireEvent(kEventKeyTableRowHeight, set.Get(), kHandlerTableRowHeightChange, L"oii", args, std::size(args));
}

// ---------------------------------------------------------------------------------------
// Selection and hover marks
// ---------------------------------------------------------------------------------------

bool TableCore::FindMark(BYTE TableCell::*flag, TableCellPair* at) {
  // A negative column means that no cell is marked and spares the search. The place must therefore
  // not be reset while a cell still carries the flag, or that flag would no longer be found and
  // cleared.
  if (at->first < 0) return false;
  if (const TableCell* cell = CellAt(at->second, at->first); cell != nullptr && (*cell).*flag != 0) return true;
  // The place went stale: the one marked cell is looked for once.
  for (int row = 0; row < RowCount(); ++row) {
    const std::vector<TableCell>& cells = m_rows[static_cast<std::size_t>(row)].cells;
    for (std::size_t column = 0; column < cells.size(); ++column) {
      if (cells[column].*flag == 0) continue;
      *at = {static_cast<int>(column), row};
      return true;
    }
  }
  *at = {-1, -1};
  return false;
}

void TableCore::SetMark(BYTE TableCell::*flag, TableCellPair* at, int row, int column) {
  // The old mark is found and cleared before its place is overwritten, which keeps each flag on
  // one cell at most. A row and column without a cell, such as -1, -1, leave the table with no
  // mark.
  if (FindMark(flag, at)) CellAt(at->second, at->first)->*flag = 0;
  *at = {-1, -1};
  if (TableCell* cell = CellAt(row, column)) {
    cell->*flag = 1;
    *at = {column, row};
  }
}

// Adjusts both cached places when rows shift, or columns if row is -1. With a mark on row 4 and a
// delta of 1, a shift at row 2 or at row 4 moves it to 5. With a delta of -1, a shift at row 2
// moves it to 3, and one at row 4 itself drops the mark.
void TableCore::ShiftMarks(int row, int column, int delta) {
  for (TableCellPair* at : {&m_selectedMark, &m_hoverMark}) {
    if (at->first < 0) continue;
    int& index = row >= 0 ? at->second : at->first;
    const int from = row >= 0 ? row : column;
    if (delta < 0 && index == from)
      *at = {-1, -1};
    else if (index > from || (delta > 0 && index == from))
      index += delta;
  }
}

TableCellPair TableCore::GetSelectedItem() {
  return FindMark(&TableCell::selected, &m_selectedMark) ? m_selectedMark : TableCellPair{-1, -1};
}

BOOL TableCore::GetHoverItem(TableCellPair* out) {
  // A null out answers 0 even when a cell is hovered.
  if (!FindMark(&TableCell::hover, &m_hoverMark) || out == nullptr) return 0;
  *out = m_hoverMark;
  return 1;
}

// Selection is single: selecting a cell clears every other mark first.
void TableCore::SelectItem(int column, int row) {
  // Only -1, -1 clears the selection. Another place without a cell is ignored and keeps the
  // current one, and a cell already selected returns before Refresh, so no events fire.
  const bool clearing = column == -1 && row == -1;
  if (!clearing) {
    const TableCell* cell = CellAt(row, column);
    if (cell == nullptr || cell->selected != 0) return;
  }
  SetMark(&TableCell::selected, &m_selectedMark, row, column);
  Refresh();
}

int TableCore::WholeRowWidth() {
  // With the clip flag set, content 800 wide in a view of 500 gives 500; without it, 800.
  return m_nFullRowClip != 0 ? std::min(ContentWidth(), ControlWidth()) : ContentWidth();
}

void TableCore::SetFullRowClip(int flag) {
  if (m_bWholeRowSelected == 0) return;
  m_nFullRowClip = flag;
  if (m_pSelectBackground != nullptr) m_pSelectBackground->SetSize(WholeRowWidth(), m_nRowHeight);
}

void TableCore::ShowSelection() {
  IImageElement* background = m_pSelectBackground;
  if (background == nullptr) return;
  const TableCellPair selected = GetSelectedItem();
  if (selected.first < 0) {
    background->SetVisible(0);
    InvalidateElement(background);
    return;
  }
  background->SetVisible(1);
  const RECT cell = GetItemRect(selected.second, selected.first);
  // A whole-row mark starts at the content's left edge, which lies at -30 in the view when the
  // horizontal offset is 30.
  const int left = m_bWholeRowSelected != 0 ? -m_nScrollX : static_cast<int>(cell.left);
  const int width = m_bWholeRowSelected != 0 ? WholeRowWidth() : static_cast<int>(cell.right - cell.left);
  background->SetSize(width, cell.bottom - cell.top);
  // The stored place has to equal the one passed to MoveElement, because later scrolling shifts
  // the background from it.
  m_selectAt = POINT{left, cell.top};
  MoveElement(background, left, cell.top, 1, 1);
}

void TableCore::ClearHover() {
  SetMark(&TableCell::hover, &m_hoverMark, -1, -1);
  if (m_pHoverBackground == nullptr) return;
  m_pHoverBackground->SetVisible(0);
  InvalidateElement(m_pHoverBackground);
}

void TableCore::SetHoverItem(int column, int row, BOOL on) {
  TableCell* cell = CellAt(row, column);
  // A cell already in the wanted state returns here, so repeated mouse moves over it fire no
  // further event. Switching off a cell that is not the hover cell leaves the real one alone.
  if (cell == nullptr || cell->hover == (on != 0 ? 1 : 0)) return;
  // Takes the mark and background off the previous cell; for a call with on at 0 this is the whole
  // job.
  ClearHover();
  if (on == 0) return;
  SetMark(&TableCell::hover, &m_hoverMark, row, column);
  if (IImageElement* background = m_pHoverBackground) {
    const RECT rect = GetItemRect(row, column);
    const int left = m_bWholeRowSelected != 0 ? -m_nScrollX : static_cast<int>(rect.left);
    const int width = m_bWholeRowSelected != 0 ? ContentWidth() : static_cast<int>(rect.right - rect.left);
    background->SetSize(width, rect.bottom - rect.top);
    background->SetVisible(1);
    m_hoverAt = POINT{left, rect.top};
    MoveElement(background, left, rect.top, 1, 1);
    InvalidateElement(background);
  }
  // Fired last, when the mark and the background already show the new cell to a handler that asks
  // for it.
  if (!FireValuePairEvent(*this, kEventKeyTableItemHover, kHandlerTableItemHover, kTableEventKeyRow, row,
                          kTableEventKeyColumn, column))
    return;
}

// ---------------------------------------------------------------------------------------
// Hit testing
// ---------------------------------------------------------------------------------------

TableCellPair TableCore::HitTest(POINT point) {
  RECT client{};
  ControlCoreBase::GetClientRect(&client);
  // The height is tested before the division below. Points outside the client area give no row and
  // no column.
  if (plat::PtInRect(&client, point) == 0 || m_nRowHeight < 1) return {-1, -1};
  // For y = 15 at offset 30 with rows 20 high, 45 / 20 gives row 2.
  const long long index = (static_cast<long long>(point.y) + m_nScrollY) / m_nRowHeight;
  if (index >= RowCount()) return {-1, -1};
  const int row = static_cast<int>(index);
  // In content coordinates, summed in 64 bits: many wide columns pass the int range together.
  const long long x = static_cast<long long>(point.x) + m_nScrollX;
  long long right = 0;
  // Finds the first column whose right edge lies beyond x: with widths 50 and 70, a point at 40
  // and offset 20 give x = 60, which is not below 50 but is below 120, so column 1. A pixel on a
  // right edge belongs to the next column, and a column of width 0 is not hit.
  for (int column = 0; column < ColumnCount(); ++column) {
    right += m_columns[static_cast<std::size_t>(column)].width;
    if (x < right) return {column, row};
  }
  // Right of the last column the row is still reported, so callers must check the column or look
  // the cell up.
  return {-1, row};
}

TableCellPair TableCore::HitTestFrom(int fromControlId, int x, int y) {
  POINT point{x, y};
  // Without a node tree the point is taken as already being in the table's coordinates.
  if (NodeTree() != nullptr) NodeTree()->MapPoint(fromControlId, GetControlID(), &point);
  return HitTest(point);
}

}  // namespace Orvic
