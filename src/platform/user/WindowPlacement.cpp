// Moving, sizing, showing, minimizing, maximizing and restoring windows.
#include <algorithm>

#include "platform/Kernel.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/user/WindowBackend.h"
#include "platform/user/WindowInternal.h"

namespace plat::detail {
namespace {

// Where a minimized window is parked, and its size there.
constexpr int kMinimizedPosition = -32000;
constexpr int kMinimizedWidth = 160;
constexpr int kMinimizedHeight = 28;

// Used for each switch of state. SWP_FRAMECHANGED makes PositionWindow invalidate a visible window
// even when the new rectangle has the old size.
constexpr UINT kStateChangeFlags = SWP_SHOWWINDOW | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED | SWP_STATECHANGED;

int Width(const RECT& rect) { return RectWidth(rect); }
int Height(const RECT& rect) { return RectHeight(rect); }

// Focus held by the window or a descendant goes to the live parent, or to no window when there is
// none. Focus held elsewhere is left alone.
void MoveFocusOutOf(const WindowRecord& window) {
  const HWND focus = GetFocus();
  if (focus != window.handle && !IsDescendantOf(focus, window.handle)) return;
  SetFocus(PeekWindowRecord(window.parent) ? window.parent : nullptr);
}

// Shows a hidden window in its current state (normal, minimized or maximized).
void ShowAsIs(const WindowPtr& window, bool toTop) {
  if ((window->style & WS_VISIBLE) != 0) return;
  SendMessageW(window->handle, WM_SHOWWINDOW, TRUE, 0);
  // The WM_SHOWWINDOW handler may destroy the window. The WindowPtr keeps the record readable, and
  // `alive` tells whether there is still a window to show.
  if (!window->alive) return;
  PositionWindow(window, HWND_TOP, 0, 0, 0, 0,
                 SWP_SHOWWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | (toTop ? 0U : SWP_NOZORDER));
}

// Switches to minimized, maximized or normal and places the window at `target`.
void EnterState(const WindowPtr& window, DWORD stateBits, const RECT& target) {
  if ((window->style & WS_VISIBLE) == 0) {
    SendMessageW(window->handle, WM_SHOWWINDOW, TRUE, 0);
    if (!window->alive) return;
  }
  // The state bits must change before PositionWindow runs: it saves normalRect whenever neither
  // bit is set, so with the old order the parked or maximized rectangle would overwrite the place
  // to restore to.
  window->style = (window->style & ~(WS_MINIMIZE | WS_MAXIMIZE)) | stateBits;
  PositionWindow(window, nullptr, target.left, target.top, Width(target), Height(target), kStateChangeFlags);
}

void Minimize(const WindowPtr& window) {
  if ((window->style & WS_MINIMIZE) != 0) {
    ShowAsIs(window, false);
    return;
  }
  // Read before EnterState clears WS_MAXIMIZE; Restore uses it to choose between maximized and
  // normal.
  window->restoreToMaximized = (window->style & WS_MAXIMIZE) != 0;
  // Right and bottom are exclusive, so the parked rectangle runs from -32000 to -31840 across and
  // from -32000 to -31972 down.
  const RECT parked{kMinimizedPosition, kMinimizedPosition, kMinimizedPosition + kMinimizedWidth,
                    kMinimizedPosition + kMinimizedHeight};
  EnterState(window, WS_MINIMIZE, parked);
}

void Maximize(const WindowPtr& window) {
  if ((window->style & WS_MAXIMIZE) != 0) {
    ShowAsIs(window, false);
    return;
  }
  RECT area = Backend().GetWorkArea();
  if (window->parent != nullptr) {
    WindowPtr parent = PeekWindowRecord(window->parent);
    // A child is maximized within its parent's client area. That area is empty when the parent is
    // minimized or no longer live.
    area = parent ? ClientRect(*parent) : RECT{};
  }
  const SIZE screen = Backend().GetScreenSize();
  MINMAXINFO limits;
  limits.ptMaxSize = POINT{Width(area), Height(area)};
  limits.ptMaxPosition = POINT{area.left, area.top};
  limits.ptMaxTrackSize = POINT{screen.cx, screen.cy};
  // The window procedure may change the proposed values. The target is built from the position and
  // size it leaves behind.
  SendMessageW(window->handle, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
  if (!window->alive) return;
  window->restoreToMaximized = false;
  const RECT target{limits.ptMaxPosition.x, limits.ptMaxPosition.y,
                    SaturatedSum(limits.ptMaxPosition.x, limits.ptMaxSize.x),
                    SaturatedSum(limits.ptMaxPosition.y, limits.ptMaxSize.y)};
  EnterState(window, WS_MAXIMIZE, target);
}

void Restore(const WindowPtr& window) {
  if ((window->style & (WS_MINIMIZE | WS_MAXIMIZE)) == 0) {
    ShowAsIs(window, true);
    return;
  }
  if ((window->style & WS_MINIMIZE) != 0 && window->restoreToMaximized) {
    window->style &= ~WS_MINIMIZE;
    // Maximize works the target out again from the present work area or parent, so a change made
    // while the window was minimized is taken into account.
    Maximize(window);
    return;
  }
  // normalRect still holds the last rectangle of the normal state, since neither parking nor
  // maximizing writes to it.
  EnterState(window, 0, window->normalRect);
}

// Top-level windows report their normal position relative to the work area.
POINT WorkspaceOffset(const WindowRecord& window) {
  if (window.parent != nullptr || (window.exStyle & WS_EX_TOOLWINDOW) != 0) return POINT{};
  // With a work area starting at y = 40, a normal top of 100 is reported as 60, and
  // SetWindowPlacement adds the 40 back.
  const RECT area = Backend().GetWorkArea();
  return POINT{area.left, area.top};
}

}  // namespace

// Layered children are limited to the screen size just as top-level windows are.
bool HeldToTheScreen(const WindowRecord& window) {
  return window.parent == nullptr || (window.exStyle & WS_EX_LAYERED) != 0;
}

SIZE HeldWindowSize(int width, int height, bool held) {
  // A zero size stands for no upper limit. On a 1920x1080 screen a request of 3000 by -5 becomes
  // 1920 by 0 when held, and 3000 by 0 when not.
  const SIZE screen = held ? Backend().GetScreenSize() : SIZE{};
  auto hold = [](int side, LONG largest) {
    side = std::max(side, 0);
    return largest > 0 ? std::min<LONG>(side, largest) : side;
  };
  return SIZE{hold(width, screen.cx), hold(height, screen.cy)};
}

void HoldIfHeld(const WindowPtr& window) {
  const int width = RectWidth(window->rect);
  const int height = RectHeight(window->rect);
  const SIZE held = HeldWindowSize(width, height, HeldToTheScreen(*window));
  if (held.cx == width && held.cy == height) return;
  // The size is passed unclamped because PositionWindow applies the same limit itself.
  PositionWindow(window, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Commits each change of place, size, order or visibility in a fixed order: the window may edit
// the request, the record is updated, areas are invalidated, the backend is told, and
// WM_WINDOWPOSCHANGED goes out last. FALSE means the window was destroyed while handling
// WM_WINDOWPOSCHANGING; until then nothing in the record has been touched.
BOOL PositionWindow(const WindowPtr& window, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
  const HWND hwnd = window->handle;
  const RECT old = window->rect;
  WINDOWPOS pos{hwnd, insertAfter, x, y, cx, cy, flags};
  // The ignored arguments are replaced with current values, so the handler sees real numbers and
  // the code below needs no further test of these two flags.
  if ((flags & SWP_NOMOVE) != 0) {
    pos.x = old.left;
    pos.y = old.top;
  }
  if ((flags & SWP_NOSIZE) != 0) {
    pos.cx = Width(old);
    pos.cy = Height(old);
  }
  if ((flags & SWP_NOSENDCHANGING) == 0) {
    SendMessageW(hwnd, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pos));
    if (!window->alive) return FALSE;
    // The handler can write to the whole structure; the handle is put back so that the later
    // message names the right window.
    pos.hwnd = hwnd;
  }
  // The limit comes after the handler, so sizes the handler wrote are held too.
  const SIZE held = HeldWindowSize(pos.cx, pos.cy, HeldToTheScreen(*window));
  pos.cx = held.cx;
  pos.cy = held.cy;
  const bool wasVisible = IsVisibleChain(*window);
  // Summed wide: a window keeps the place and size it is given, cut where the int range ends.
  const RECT next{pos.x, pos.y, SaturatedSum(pos.x, pos.cx), SaturatedSum(pos.y, pos.cy)};
  // Compared after the cut: x = 2147483000 with a width of 1000 ends at 2147483647, which leaves a
  // width of 647.
  const bool moved = next.left != old.left || next.top != old.top;
  const bool sized = Width(next) != Width(old) || Height(next) != Height(old);
  window->rect = next;
  if ((window->style & (WS_MINIMIZE | WS_MAXIMIZE)) == 0) window->normalRect = next;
  // From here on pos.flags is used instead of the argument, so flags changed by the handler take
  // effect.
  if ((pos.flags & SWP_NOZORDER) == 0) PlaceInZOrder(*window, pos.hwndInsertAfter);
  if ((pos.flags & SWP_SHOWWINDOW) != 0) {
    window->style |= WS_VISIBLE;
  } else if ((pos.flags & SWP_HIDEWINDOW) != 0) {
    window->style &= ~WS_VISIBLE;
  }
  // Visibility counts the ancestors too: a child shown inside a hidden parent is still not visible
  // and is not invalidated.
  const bool nowVisible = IsVisibleChain(*window);
  if ((pos.flags & SWP_NOREDRAW) == 0) {
    if (nowVisible && (!wasVisible || sized || (pos.flags & SWP_FRAMECHANGED) != 0)) InvalidateWholeWindow(hwnd);
    // A visible child that moves, changes size or disappears uncovers part of its parent, so the
    // parent is redrawn at the old rectangle.
    if (window->parent != nullptr && wasVisible && (moved || sized || !nowVisible)) {
      InvalidateParentArea(window->parent, old);
    }
  }
  if (moved || sized) RepaintMovedImages(*window);
  Backend().OnWindowChanged(hwnd);
  pos.x = next.left;
  pos.y = next.top;
  // These flags report what really changed, whatever was asked for: a move to the present position
  // is marked SWP_NOCLIENTMOVE.
  pos.flags |= (moved ? 0U : SWP_NOCLIENTMOVE) | (sized ? 0U : SWP_NOCLIENTSIZE);
  SendMessageW(hwnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
  return TRUE;
}

}  // namespace plat::detail

namespace plat {

using namespace plat::detail;

BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
  WindowPtr window = FindWindowRecord(hwnd);
  if (!window) return FALSE;
  // The state-change flag is the system's own; a caller cannot claim it.
  return PositionWindow(window, insertAfter, x, y, cx, cy, flags & ~SWP_STATECHANGED);
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
  return SetWindowPos(hwnd, nullptr, x, y, width, height,
                      SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0U : SWP_NOREDRAW));
}

// The result tells whether the window's own WS_VISIBLE bit was set before the call, not whether
// the command worked. An unknown command also returns FALSE, but sets the last error.
BOOL ShowWindow(HWND hwnd, int command) {
  WindowPtr window = FindWindowRecord(hwnd);
  if (!window) return FALSE;
  const BOOL wasVisible = (window->style & WS_VISIBLE) != 0 ? TRUE : FALSE;
  switch (command) {
    case SW_HIDE:
      if (!wasVisible) return FALSE;
      SendMessageW(hwnd, WM_SHOWWINDOW, FALSE, 0);
      if (!window->alive) return TRUE;
      PositionWindow(window, nullptr, 0, 0, 0, 0,
                     SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
      // Focus leaves only after the window is hidden, and only if the handlers run by
      // PositionWindow did not destroy it.
      if (window->alive) MoveFocusOutOf(*window);
      break;
    case SW_SHOW:
      ShowAsIs(window, true);
      break;
    case SW_SHOWNA:
    case SW_SHOWNOACTIVATE:
      ShowAsIs(window, false);
      break;
    case SW_SHOWNORMAL:
    case SW_SHOWDEFAULT:
    case SW_RESTORE:
      Restore(window);
      break;
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED:
    case SW_SHOWMINNOACTIVE:
    case SW_FORCEMINIMIZE:
      Minimize(window);
      break;
    case SW_SHOWMAXIMIZED:
      Maximize(window);
      break;
    default:
      UserFail(ERROR_INVALID_PARAMETER);
      return FALSE;
  }
  return wasVisible;
}

BOOL GetWindowPlacement(HWND hwnd, WINDOWPLACEMENT* placement) {
  WindowPtr window = FindWindowRecord(hwnd);
  if (!window || placement == nullptr) return FALSE;
  placement->length = sizeof(WINDOWPLACEMENT);
  // The flag is reported only while the window is minimized, the one state in which Restore
  // consults it.
  placement->flags = window->restoreToMaximized && (window->style & WS_MINIMIZE) != 0 ? WPF_RESTORETOMAXIMIZED : 0;
  if ((window->style & WS_MINIMIZE) != 0) {
    placement->showCmd = SW_SHOWMINIMIZED;
  } else if ((window->style & WS_MAXIMIZE) != 0) {
    placement->showCmd = SW_SHOWMAXIMIZED;
  } else {
    placement->showCmd = SW_SHOWNORMAL;
  }
  placement->ptMinPosition = POINT{-1, -1};
  placement->ptMaxPosition = POINT{-1, -1};
  const POINT offset = WorkspaceOffset(*window);
  placement->rcNormalPosition = RectOffset(window->normalRect, -offset.x, -offset.y);
  return TRUE;
}

BOOL SetWindowPlacement(HWND hwnd, const WINDOWPLACEMENT* placement) {
  WindowPtr window = FindWindowRecord(hwnd);
  if (!window || placement == nullptr) return FALSE;
  const POINT offset = WorkspaceOffset(*window);
  const RECT normal = RectOffset(placement->rcNormalPosition, offset.x, offset.y);
  // Stored before any move, so a window that stays minimized or maximized now takes this rectangle
  // at its next return to normal.
  window->normalRect = normal;
  window->restoreToMaximized = (placement->flags & WPF_RESTORETOMAXIMIZED) != 0;
  if ((window->style & (WS_MINIMIZE | WS_MAXIMIZE)) == 0) {
    PositionWindow(window, nullptr, normal.left, normal.top, Width(normal), Height(normal), SWP_NOZORDER | SWP_NOACTIVATE);
  }
  if (window->alive) ShowWindow(hwnd, static_cast<int>(placement->showCmd));
  // ShowWindow's own result is the earlier visibility, so success is judged by whether the window
  // survived the handlers.
  return window->alive ? TRUE : FALSE;
}

}  // namespace plat
