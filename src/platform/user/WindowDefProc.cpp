// The default window procedure: what a window does with a message its own procedure passes on.
#include <algorithm>
#include <cwchar>

#include "platform/Kernel.h"
#include "platform/user/WindowBackend.h"
#include "platform/user/WindowInternal.h"

namespace plat::detail {
namespace {

// Answers the messages a window procedure leaves unhandled, often by sending the window a further
// message. A press on the caption or a border becomes WM_SYSCOMMAND, which becomes a move or size
// bracket, a ShowWindow call or WM_CLOSE, and a position change becomes WM_MOVE and WM_SIZE. These
// follow-ups go through the window's own procedure, so it can step in before they come back here.
// The dispatcher holds a WindowPtr throughout, so the record stays readable when a procedure
// destroys the window; `alive` tells whether to go on.
HCURSOR SizingCursor(LRESULT hit) {
  switch (hit) {
    case HTLEFT:
    case HTRIGHT: return LoadCursorW(nullptr, IDC_SIZEWE);
    case HTTOP:
    case HTBOTTOM: return LoadCursorW(nullptr, IDC_SIZENS);
    case HTTOPLEFT:
    case HTBOTTOMRIGHT: return LoadCursorW(nullptr, IDC_SIZENWSE);
    case HTTOPRIGHT:
    case HTBOTTOMLEFT: return LoadCursorW(nullptr, IDC_SIZENESW);
    default: return nullptr;
  }
}

LRESULT DefSetCursor(const WindowPtr& window, WPARAM wParam, LPARAM lParam) {
  // The hit code is signed: HTERROR (-2) arrives as 0xFFFE and would read as 65534 without the
  // 16-bit cast.
  const LRESULT hit = static_cast<std::int16_t>(LOWORD(static_cast<std::uintptr_t>(lParam)));
  // A parent gets the first word on its child's cursor, except on the child's sizing borders.
  const bool sizingBorder = hit >= HTLEFT && hit <= HTBOTTOMRIGHT;
  if (window->parent != nullptr && (window->style & WS_CHILD) != 0 && !sizingBorder) {
    // A parent that is itself a child asks its own parent first when it lands here, so the
    // outermost window decides first.
    if (SendMessageW(window->parent, WM_SETCURSOR, wParam, lParam) != 0) return TRUE;
    if (!window->alive) return FALSE;
  }
  // A parent asked about a child's area leaves the cursor to the child.
  if (reinterpret_cast<HWND>(wParam) != window->handle) return FALSE;
  if (hit == HTCLIENT) {
    // Without a class cursor the current one stays, and FALSE lets the asking child go on with its
    // own default.
    if (window->windowClass->cursor == nullptr) return FALSE;
    SetCursor(window->windowClass->cursor);
    return TRUE;
  }
  if (hit == HTERROR) return FALSE;
  HCURSOR cursor = SizingCursor(hit);
  // Codes without a sizing cursor, such as HTCAPTION, get the arrow.
  SetCursor(cursor != nullptr ? cursor : LoadCursorW(nullptr, IDC_ARROW));
  return TRUE;
}

LRESULT DefSysCommand(const WindowPtr& window, WPARAM wParam, LPARAM lParam) {
  const HWND hwnd = window->handle;
  // The low four bits carry the edge or hit code: 0xF002 (SC_SIZE with edge 2) masks to 0xF000,
  // SC_SIZE.
  switch (wParam & kSysCommandMask) {
    case SC_MOVE:
    case SC_SIZE:
      // The loop opens and closes at once; with a display its window manager moves the window
      // afterwards, and each move it makes comes back as a loop of its own.
      SendMessageW(hwnd, WM_ENTERSIZEMOVE, 0, 0);
      // The backend gets wParam unmasked, with the edge still in its low bits.
      if (window->alive) Backend().OnMoveSizeRequested(hwnd, wParam);
      if (window->alive) SendMessageW(hwnd, WM_EXITSIZEMOVE, 0, 0);
      return 0;
    case SC_MINIMIZE: ShowWindow(hwnd, SW_MINIMIZE); return 0;
    case SC_MAXIMIZE: ShowWindow(hwnd, SW_MAXIMIZE); return 0;
    case SC_RESTORE: ShowWindow(hwnd, SW_RESTORE); return 0;
    case SC_CLOSE: SendMessageW(hwnd, WM_CLOSE, 0, lParam); return 0;
    default: return 0;
  }
}

LRESULT DefNonClientPress(const WindowPtr& window, WPARAM hit, LPARAM lParam) {
  const auto code = static_cast<LRESULT>(hit);
  if (code == HTCAPTION) return SendMessageW(window->handle, WM_SYSCOMMAND, SC_MOVE | HTCAPTION, lParam);
  if (code >= HTLEFT && code <= HTBOTTOMRIGHT) {
    // Maps the consecutive hit codes to edges 1 to 8: HTLEFT (10) gives SC_SIZE + 1, HTBOTTOMRIGHT
    // (17) gives SC_SIZE + 8.
    return SendMessageW(window->handle, WM_SYSCOMMAND, SC_SIZE + static_cast<WPARAM>(code - HTLEFT + 1), lParam);
  }
  return 0;
}

LRESULT DefNonClientDoubleClick(const WindowPtr& window, WPARAM hit, LPARAM lParam) {
  if (static_cast<LRESULT>(hit) != HTCAPTION || (window->style & WS_MAXIMIZEBOX) == 0) return 0;
  const WPARAM command = (window->style & WS_MAXIMIZE) != 0 ? SC_RESTORE : SC_MAXIMIZE;
  return SendMessageW(window->handle, WM_SYSCOMMAND, command, lParam);
}

LRESULT DefPositionChanged(const WindowPtr& window, LPARAM lParam) {
  const auto* pos = reinterpret_cast<const WINDOWPOS*>(lParam);
  if (pos == nullptr) return 0;
  // Copied before anything is sent, so the sender's structure is not read again after a procedure
  // has run.
  const UINT flags = pos->flags;
  if ((flags & SWP_NOCLIENTMOVE) == 0) {
    SendMessageW(window->handle, WM_MOVE, 0, MAKELPARAM(window->rect.left, window->rect.top));
  }
  // A state change sends WM_SIZE even when the client size stayed the same.
  if (window->alive && ((flags & SWP_NOCLIENTSIZE) == 0 || (flags & SWP_STATECHANGED) != 0)) {
    WPARAM type = SIZE_RESTORED;
    if ((window->style & WS_MINIMIZE) != 0) type = SIZE_MINIMIZED;
    if ((window->style & WS_MAXIMIZE) != 0) type = SIZE_MAXIMIZED;
    // Taken after WM_MOVE, whose handler may have resized the window; it is empty while minimized.
    const RECT client = ClientRect(*window);
    SendMessageW(window->handle, WM_SIZE, type, MAKELPARAM(client.right, client.bottom));
  }
  return 0;
}

LRESULT DefGetText(const WindowRecord& window, WPARAM size, LPARAM lParam) {
  auto* out = reinterpret_cast<wchar_t*>(lParam);
  if (out == nullptr || size == 0) return 0;
  // `size` counts the terminator: with size 4, "Hello" yields "Hel" and the result 3. The zero
  // check above keeps size - 1 from wrapping.
  const std::size_t count = std::min(window.text.size(), static_cast<std::size_t>(size - 1));
  std::wmemcpy(out, window.text.data(), count);
  out[count] = L'\0';
  return static_cast<LRESULT>(count);
}

}  // namespace
}  // namespace plat::detail

namespace plat {

using namespace plat::detail;

LRESULT DefWindowProcW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  WindowPtr window = PeekWindowRecord(hwnd);
  if (!window) return 0;
  switch (msg) {
    case WM_NCCREATE: {
      const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
      // lpszName may hold a resource number instead of a pointer, which must not be read as text.
      if (create != nullptr && create->lpszName != nullptr && !IS_INTRESOURCE(create->lpszName)) {
        window->text = create->lpszName;
      }
      return TRUE;
    }
    case WM_NCHITTEST: {
      const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      // The point is in screen coordinates, while the shape test wants it relative to the window's
      // corner.
      const RECT frame = ScreenRect(*window);
      const bool inside = RectContains(frame, point) &&
                          WindowShapeContains(*window, POINT{point.x - frame.left, point.y - frame.top});
      // This default never reports a caption or border; a window that wants those codes answers
      // WM_NCHITTEST itself.
      return inside ? HTCLIENT : HTNOWHERE;
    }
    case WM_SETCURSOR: return DefSetCursor(window, wParam, lParam);
    case WM_MOUSEACTIVATE:
      // A child asks its parent first, so a parent can keep a press from activating.
      if (window->parent != nullptr && (window->style & WS_CHILD) != 0) {
        const LRESULT answer = SendMessageW(window->parent, msg, wParam, lParam);
        if (answer != 0) return answer;
      }
      return MA_ACTIVATE;
    case WM_NCACTIVATE: return TRUE;
    case WM_ACTIVATE:
      // An activated window takes the focus unless the focus is already inside it.
      if (LOWORD(wParam) != WA_INACTIVE && HIWORD(wParam) == 0) {
        const HWND focus = GetFocus();
        if (focus != hwnd && !IsDescendantOf(focus, hwnd)) SetFocus(hwnd);
      }
      return 0;
    // Only the record may be used after this, as the window is gone.
    case WM_CLOSE: DestroyWindow(hwnd); return 0;
    case WM_SYSCOMMAND: return DefSysCommand(window, wParam, lParam);
    case WM_NCLBUTTONDOWN: return DefNonClientPress(window, wParam, lParam);
    case WM_NCLBUTTONDBLCLK: return DefNonClientDoubleClick(window, wParam, lParam);
    case WM_WINDOWPOSCHANGED: return DefPositionChanged(window, lParam);
    case WM_PAINT: {
      PAINTSTRUCT ps;
      // Beginning the paint empties the update region and sends any pending erase. Without it
      // FindPaintMessage would keep producing WM_PAINT for this window.
      BeginPaint(hwnd, &ps);
      EndPaint(hwnd, &ps);
      return 0;
    }
    // Zero makes EraseNow mark the erase unanswered, which BeginPaint then reports in fErase.
    case WM_ERASEBKGND: return window->windowClass->background != nullptr ? 1 : 0;
    case WM_SETTEXT: {
      const auto* text = reinterpret_cast<const wchar_t*>(lParam);
      window->text = text != nullptr ? text : L"";
      Backend().OnWindowChanged(hwnd);
      return TRUE;
    }
    case WM_GETTEXT: return DefGetText(*window, wParam, lParam);
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(window->text.size());
    case WM_SETICON: {
      // Any value other than ICON_BIG selects the small icon. The replaced handle is returned, not
      // destroyed.
      HICON& slot = wParam == ICON_BIG ? window->iconBig : window->iconSmall;
      const HICON previous = slot;
      slot = reinterpret_cast<HICON>(lParam);
      return reinterpret_cast<LRESULT>(previous);
    }
    case WM_GETICON: return reinterpret_cast<LRESULT>(wParam == ICON_BIG ? window->iconBig : window->iconSmall);
    case WM_MOUSEWHEEL:
    case WM_MOUSEHWHEEL:
      // A child hands an unhandled wheel to its parent, so the nearest scrolling window gets it.
      if (window->parent != nullptr && (window->style & WS_CHILD) != 0) {
        // Each child that lands here passes the wheel one level up, until a top-level window
        // answers 0.
        return SendMessageW(window->parent, msg, wParam, lParam);
      }
      return 0;
    case WM_CANCELMODE:
      if (GetCapture() == hwnd) ReleaseCapture();
      return 0;
    case WM_SYSKEYDOWN:
      // Alt+F4 goes through WM_SYSCOMMAND and then WM_CLOSE, so the window can refuse at either
      // step.
      if (wParam == VK_F4 && (lParam & KF_ALTDOWN_BIT) != 0) SendMessageW(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
      return 0;
    default:
      return 0;
  }
}

}  // namespace plat
