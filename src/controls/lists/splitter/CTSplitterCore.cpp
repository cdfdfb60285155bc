/*
 * Moves a bar and one edge of a neighbouring control together while the left button is held. The
 * host is found by name after the layout is restored and then kept by id. Press, drag and release
 * work on stored rectangles: a press saves copies, a drag shifts the working ones by the cursor's
 * movement, and ApplyRects pushes them to both controls. RestoreLayout brings the saved copies
 * back. Without a host, drags and restores do nothing.
 */
#include "controls/lists/splitter/CTSplitterCore.h"

#include "framework/cores/ControlMessage.h"
#include "orvic/IControlManager.h"
#include "orvic/ICursorFactory.h"
#include "orvic/IPropertySet.h"
#include "orvic/IUILib.h"
#include "orvic/IVisualElement.h"
#include "platform/User.h"
#include "platform/WindowConstants.h"
#include "runtime/trace/SharedLog.h"

namespace Orvic {
namespace {

// A control without a parent gives 0, which lets FindHost compare parents by id alone.
int ParentIdOf(IControl* control) {
  IControl* parent = control->GetParent();
  return parent != nullptr ? parent->GetControlID() : 0;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// The host
// ---------------------------------------------------------------------------------------

IControl* CTSplitterCore::Host() {
  // Id 0 means no host. The lookup runs anew on each call, so callers must test the result rather
  // than rely on an earlier one.
  if (m_nHostId == 0 || ControlManager() == nullptr) return nullptr;
  return ControlManager()->GetControl(m_nHostId);
}

void CTSplitterCore::FindHost() {
  // Cleared first, so each early return below leaves the splitter without a host instead of with
  // the previous one.
  m_nHostId = 0;
  if (m_hostName[0] == L'\0') {
    LogToSharedLogger(kSplitterNoHostName, kSplitterLogLevel);
    return;
  }
  IControl* host = nullptr;
  if (ControlManager() != nullptr) {
    const int id = ControlManager()->FindControlByName(m_hostName, GetParentId());
    host = id != 0 ? ControlManager()->GetControl(id) : nullptr;
    // Only a sibling: the rectangles are kept in the parent's coordinates.
    if (host != nullptr && (host == Owner() || ParentIdOf(host) != GetParentId())) host = nullptr;
  }
  if (host == nullptr) {
    m_trace.Trace(kSplitterHostNotFound);
    return;
  }
  m_nHostId = host->GetControlID();
  host->GetRect(&m_hostRect, FALSE);
  // The saved copy starts equal to the current rectangle, so a RestoreLayout before the first
  // press has valid values to apply.
  m_savedHostRect = m_hostRect;
  // Properties arrive before the control exists, when it has no rectangle yet: the layout is
  // in place now, so the own rectangle is taken again.
  RecordOwnRect();
}

void CTSplitterCore::RecordOwnRect() {
  Owner()->GetRect(&m_ownRect, FALSE);
  m_savedOwnRect = m_ownRect;
  m_nOwnWidth = m_ownRect.right - m_ownRect.left;
  m_nOwnHeight = m_ownRect.bottom - m_ownRect.top;
}

void CTSplitterCore::RestoreLayout() {
  IControl* host = Host();
  if (host == nullptr) return;
  m_hostRect = m_savedHostRect;
  m_ownRect = m_savedOwnRect;
  ApplyRects();
}

void CTSplitterCore::ApplyRects() {
  IControl* host = Host();
  if (host == nullptr) return;
  // Both rectangles are copied before the first SetRect, so a change to the members during that
  // call cannot alter what the bar receives.
  const RECT hostRect = m_hostRect;
  const RECT ownRect = m_ownRect;
  host->SetRect(&hostRect);
  Owner()->SetRect(&ownRect);
  Owner()->Invalidate(0);
}

// ---------------------------------------------------------------------------------------
// Properties, drawing and release
// ---------------------------------------------------------------------------------------

void CTSplitterCore::SetProperty(IPropertySet* set) {
  StandardControlCore::SetProperty(set);
  if (set == nullptr) return;
  // A name that does not fit is not read: the previous one stays.
  if (set->HasString(kPropHostName) != 0 && set->GetStringLength(kPropHostName) < kSplitterHostNameSize)
    set->GetString(kPropHostName, m_hostName, kSplitterHostNameSize, 0);
  if (set->HasInt(kPropSplitterIsHorizon) != 0) m_bHorizon = set->GetInt(kPropSplitterIsHorizon, 0) != 0 ? 1 : 0;
  if (set->HasInt(kPropSplitterLowerRange) != 0) m_nLower = set->GetInt(kPropSplitterLowerRange, 0);
  if (set->HasInt(kPropSplitterUpperRange) != 0) m_nUpper = set->GetInt(kPropSplitterUpperRange, 0);
  // Before creation the id is 0 and the name is only stored; the restore hook does the lookup
  // later. On a live control a new name takes effect at once.
  if (GetControlID() != 0) FindHost();
  // Needed even after FindHost, which returns before recording the own rectangle when it finds no
  // host.
  RecordOwnRect();
}

void CTSplitterCore::Draw(Orvic::IPellCanvas* target, int x, int y) {
  if (target == nullptr) return;
  if (IVisualElement* background = GetBackground()) background->DrawDirty(target, x, y);
}

void CTSplitterCore::Uninit() {
  // The hook's callback captures this object, so it is removed before the teardown.
  m_restoreBinder.Remove();
  TControlImpl::Uninit();
}

// ---------------------------------------------------------------------------------------
// Messages
// ---------------------------------------------------------------------------------------

BOOL CTSplitterCore::HandleMessage(const Orvic::ControlMessage& message) {
  switch (message.message) {
    case plat::WM_CREATE:
      // The host may be created after the splitter, so the lookup waits for the end of the
      // restore.
      m_restoreBinder.Register(UILib());
      return 0;
    case plat::WM_SETCURSOR:
      // A horizontal bar travels up and down, hence the vertical cursor. The 1 returned below
      // reports the message as handled.
      if (ICursorFactory* factory = GetCursorFactory())
        factory->SetStandardCursor(m_bHorizon != 0 ? kCursorVertical : kCursorHorizon);
      return 1;
    case plat::WM_LBUTTONDOWN:
      OnPress();
      return 0;
    case plat::WM_MOUSEMOVE:
      // Only the left button, with no other button or modifier held.
      if (message.wParam == plat::MK_LBUTTON) OnDrag();
      return 0;
    case plat::WM_LBUTTONUP:
      OnRelease();
      return 0;
    default:
      return 0;
  }
}

void CTSplitterCore::OnPress() {
  if (Host() != nullptr) {
    POINT cursor{};
    if (UILib() != nullptr && UILib()->GetCursorScreenPos(&cursor) != 0) {
      m_nLastX = cursor.x;
      m_nLastY = cursor.y;
    }
    // RestoreLayout goes back to these copies, so it undoes the last drag only.
    m_savedHostRect = m_hostRect;
    m_savedOwnRect = m_ownRect;
  }
  // Taken even without a host, to pair with the unconditional ReleaseCapture in OnRelease.
  Owner()->SetCapture();
}

POINT CTSplitterCore::ToParent(POINT screen) {
  IControl* parent = GetParent();
  if (parent == nullptr) {
    HWND window = ControlManager() != nullptr ? ControlManager()->GetControlWindow(GetControlID()) : nullptr;
    if (window != nullptr) plat::ScreenToClient(window, &screen);
    return screen;
  }
  RECT parentRect{};
  parent->GetRect(&parentRect, TRUE);
  return POINT{screen.x - parentRect.left, screen.y - parentRect.top};
}

// Moves by the difference from the last cursor point, while the range is tested against the cursor
// in the parent's coordinates, not against the bar's edge. For a vertical bar 4 wide at left 200,
// a cursor going from 300 to 310 gives delta 10: the bar becomes 210 to 214 and the host's right
// edge moves 10 as well.
void CTSplitterCore::OnDrag() {
  if (Host() == nullptr) return;
  POINT cursor{};
  if (UILib() == nullptr || UILib()->GetCursorScreenPos(&cursor) == 0) return;
  const POINT inParent = ToParent(cursor);
  if (m_bHorizon != 0) {
    const int delta = cursor.y - m_nLastY;
    if (m_nLower <= inParent.y && inParent.y <= m_nUpper) {
      m_ownRect.bottom += delta;
      // The opposite edge is derived from the kept height, so the bar's thickness cannot drift
      // over many small moves.
      m_ownRect.top = m_ownRect.bottom - m_nOwnHeight;
      m_hostRect.top += delta;
    }
  } else {
    const int delta = cursor.x - m_nLastX;
    if (m_nLower <= inParent.x && inParent.x <= m_nUpper) {
      m_ownRect.left += delta;
      m_ownRect.right = m_ownRect.left + m_nOwnWidth;
      m_hostRect.right += delta;
    }
  }
  // Movement outside the range is dropped, not saved up for later.
  m_nLastX = cursor.x;
  m_nLastY = cursor.y;
  ApplyRects();
}

void CTSplitterCore::OnRelease() {
  ApplyRects();
  Owner()->ReleaseCapture();
}

}  // namespace Orvic
