// CTDialogCore: centring, the window states of a windowless dialog and moving by the caption.
#include <algorithm>

#include "controls/basic/dialog/CTDialogCore.h"
#include "framework/cores/ControlCoreKeys.h"
#include "orvic/IControlManager.h"
#include "orvic/ILayoutManagers.h"
#include "orvic/IPropertySet.h"
#include "orvic/IUILib.h"
#include "orvic/IUINodeTree.h"
#include "platform/User.h"
#include "runtime/memory/CPropertySet.h"

namespace Orvic {

namespace {

// The strip a minimised dialog shrinks to is this wide.
constexpr int kMinimizedWidth = 150;
// The band at the top of the caption in which a double click does nothing (it belongs to the
// size box).
constexpr int kSizeBoxBand = 10;
// The system command that moves a window by its caption.
constexpr WPARAM kDragMoveCommand = 0xF012;

}  // namespace

// The rectangle in the parent's coordinates, the same form ApplyRect takes, so callers can shift
// or resize what they get and hand it straight back. Form 1 of GetRect, used elsewhere, is the
// screen form; the two must not be mixed.
RECT CTDialogCore::CurrentRect() {
  RECT rect{};
  GetRect(&rect, 0);
  return rect;
}

// Sets the rectangle through the owner and reads it back. The result is 1 only when the stored
// rectangle equals the requested one on all four sides, so a request that was adjusted on the way
// gives 0 although the dialog may have moved. Without an owner nothing happens and the result is
// 0.
int CTDialogCore::ApplyRect(const RECT& rect) {
  if (Owner() == nullptr) return 0;
  Owner()->SetRect(&rect);
  const RECT stored = CurrentRect();
  return stored.left == rect.left && stored.top == rect.top && stored.right == rect.right &&
                 stored.bottom == rect.bottom
             ? 1
             : 0;
}

// The size a maximised dialog fills: the parent control's or, for a dialog without a parent, the
// host window's client area. With neither the size is 0 by 0.
SIZE CTDialogCore::ParentSize() {
  if (IControl* parent = GetParent(); parent != nullptr) {
    RECT rect{};
    parent->GetRect(&rect, 0);
    return SIZE{rect.right - rect.left, rect.bottom - rect.top};
  }
  HWND host = ControlManager() != nullptr ? ControlManager()->GetHostWindow() : nullptr;
  RECT client{};
  if (host != nullptr) plat::GetClientRect(host, &client);
  return SIZE{client.right - client.left, client.bottom - client.top};
}

// The position the dispatcher recorded with the last mouse message: while the mouse is
// captured or confined it is the one the dialog's moves are measured by.
POINT CTDialogCore::CursorPos() {
  POINT point{};
  if (UILib() != nullptr) UILib()->GetCursorScreenPos(&point);
  return point;
}

// ---------------------------------------------------------------------------------------
// Creation and centring
// ---------------------------------------------------------------------------------------

void CTDialogCore::OnCreateMessage() {
  if (m_nInitPosition == kDialogInitCenter)
    MoveToCenter();
  else if (m_nInitPosition == kDialogInitFullScreen)
    static_cast<IDialog*>(Owner())->Maximize();
  else if (m_nInitPosition == kDialogInitReserve)
    LoadSavedPosition();
  // The zones are built from the current size, so they come after the initial placement.
  ComputeZones();
  m_bWindowed = ControlManager() != nullptr && ControlManager()->GetControlWindow(GetControlID()) != nullptr ? 1 : 0;
  m_normalRect = CurrentRect();
  // Anchors given to the dialog's custom id before it existed place it now.
  int customId = 0;
  int anchorCount = 0;
  // Null goes in for the anchor list because only the count matters here: anchors are applied when
  // at least one was recorded under the custom id.
  if (ControlManager() != nullptr && AnchorLayout() != nullptr &&
      ControlManager()->GetCustomID(GetControlID(), &customId) != 0 &&
      AnchorLayout()->GetAnchors(customId, nullptr, &anchorCount) != 0 && anchorCount > 0)
    AnchorLayout()->ApplyControlAnchors(GetControlID());
  // Last, because the offset from the followed control must be measured where the initial position
  // and the anchors finally put the dialog. It does nothing when no control is followed.
  TakeFollowOffset();
}

// Centres the dialog in a reference area. A dialog with its own window uses its owner's client
// area, or the work area when the owner is missing or minimised; a windowless one uses the host
// window, or the root of the node tree when that window is missing or minimised. Returns
// ApplyRect's result, 0 also without a control id.
int CTDialogCore::MoveToCenter() {
  if (GetControlID() == 0) return 0;
  RECT reference{};
  HWND window = OwnWindow();
  if (window != nullptr) {
    IControl* parent = GetParent();
    HWND owner = parent != nullptr ? parent->GetHostWindow() : nullptr;
    if (owner == nullptr || plat::IsIconic(owner) != 0) {
      plat::SystemParametersInfoW(plat::SPI_GETWORKAREA, 0, &reference, 0);
      m_trace.Trace(L"CTDialogCore::MoveToCenter GetWorkArea=(%d,%d,%d,%d)", static_cast<int>(reference.left),
                    static_cast<int>(reference.top), static_cast<int>(reference.right),
                    static_cast<int>(reference.bottom));
    } else {
      plat::GetClientRect(owner, &reference);
    }
  } else {
    HWND host = ControlManager() != nullptr ? ControlManager()->GetHostWindow() : nullptr;
    if (host != nullptr && plat::IsIconic(host) == 0) {
      plat::GetClientRect(host, &reference);
    } else if (IControl* parent = GetParent(); parent != nullptr) {
      // The node tree's root, moved to the origin.
      IControl* root = parent;
      while (root->GetParent() != nullptr) root = root->GetParent();
      RECT rootRect{};
      root->GetRect(&rootRect, 0);
      reference = RECT{0, 0, rootRect.right - rootRect.left, rootRect.bottom - rootRect.top};
    }
  }
  const RECT rect = CurrentRect();
  const int width = rect.right - rect.left;
  const int height = rect.bottom - rect.top;
  // The reference's own origin is not added: a work area that starts right of 0 still
  // centres by its width alone.
  const int left = ((reference.right - reference.left) - width) / 2;
  // A 300 by 200 dialog in an 800 by 600 reference lands at (250, 200). One larger than the
  // reference gets a negative corner and sticks out equally on both sides.
  const int top = ((reference.bottom - reference.top) - height) / 2;
  return ApplyRect(RECT{left, top, left + width, top + height});
}

// ---------------------------------------------------------------------------------------
// Window states
// ---------------------------------------------------------------------------------------

int CTDialogCore::Maximize() {
  const int previous = m_nShowState;
  if (m_bWindowed == 0) {
    // Only a dialog in neither special state has a rectangle worth keeping. From the minimised
    // state the caption strip would be stored as the normal size, and from the maximised state the
    // full parent would.
    if (m_nShowState != kDialogStateMinimized && m_nShowState != kDialogStateMaximized) {
      m_normalRect = CurrentRect();
      m_restoreRect = m_normalRect;
    }
    const SIZE size = ParentSize();
    ApplyRect(RECT{0, 0, size.cx, size.cy});
    // The resize zones follow the new size; without this they would stay where the old edges were.
    ComputeZones();
    // MinimizeToPos switches the size box off, so a dialog maximised straight from the strip needs
    // it back, but only if it was configured with one.
    if (m_bSizeBoxConfigured != 0) m_bSizeBox = 1;
  }
  // Restore reads this to tell whether a minimised dialog goes back to maximised or to normal.
  m_nPrevShowState = previous;
  m_nShowState = kDialogStateMaximized;
  return previous;
}

// Minimises the dialog to a strip as high as its caption. Handlers of the event are asked first
// where the strip should go; with no answer the position stays (0, 0). Returns the state before
// the call.
int CTDialogCore::MinimizeToPos() {
  const int previous = m_nShowState;
  int x = 0;
  int y = 0;
  CPropertySetHolder set;
  if (set) {
    set->SetInt(Orvic::kSetKeyEventKey, static_cast<int>(kEventKeyDialogMinPos));
    const ScriptArg args[] = {ScriptArg::Obj(GetScriptObject()), ScriptArg::Int(GetControlID()), ScriptArg::OutInt(&x),
                              ScriptArg::OutInt(&y)};
    FireEvent(kEventKeyDialogMinPos, set.Get(), kHandlerDialogMinPos, L"oi>ii", args, std::size(args));
    // A handler that ended the page leaves nothing to place: the parent and the host window
    // are the next page's.
    if (Ended()) return previous;
    // A value left in the property set replaces the one a script handler wrote through its out
    // argument, and a negative one becomes 0.
    if (set->HasInt(kSetKeyDialogMinPosX) != 0) x = std::max(0, set->GetInt(kSetKeyDialogMinPosX, 0));
    if (set->HasInt(kSetKeyDialogMinPosY) != 0) y = std::max(0, set->GetInt(kSetKeyDialogMinPosY, 0));
  }
  if (m_bWindowed == 0) {
    // A second minimise must not store the strip as the place to go back to.
    if (m_nShowState != kDialogStateMinimized) m_restoreRect = CurrentRect();
    // The answer is taken as a screen position and converted to the parent's coordinates. With the
    // parent at (200, 100) on screen, an answer of (500, 400) becomes (300, 300).
    POINT point{x, y};
    if (IControl* parent = GetParent(); parent != nullptr) {
      RECT parentScreen{};
      parent->GetRect(&parentScreen, 1);
      point.x -= parentScreen.left;
      point.y -= parentScreen.top;
    } else if (HWND host = ControlManager() != nullptr ? ControlManager()->GetHostWindow() : nullptr; host != nullptr) {
      plat::ScreenToClient(host, &point);
    }
    // The conversion can go below zero: the default (0, 0) under a parent at (200, 100) gives
    // (-200, -100), which is pulled back to the parent's corner.
    point.x = std::max<LONG>(point.x, 0);
    point.y = std::max<LONG>(point.y, 0);
    ApplyRect(RECT{point.x, point.y, point.x + kMinimizedWidth, point.y + m_nCaptionHeight});
    ComputeZones();
    // With the size box off, presses on the strip start no resize until Maximize or Restore turns
    // it on again.
    m_bSizeBox = 0;
  }
  m_nPrevShowState = previous;
  m_nShowState = kDialogStateMinimized;
  return previous;
}

// Goes back one step at a time. A dialog that was maximised and then minimised first returns to
// the full parent through m_restoreRect, and the next call brings back m_normalRect. A dialog with
// its own window only has its state recorded here.
void CTDialogCore::Restore() {
  if (m_bWindowed != 0) {
    m_nShowState = kDialogStateRestored;
    return;
  }
  if (m_nShowState == kDialogStateMinimized) {
    ApplyRect(m_restoreRect);
    // A dialog minimised from the normal state stays recorded as minimised otherwise; it is
    // back to its normal rectangle, so it is restored.
    m_nShowState = m_nPrevShowState == kDialogStateMaximized ? kDialogStateMaximized : kDialogStateRestored;
  } else if (m_nShowState == kDialogStateMaximized) {
    ApplyRect(m_normalRect);
    m_nShowState = kDialogStateRestored;
  }
  if (m_bSizeBoxConfigured != 0) m_bSizeBox = 1;
  // Must follow ApplyRect, as the zones are computed from the rectangle just restored.
  ComputeZones();
}

// ---------------------------------------------------------------------------------------
// Moving
// ---------------------------------------------------------------------------------------

BOOL CTDialogCore::InMoveArea(POINT point) {
  // The point is in the dialog's own coordinates, so only the width of the rectangle is used.
  // PtInRect leaves out the right and bottom edges: with a size box, a width of 300 and a caption
  // of 30, the caption covers x 1 to 298 and y 1 to 29.
  const RECT rect = CurrentRect();
  const int width = rect.right - rect.left;
  const RECT caption = m_bSizeBox != 0 ? RECT{1, 1, width - 1, m_nCaptionHeight} : RECT{0, 0, width, m_nCaptionHeight};
  return plat::PtInRect(&caption, point) != 0 || InExtraDragRect(point) ? TRUE : FALSE;
}

bool CTDialogCore::InExtraDragRect(POINT point) const {
  return std::any_of(m_extraDragRects.begin(), m_extraDragRects.end(),
                     [&](const RECT& extra) { return plat::PtInRect(&extra, point) != 0; });
}

void CTDialogCore::OnLeftButtonDown(POINT point) {
  if (GetNoFocusWhenLBD() == 0) {
    Owner()->SetFocus();
    Owner()->BringToTop();
  }
  // A windowless dialog needs the capture to keep getting mouse moves once the cursor leaves its
  // rectangle.
  if (m_bWindowed == 0) Owner()->SetCapture();
  BeginResize(point);
  if (m_nShowState == kDialogStateMaximized || InMoveArea(point) == 0) return;
  if (HWND window = OwnWindow(); window != nullptr) {
    // A dialog with its own window leaves the drag to the system. The command is posted, not sent,
    // so this handler returns before the system's move loop starts.
    plat::PostMessageW(window, plat::WM_SYSCOMMAND, kDragMoveCommand, 0);
    return;
  }
  m_bMoving = 1;
  ConfineCursor(point);
  // Taken from the same source OnMouseMove reads, so the first step measures only the movement
  // since the press.
  m_dragPoint = CursorPos();
}

void CTDialogCore::OnMouseMove() {
  if (m_bMoving == 0) {
    ResizeStep();
    return;
  }
  const POINT cursor = CursorPos();
  const int dx = cursor.x - m_dragPoint.x;
  const int dy = cursor.y - m_dragPoint.y;
  // Each step counts from the previous message: a cursor going from 100 to 110 to 115 moves the
  // dialog by 10 and then by 5.
  m_dragPoint = cursor;
  if (dx == 0 && dy == 0) return;
  RECT rect = CurrentRect();
  rect.left += dx;
  rect.right += dx;
  rect.top += dy;
  rect.bottom += dy;
  ApplyRect(rect);
}

// Both calls are needed after a resize too: EndResize only resets the zones, while the cursor clip
// and the capture BeginResize took are given back by StopMoving.
void CTDialogCore::OnLeftButtonUp() {
  EndResize();
  StopMoving();
}

void CTDialogCore::StopMoving() {
  m_bMoving = 0;
  // The clip applies to the whole system, so it is lifted only when this dialog set it.
  if (m_bCursorConfined != 0) {
    plat::ClipCursor(nullptr);
    m_bCursorConfined = 0;
  }
  if (HasCapture() != 0 && Owner() != nullptr) Owner()->ReleaseCapture();
}

void CTDialogCore::OnDoubleClick(POINT point) {
  if (m_bSizeBox == 0) return;
  // With a caption height of 30 the double click works for y from 11 to 29, over the full width.
  if (point.y >= m_nCaptionHeight || point.y <= kSizeBoxBand) return;
  auto* dialog = static_cast<IDialog*>(Owner());
  if (m_nShowState == kDialogStateMaximized || m_nShowState == kDialogStateMinimized)
    dialog->Restore();
  else
    dialog->Maximize();
}

// Limits the cursor to the parent control's screen rectangle or, without a parent, to the host
// window's client area. With neither, the cursor stays free and m_bCursorConfined is left alone.
void CTDialogCore::ConfineCursor(POINT point) {
  RECT area{};
  if (IControl* parent = GetParent(); parent != nullptr) {
    parent->GetRect(&area, 1);
  } else {
    HWND host = GetHostWindow();
    if (host == nullptr) return;
    plat::GetClientRect(host, &area);
    POINT origin{0, 0};
    plat::ClientToScreen(host, &origin);
    area = RECT{origin.x, origin.y, origin.x + area.right, origin.y + area.bottom};
  }
  // Here the dialog itself must stay inside, so the area shrinks by its size and shifts by the
  // grab point. In an area from 0 to 800 without margins, a 300 wide dialog grabbed at x 20 gets a
  // clip from 20 to 521: the cursor stops at 520, where the dialog spans 500 to 800.
  if (m_bDisableMoveOut != 0) {
    const RECT rect = CurrentRect();
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    RECT clip{};
    clip.left = area.left + m_moveMargins.left + point.x;
    clip.top = area.top + m_moveMargins.top + point.y;
    // The 1 added makes up for the exclusive right edge. A dialog larger than the area would turn
    // the clip inside out, so at least one pixel is kept.
    clip.right = std::max<LONG>(area.right - m_moveMargins.right - width + point.x + 1, clip.left + 1);
    clip.bottom = std::max<LONG>(area.bottom - m_moveMargins.bottom - height + point.y + 1, clip.top + 1);
    area = clip;
  }
  // The library's scale turns design pixels into screen pixels; the corner stays.
  if (UILib() != nullptr) {
    const float factor = UILib()->GetHeightRatio() * UILib()->GetScale();
    area.right = area.left + static_cast<LONG>(static_cast<float>(area.right - area.left) * factor);
    area.bottom = area.top + static_cast<LONG>(static_cast<float>(area.bottom - area.top) * factor);
  }
  plat::ClipCursor(&area);
  m_bCursorConfined = 1;
}

// ---------------------------------------------------------------------------------------
// Extra move areas
// ---------------------------------------------------------------------------------------

int CTDialogCore::AddExtraDragRect(int left, int top, int right, int bottom) {
  // Takes a rectangle in the dialog's own coordinates and cuts it to the current size: in a 300 by
  // 200 dialog, (250, -10, 400, 50) is stored as (250, 0, 300, 50). Returns 0 when nothing is
  // left. The cut is made once, so a dialog that grows later does not get the lost part back.
  const RECT rect = CurrentRect();
  const RECT clipped{std::max(left, 0), std::max(top, 0), std::min<LONG>(right, rect.right - rect.left),
                     std::min<LONG>(bottom, rect.bottom - rect.top)};
  if (clipped.left >= clipped.right || clipped.top >= clipped.bottom) return 0;
  m_extraDragRects.push_back(clipped);
  return 1;
}

void CTDialogCore::ClearExtraDragRects() { m_extraDragRects.clear(); }

}  // namespace Orvic
