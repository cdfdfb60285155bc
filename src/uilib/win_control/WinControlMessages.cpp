// The window's message switch and what the system's own moves, sizes and focus changes do to
// the node tree and the control core.
#include <algorithm>

#include "framework/cores/ControlCoreKeys.h"
#include "orvic/IControl.h"
#include "orvic/IControlCore.h"
#include "orvic/IControlManager.h"
#include "orvic/ILayoutManagers.h"
#include "orvic/IPropertySet.h"
#include "orvic/IUILib.h"
#include "orvic/IUINodeTree.h"
#include "platform/Gdi.h"
#include "platform/User.h"
#include "uilib/win_control/WinControl.h"
#include "uilib/win_control/WinControlKeys.h"

namespace Orvic {

namespace {

// Deeper than any real control tree; stops a corrupted child chain.
constexpr int kMaxLayoutDepth = 4096;

}  // namespace

BOOL WinControl::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  LRESULT ignored = 0;
  if (result == nullptr) result = &ignored;
  // The control this window served has ended (its window waits only for the message that ended
  // it): whatever still arrives is taken and goes nowhere, as the next page's controls may
  // already have the ids it would route by, and the window goes with this object.
  if (IsInitialised() == 0) return TRUE;
  if (message >= plat::WM_KEYDOWN && message <= plat::WM_CHAR && !m_keysEnabled) return TRUE;
  switch (message) {
    case plat::WM_SIZE:
      OnSize(wParam, lParam);
      return TRUE;
    case plat::WM_PAINT:
      OnPaint();
      return TRUE;
    case plat::WM_CLOSE: {
      LRESULT answer = 0;
      if (m_pManager != nullptr) m_pManager->DispatchControlMessage(plat::WM_CLOSE, wParam, lParam, &answer, m_controlId);
      *result = 0;
      return TRUE;
    }
    case plat::WM_ERASEBKGND:
      *result = 1;
      return TRUE;

    case plat::WM_ACTIVATEAPP:
      RaiseParentWindow();
      return FALSE;
    case plat::WM_GETMINMAXINFO:
      OnGetMinMaxInfo(lParam);
      return FALSE;
    case plat::WM_NCCALCSIZE:
      return FALSE;
    case plat::WM_NCHITTEST: {
      const LRESULT hit = SizeBoxHitTest(lParam);
      *result = hit == plat::HTCAPTION ? plat::HTCLIENT : hit;
      return TRUE;
    }
    case plat::WM_TIMER:
      OnTimer(wParam);
      return FALSE;
    case plat::WM_ENTERSIZEMOVE:
      m_inSizeMove = TRUE;
      return FALSE;
    case plat::WM_EXITSIZEMOVE:
      OnPosChanged();
      m_inSizeMove = FALSE;
      return FALSE;
    case plat::WM_SETFOCUS:
      // A window that is never activated (a drop-down, a menu, a tip) gives the keyboard focus
      // straight back, and with it the activation, to the window the user works in: keys reach
      // the library's focus control through that window's dispatch.
      if (m_noActive && m_hWnd != nullptr) {
        HWND back = reinterpret_cast<HWND>(wParam);
        if (back == nullptr || back == m_hWnd || !plat::IsWindow(back)) back = plat::GetWindow(m_hWnd, plat::GW_OWNER);
        if (back != nullptr) plat::SetFocus(back);
        *result = 0;
        return TRUE;
      }
      if (m_controlId == kRootControlId && m_hWnd != nullptr) {
        const HWND parent = plat::GetParent(m_hWnd);
        // An enabled parent is left where it is: only a parent that cannot take the
        // activation itself is brought up with its root window.
        if (parent != nullptr && !plat::IsWindowEnabled(parent)) RaiseParentWindow();
      }
      break;
    default:
      break;
  }
  return m_dispatcher.Dispatch(m_controlId, message, wParam, lParam, result);
}

void WinControl::RaiseParentWindow() {
  const HWND parent = m_hWnd != nullptr ? plat::GetParent(m_hWnd) : nullptr;
  if (parent != nullptr)
    plat::SetWindowPos(parent, plat::HWND_TOP, 0, 0, 0, 0, plat::SWP_NOSIZE | plat::SWP_NOMOVE | plat::SWP_NOACTIVATE);
}

void WinControl::OnSize(WPARAM type, LPARAM size) {
  if (m_hWnd == nullptr) return;
  CallPrevious(m_hWnd, plat::WM_SIZE, type, size);
  m_trace.Trace(L"WinControl Onsize ControlID=%d", m_controlId);
  if (m_pendingLayeredBitmap != nullptr && !plat::IsIconic(m_hWnd)) {
    const HBITMAP bitmap = m_pendingLayeredBitmap;
    m_pendingLayeredBitmap = nullptr;
    PresentLayered(bitmap);
  }
  if (type == plat::SIZE_MINIMIZED) return;
  if (type == plat::SIZE_MAXIMIZED) {
    m_maximized = TRUE;
    OnPosChanged();
  } else if (m_inSizeMove || m_maximized) {
    m_maximized = FALSE;
    OnPosChanged();
  }
  MarkRegionDirtyIfShaped();
  if (m_pManager != nullptr) {
    LRESULT answer = 0;
    m_pManager->DispatchControlMessage(plat::WM_SIZE, type, size, &answer, m_controlId);
  }
  FitCanvas();
}

void WinControl::OnPosChanged() {
  if (m_hWnd == nullptr || m_pTree == nullptr) return;
  RECT client{};
  plat::GetClientRect(m_hWnd, &client);
  POINT origin{0, 0};
  plat::ClientToScreen(m_hWnd, &origin);
  RECT screen{origin.x, origin.y, origin.x + client.right, origin.y + client.bottom};
  RECT old{};
  m_pTree->GetNodeRect(m_controlId, FALSE, &old);
  m_pTree->SetNodeRect(m_controlId, &screen, TRUE);
  m_trace.Trace(L"WinControl ID=%d, PosChanged not by IControl::Move()!", m_controlId);
  RECT now{};
  m_pTree->GetNodeRect(m_controlId, FALSE, &now);
  IControlCore* core = m_pManager != nullptr ? m_pManager->GetControlCore(m_controlId) : nullptr;
  if (now.right - now.left != old.right - old.left || now.bottom - now.top != old.bottom - old.top) {
    const RECT atOrigin{0, 0, now.right - now.left, now.bottom - now.top};
    if (core != nullptr) core->PlaceElements(&atOrigin);
    Relayout(m_controlId, 0);
  }
  if (core != nullptr) core->OnRectChanged(&old, &now);
}

void WinControl::Relayout(int id, int depth) {
  if (depth > kMaxLayoutDepth || m_pManager == nullptr) return;
  IControlCore* core = m_pManager->GetControlCore(id);
  if (core == nullptr) return;
  RECT before{};
  RECT after{};
  core->GetClipRect(&before);
  core->UpdateClipRect();
  core->GetClipRect(&after);
  if (depth == 0) {
    // The control whose window moved had its own clip brought up to date by its core's move
    // already: what it showed is what this window laid out last, and its children are laid
    // out whatever its clip did.
    before = m_laidOutClip;
    m_laidOutClip = after;
  }
  // What comes into view from behind its parent's edge was cut off when it was drawn.
  if (plat::EqualRect(&before, &after) == 0) RedrawShownPart(id, *core);
  if ((depth > 0 && plat::EqualRect(&before, &after)) || m_pTree == nullptr) return;
  for (int child = m_pTree->GetLastChildNode(id); child != -1; child = m_pTree->GetPrevSiblingNode(child))
    Relayout(child, depth + 1);
}

void WinControl::RedrawShownPart(int id, IControlCore& core) {
  IElementHost* host = core.GetElementHost();
  RECT shown{};
  core.GetClipRect(&shown);
  if (host == nullptr || m_pTree == nullptr || m_pManager == nullptr || plat::IsRectEmpty(&shown) != 0) return;
  RECT node{};
  m_pTree->GetNodeRect(id, FALSE, &node);
  RECT inWindow{};
  m_pManager->MapRectToWindow(&inWindow, id, &node);
  plat::OffsetRect(&shown, inWindow.left, inWindow.top);
  host->InvalidateRect(&shown);
}

LRESULT WinControl::SizeBoxHitTest(LPARAM screenPoint) {
  if (m_hWnd == nullptr) return plat::HTCLIENT;
  // Asked on every pointer message: a window without a size box answers before any region is made.
  if (!m_frame.sizeBox || m_maximized || plat::IsZoomed(m_hWnd)) return plat::HTCLIENT;
  RECT window{};
  plat::GetWindowRect(m_hWnd, &window);
  const int x = plat::GET_X_LPARAM(screenPoint) - window.left;
  const int y = plat::GET_Y_LPARAM(screenPoint) - window.top;
  RECT frame{0, 0, window.right - window.left, window.bottom - window.top};
  HRGN region = plat::CreateRectRgn(0, 0, 0, 0);
  if (region != nullptr) {
    RECT box{};
    if (plat::GetWindowRgn(m_hWnd, region) != plat::ERROR && plat::GetRgnBox(region, &box) > plat::NULLREGION)
      frame = box;
    plat::DeleteObject(region);
  }

  const int border = m_frame.borderWidth;
  const int caption = m_frame.captionHeight;
  const int fromLeft = x - frame.left;
  const int fromRight = frame.right - 1 - x;
  const int fromTop = y - frame.top;
  const int fromBottom = frame.bottom - 1 - y;
  if (fromRight < m_frame.gripSize && fromBottom < m_frame.gripSize) return plat::HTBOTTOMRIGHT;
  // Along each edge the first and last CaptionHeight pixels count as corners.
  auto along = [caption](int fromStart, int fromEnd, LRESULT first, LRESULT middle, LRESULT last) {
    if (fromStart < caption) return first;
    if (fromEnd < caption) return last;
    return middle;
  };
  if (fromLeft < border) return along(fromTop, fromBottom, plat::HTTOPLEFT, plat::HTLEFT, plat::HTBOTTOMLEFT);
  if (fromRight < border) return along(fromTop, fromBottom, plat::HTTOPRIGHT, plat::HTRIGHT, plat::HTBOTTOMRIGHT);
  if (fromTop < border) return along(fromLeft, fromRight, plat::HTTOPLEFT, plat::HTTOP, plat::HTTOPRIGHT);
  if (fromBottom < border) return along(fromLeft, fromRight, plat::HTBOTTOMLEFT, plat::HTBOTTOM, plat::HTBOTTOMRIGHT);
  return plat::HTCLIENT;
}

void WinControl::OnGetMinMaxInfo(LPARAM lParam) {
  auto* info = reinterpret_cast<plat::MINMAXINFO*>(lParam);
  RECT work{};
  if (info == nullptr || !plat::SystemParametersInfoW(plat::SPI_GETWORKAREA, 0, &work, 0)) return;
  const int workWidth = work.right - work.left;
  const int workHeight = work.bottom - work.top;
  info->ptMinTrackSize = POINT{m_frame.minWidth, std::min(m_frame.minHeight, workHeight)};
  const int extraHeight =
      plat::GetSystemMetrics(plat::SM_CYSCREEN) == workHeight ? kMaxTrackExtraHeightFullScreen : kMaxTrackExtraHeight;
  info->ptMaxTrackSize = POINT{workWidth + kMaxTrackExtraWidth, workHeight + extraHeight};
  if (m_frame.maxWidth > 0) info->ptMaxTrackSize = POINT{m_frame.maxWidth, m_frame.maxHeight};
  info->ptMaxPosition.x += work.left;
  info->ptMaxPosition.y += work.top;
}

void WinControl::AssociateIme(int controlId, IPropertySet* set) {
  if (controlId != kLibraryHookId || set == nullptr) return;
  const auto eventKey = static_cast<std::uint32_t>(set->GetInt(kSetKeyEventKey, 0));
  if (eventKey == kEventKeyRestoreEnd) {
    IControl* control = m_pManager != nullptr ? m_pManager->GetControl(m_controlId) : nullptr;
    if (control == nullptr || set->HasInt(kSetKeyRestoredRoot) == 0 ||
        set->GetInt(kSetKeyRestoredRoot, 0) != control->GetTopLevelId())
      return;
    if (m_regionDirty && !m_layered) {
      ResetRegion();
      m_regionDirty = TRUE;
    }
    if (m_noIME && !m_imeRequested && m_hWnd != nullptr) {
      const HIMC old = plat::ImmAssociateContext(m_hWnd, nullptr);
      if (old != nullptr) m_savedContext = old;
      m_trace.Trace(L"WinControl Associate No Ime");
    }
    return;
  }
  if (eventKey == kEventKeyEditAnnounced) {
    m_imeRequested = TRUE;
    if (m_savedContext != nullptr && m_hWnd != nullptr) {
      plat::ImmAssociateContext(m_hWnd, m_savedContext);
      m_trace.Trace(L"WinControl Associate old Ime");
      m_savedContext = nullptr;
    }
  }
}

// ---------------------------------------------------------------------------------------
// The dispatcher's owner: the library's scaling, cursor record, shortcuts and current layout
// ---------------------------------------------------------------------------------------

BOOL WinControl::GetAnchorRoot() { return m_pAnchor != nullptr ? m_pAnchor->GetAnchorRoot() : FALSE; }

float WinControl::GetPointScale() {
  return m_pLibrary != nullptr ? m_pLibrary->GetHeightRatio() * m_pLibrary->GetScale() : 1.0f;
}

void WinControl::SetCursorScreenPos(POINT screen) {
  if (m_pLibrary != nullptr) m_pLibrary->SetCursorScreenPos(static_cast<float>(screen.x), static_cast<float>(screen.y));
}

BOOL WinControl::ShortcutsEnabled() {
  IUIConfig* config = Config();
  return config != nullptr && config->GetShortcutDisabled() == 0 ? TRUE : FALSE;
}

int WinControl::GetCurrentLayout(POINT* offset) {
  int x = 0;
  int y = 0;
  if (m_pLibrary != nullptr) m_pLibrary->GetLayoutPos(&x, &y);
  if (offset != nullptr) *offset = POINT{x, y};
  return m_pLibrary != nullptr ? m_pLibrary->GetCurrentLayoutRoot() : 0;
}

}  // namespace Orvic
