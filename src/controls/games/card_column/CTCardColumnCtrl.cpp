/*
 * Passes card operations to a single layer and translates between control and layer coordinates.
 * Draw adds m_nLayerX and m_nLayerY, while ToLayer subtracts them from mouse points, so an
 * operation that can resize the layer has to run UpdateLayerPosition or drawing and hit tests use
 * a stale offset. Most setters go through Refresh, which redraws around the change. Mouse messages
 * enter at HandleMessage, and the two append calls replay a mouse move so the hover fits the new
 * cards. m_bDragging links the right-button handlers, the mouse move and the appends.
 */
#include "controls/games/card_column/CTCardColumnCtrl.h"

#include "controls/basic/CoreElementLookup.h"
#include "controls/games/LayerSetup.h"
#include "framework/cores/ControlCoreKeys.h"
#include "orvic/IControlManager.h"
#include "orvic/ICursorFactory.h"
#include "orvic/IPropertySet.h"
#include "platform/User.h"
#include "platform/WindowConstants.h"
#include "runtime/memory/CPropertySet.h"

namespace Orvic {

// ---------------------------------------------------------------------------------------
// Placement
// ---------------------------------------------------------------------------------------

void CTCardColumnCtrl::RedrawLayer() {
  if (m_layer) InvalidateElement(m_layer.Get());
}

// Needs the layer's current size, so it runs after a change to the layer, not before it.
void CTCardColumnCtrl::UpdateLayerPosition() {
  if (!m_layer) return;
  const int w = m_layer->GetWidth();
  const int h = m_layer->GetHeight();
  RECT client{};
  GetClientRect(&client);
  const int width = client.right - client.left;
  const int height = client.bottom - client.top;
  // LoadProperties stores the alignment unchecked, so the range is tested here.
  if (m_nAlign >= 0 && m_nAlign < kCardAlignCount) {
    // Left, middle, right by the third; top, middle, bottom within it. Halves round toward 0.
    const int across = m_nAlign / 3;
    // Alignment 5 gives across 1 and down 2, the middle third at the bottom. In a 400 by 300
    // control, a 101 by 120 layer lands at x = 299 / 2 = 149 and y = 180. A layer larger than the
    // control gets a negative offset when centred or aligned right or bottom.
    const int down = m_nAlign % 3;
    m_nLayerX = across == 0 ? 0 : across == 1 ? (width - w) / 2 : width - w;
    m_nLayerY = down == 0 ? 0 : down == 1 ? (height - h) / 2 : height - h;
  }
  MoveElement(m_layer.Get(), m_nLayerX, m_nLayerY, 1, 1);
}

void CTCardColumnCtrl::SetBackgroundRect(const RECT* rect) {
  if (rect == nullptr || Scene() == nullptr || !m_layer) return;
  // A later call with the layer already in the core must not insert it a second time.
  if (CoreHoldsElement(this, m_layer.Get())) return;
  InsertElement(m_layer.Get(), rect, &ClipRect(), 0, 0, 0);
  // The properties may have come before the control had its rectangle: the layer is placed
  // again now that it is in the scene.
  UpdateLayerPosition();
}

void CTCardColumnCtrl::Draw(Orvic::IPellCanvas* target, int x, int y) {
  if (target == nullptr || !m_layer) return;
  m_layer->DrawDirty(target, x + m_nLayerX, y + m_nLayerY);
}

// ---------------------------------------------------------------------------------------
// Properties
// ---------------------------------------------------------------------------------------

void CTCardColumnCtrl::LoadProperties(IPropertySet* set) {
  if (set == nullptr || !m_layer) return;
  BeginUpdate();
  RedrawLayer();
  m_layer->LoadFromPropertySet(set);
  // These reads leave the entries in the set, and an absent entry keeps the field's present value,
  // so a partial set changes only what it names.
  ReadIntEntry(set, kPropColumnMode, &m_nMode);
  ReadIntEntry(set, kPropColumnAlign, &m_nAlign);
  ReadIntEntry(set, kPropColumnSelectMode, &m_nSelectMode);
  ReadIntEntry(set, kPropColumnDragCursorId, &m_nDragCursorId);
  UpdateLayerPosition();
  EndUpdate();
}

// ---------------------------------------------------------------------------------------
// ICardColumn
// ---------------------------------------------------------------------------------------

template <class TChange, class TThen>
int CTCardColumnCtrl::Refresh(TChange&& change, TThen&& then) {
  // The first redraw covers the area the layer had before the change, the second the area it has
  // after it. A change that answers 0 counts as refused: then is not run, and the caller gets the
  // 0.
  if (!m_layer) return 0;
  RedrawLayer();
  const int result = change();
  if (result != 0) {
    RedrawLayer();
    then();
  }
  return result;
}

template <class TAppend>
int CTCardColumnCtrl::AppendWithHover(TAppend&& append) {
  // The hover event may reach a hook that releases the control: it goes when this call returns.
  const ComponentCallGuard guard(this);
  if (!guard.Entered() || !m_layer) return 0;
  BeginUpdate();
  // The drag ends before the layer's cards change, while its state still belongs to the old cards.
  if (m_nMode == kCardColumnModeHand && m_bDragging != 0) AbortDrag();
  const int result = Refresh(append, [this] { UpdateLayerPosition(); });
  EndUpdate();
  // Comes after EndUpdate because it can fire the hover event and so run a hook; the guard above
  // keeps the members valid until the return.
  RefreshHover();
  return result;
}

int CTCardColumnCtrl::ApendData(const CardColumnRecord* cards, int count) {
  return AppendWithHover([&] { return m_layer->ApendData(cards, count); });
}

int CTCardColumnCtrl::AppendColumn(const CardColumnRecord* cards, int count) {
  return AppendWithHover([&] { return m_layer->AppendColumn(cards, count); });
}

int CTCardColumnCtrl::SetCardsCount(int count) {
  return Refresh([&] { return m_layer->SetCardsCount(count); }, [this] { UpdateLayerPosition(); });
}

void CTCardColumnCtrl::ClearData() {
  Refresh(
      [this] {
        // The layer's ClearData answers nothing, so the 1 tells Refresh that the change succeeded
        // and the second redraw is due.
        m_layer->ClearData();
        return 1;
      },
      [] {});
}

int CTCardColumnCtrl::SetMode(int mode) {
  return Refresh([&] { return m_layer->SetMode(mode); },
                 [&] {
                   // The control's copy changes only once the layer has accepted the mode, which
                   // keeps the two in step. SetSelMode and SetAlignMode do the same.
                   m_nMode = mode;
                   UpdateLayerPosition();
                 });
}

int CTCardColumnCtrl::SetFoldDir(int direction) {
  return Refresh([&] { return m_layer->SetFoldDir(direction); }, [] {});
}

int CTCardColumnCtrl::GetFoldDir() { return m_layer ? m_layer->GetFoldDir() : 0; }

// Unlike Refresh, this places the layer first and redraws it afterwards, and a refused value
// causes no redraw.
int CTCardColumnCtrl::SetFoldDelta(int pixels) {
  if (!m_layer) return 0;
  const int result = m_layer->SetFoldDelta(pixels);
  if (result != 0) {
    UpdateLayerPosition();
    RedrawLayer();
  }
  return result;
}

int CTCardColumnCtrl::GetFoldDelta() { return m_layer ? m_layer->GetFoldDelta() : 0; }

int CTCardColumnCtrl::SetSelMode(int mode) {
  return Refresh([&] { return m_layer->SetSelMode(mode); }, [&] { m_nSelectMode = mode; });
}

int CTCardColumnCtrl::SetAlignMode(int align) {
  // The cast turns a negative alignment into a large number: -1 reaches the layer as 4294967295.
  return Refresh([&] { return m_layer->SetAlignMode(static_cast<std::uint32_t>(align)); },
                 [&] {
                   m_nAlign = align;
                   UpdateLayerPosition();
                 });
}

int CTCardColumnCtrl::SetCardsImage(const wchar_t* path) {
  return Refresh([&] { return m_layer->SetCardsImage(path); }, [this] { UpdateLayerPosition(); });
}

// Without a layer the answer is (-1, -1). The control adds no layer offset to what the layer fills
// in.
POINT CTCardColumnCtrl::GetColumnPos(int column) {
  POINT point{-1, -1};
  if (m_layer) m_layer->GetColumnPos(column, &point);
  return point;
}

void CTCardColumnCtrl::Reserved3(int a) {
  if (m_layer) m_layer->Reserved3(a);
}

void CTCardColumnCtrl::Reserved4(int a) {
  if (m_layer) m_layer->Reserved4(a);
}

void CTCardColumnCtrl::SortColumns(int byRank) {
  Refresh(
      [&] {
        m_layer->SortColumns(byRank);
        return 1;
      },
      [] {});
}

int CTCardColumnCtrl::GetColumnCards(int column, CardColumnRecord* buffer) {
  return m_layer ? m_layer->GetColumnCards(column, buffer) : 0;
}

// ---------------------------------------------------------------------------------------
// Messages
// ---------------------------------------------------------------------------------------

BOOL CTCardColumnCtrl::HandleMessage(const Orvic::ControlMessage& message) {
  const ComponentCallGuard guard(this);
  // The mouse handlers below use m_layer and Owner() without testing them, so they depend on this
  // check.
  if (!guard.Entered() || ElementHost() == nullptr || ControlManager() == nullptr || !m_layer) return 0;
  switch (message.message) {
    case plat::WM_CREATE:
      UpdateLayerPosition();
      break;
    case plat::WM_MOUSEMOVE:
      OnMouseMove(message.point);
      break;
    case plat::WM_LBUTTONDOWN:
      OnLButtonDown(message.point);
      break;
    case plat::WM_LBUTTONUP:
      OnLButtonUp(message.point);
      break;
    case plat::WM_RBUTTONDOWN:
      OnRButtonDown(message.point);
      break;
    case plat::WM_RBUTTONUP:
      OnRButtonUp(message.point);
      break;
    case plat::WM_MOUSELEAVE:
      OnMouseLeave();
      break;
    default:
      break;
  }
  return 0;
}

void CTCardColumnCtrl::ApplyHandCursor(int column) {
  // A column out of range counts as locked.
  ApplyCursor(m_layer->IsColumnLocked(column) == 0 ? kCursorHand : kCursorNormal);
}

void CTCardColumnCtrl::ApplyDragCursor() {
  if (m_nDragCursorId > 0) {
    Owner()->SetCustomCursorID(m_nDragCursorId);
    return;
  }
  plat::SetCursor(plat::LoadCursorW(nullptr, plat::IDC_SIZEALL));
}

// Column, item and value start at -1 in the callers, so a hook can receive -1 for what the layer
// did not fill in.
void CTCardColumnCtrl::FireCardEvent(std::uint32_t eventKey, int column, int item, int value) {
  CPropertySetHolder set;
  if (!set) return;
  set->SetInt(kSetKeyEventKey, static_cast<int>(eventKey));
  set->SetInt(kEventKeyColumnIndex, column);
  set->SetInt(kEventKeyItemIndex, item);
  set->SetInt(kEventKeyCardValue, value);
  FireEventOI(eventKey, set.Get(), kHandlerNone);
}

void CTCardColumnCtrl::OnMouseMove(POINT point) {
  if (m_nMode != kCardColumnModeHand && m_nMode != kCardColumnModeGive) return;
  const POINT at = ToLayer(point);
  if (m_bDragging == 0) {
    int column = -1;
    int item = -1;
    int value = -1;
    m_layer->GetCardPosAndNum(at.x, at.y, &column, &item, &value);
    // In give mode the hover follows each move. In a hand it does so for single-card selection,
    // and for whole-column selection only until a click has picked a column.
    const bool follows = m_nMode == kCardColumnModeGive ||
                         (m_nMode == kCardColumnModeHand && m_nSelectMode == kCardSelectOneCard) ||
                         (m_nSelectMode == kCardSelectWholeColumn && m_bColumnPicked == 0);
    if (follows) m_layer->SetMouseHover(column, item);
    if (m_nMode == kCardColumnModeHand) {
      ApplyHandCursor(column);
      FireCardEvent(kEventCardColumnHover, column, item, value);
      m_trace.Trace(kCardColumnMoveFormat, column, item, value);
    }
  } else if (m_layer->DragMove(at.x, at.y) == 1) {
    ApplyDragCursor();
  }
  RedrawLayer();
}

void CTCardColumnCtrl::OnLButtonDown(POINT point) {
  if (m_nMode != kCardColumnModeHand) return;
  const POINT at = ToLayer(point);
  int column = -1;
  int item = -1;
  int value = -1;
  m_layer->GetCardPosAndNum(at.x, at.y, &column, &item, &value);
  if (m_nSelectMode == kCardSelectWholeColumn) {
    RedrawLayer();
    m_layer->SetMouseHover(column, item);
    RedrawLayer();
    // A click on a locked or out-of-range column clears the pick, so the hover follows the mouse
    // again.
    m_bColumnPicked = m_layer->IsColumnLocked(column) == 0 ? 1 : 0;
  }
  FireCardEvent(kEventCardColumnClick, column, item, value);
  ApplyHandCursor(column);
}

void CTCardColumnCtrl::OnLButtonUp(POINT point) {
  if (m_nMode != kCardColumnModeHand) return;
  const POINT at = ToLayer(point);
  int column = -1;
  m_layer->GetCardCol(at.x, at.y, &column);
  ApplyHandCursor(column);
}

void CTCardColumnCtrl::OnMouseLeave() {
  if (m_nMode == kCardColumnModeGive || (m_nMode == kCardColumnModeHand && m_nSelectMode == kCardSelectOneCard)) {
    // Whole-column selection in a hand is left out, so its highlighted column stays when the mouse
    // leaves.
    m_layer->SetMouseHover(-1, -1);
    RedrawLayer();
  }
}

void CTCardColumnCtrl::OnRButtonDown(POINT point) {
  // Captured in every mode, before the drag is tried, because OnRButtonUp releases the capture
  // whether or not a drag began.
  Owner()->SetCapture();
  RedrawLayer();
  if (m_nMode == kCardColumnModeHand) {
    const POINT at = ToLayer(point);
    m_bDragging = m_layer->BeginDrag(at.x, at.y) != 0 ? 1 : 0;
    if (m_bDragging != 0) ApplyDragCursor();
  }
  RedrawLayer();
}

void CTCardColumnCtrl::OnRButtonUp(POINT point) {
  RedrawLayer();
  if (m_nMode == kCardColumnModeHand && m_bDragging != 0) {
    const POINT at = ToLayer(point);
    // The drop point is in the layer's old coordinates, so EndDrag has to come before the layer is
    // placed again.
    m_layer->EndDrag(at.x, at.y);
    // If a centred layer shrinks from 200 to 180 in a 400 wide control, m_nLayerX goes from 100 to
    // 110, and control x 150 becomes layer x 40 instead of 50.
    UpdateLayerPosition();
    // The layer moved: the point is asked again where the layer is now.
    const POINT now = ToLayer(point);
    int column = -1;
    m_layer->GetCardCol(now.x, now.y, &column);
    ApplyHandCursor(column);
    m_bDragging = 0;
  }
  RedrawLayer();
  Owner()->ReleaseCapture();
}

// On failure out is left untouched.
bool CTCardColumnCtrl::CursorInControl(POINT* out) {
  if (ControlManager() == nullptr || GetControlID() == 0) return false;
  POINT cursor{};
  if (plat::GetCursorPos(&cursor) == 0) return false;
  ControlManager()->ScreenToControl(GetControlID(), &cursor);
  *out = cursor;
  return true;
}

void CTCardColumnCtrl::AbortDrag() {
  // Cleared first, so that the OnMouseMove below takes the hover path and not DragMove.
  m_bDragging = 0;
  POINT cursor{};
  const bool known = CursorInControl(&cursor);
  // With an unknown cursor this is the control's corner (0, 0) seen from the layer.
  const POINT at = ToLayer(cursor);
  m_layer->CancelDrag(at.x, at.y);
  UpdateLayerPosition();
  if (known) OnMouseMove(cursor);
  Owner()->ReleaseCapture();
}

// Cards can change under a mouse that stands still, so a move is replayed at its present position.
void CTCardColumnCtrl::RefreshHover() {
  POINT cursor{};
  if (CursorInControl(&cursor)) OnMouseMove(cursor);
}

}  // namespace Orvic
