// The window tree: z-order, relatives, enabling, visibility, coordinates and the window
// under a point.
#include <algorithm>

#include "platform/Kernel.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/user/WindowBackend.h"
#include "platform/user/WindowInternal.h"

namespace plat::detail {
namespace {

// Keeps the order of windows and answers questions about relatives, coordinates and the window at
// a point. Order lives in the sibling lists, front window first, and among top-level windows those
// with WS_EX_TOPMOST stand before the others; PlaceInZOrder restores that rule after each
// insertion. Hit testing walks the same lists from the front and goes down one level at a time,
// shifting the point into each window's coordinates. A window's list is found through its parent
// field, so it must leave the old list before that field changes.
bool IsTopmost(HWND hwnd) {
  const WindowRecord* window = LiveWindow(hwnd);
  return window != nullptr && (window->exStyle & WS_EX_TOPMOST) != 0;
}

// Index of the first top-level window that is not topmost.
std::size_t FirstNonTopmost(const std::vector<HWND>& list) {
  std::size_t index = 0;
  while (index < list.size() && IsTopmost(list[index])) ++index;
  // Equals the list's size when every entry is topmost, which is still a valid place to insert.
  return index;
}

bool Skipped(HWND hwnd, const std::vector<HWND>& skip) {
  return std::find(skip.begin(), skip.end(), hwnd) != skip.end();
}

bool Hittable(const WindowRecord& window, const std::vector<HWND>& skip) {
  // The window's own visible bit is enough here, because the search only reaches children through
  // windows that have already passed this test.
  return (window.style & WS_VISIBLE) != 0 && (window.style & WS_MINIMIZE) == 0 && !Skipped(window.handle, skip);
}

// True when a point in the coordinates the window's rectangle uses lies in the window: in
// its rectangle and, for a shaped window, in its region.
bool ContainsPoint(const WindowRecord& window, POINT point) {
  // The region is tested with the point measured from the window's top-left corner, and only after
  // the rectangle has matched.
  return RectContains(window.rect, point) &&
         WindowShapeContains(window, POINT{point.x - window.rect.left, point.y - window.rect.top});
}

// Descends from a window that contains the point; `local` is the point in its parent's
// client coordinates.
HWND Descend(const WindowRecord& window, POINT local, const std::vector<HWND>& skip, bool skipDisabledChildren) {
  // A point at (130, 240) in a window placed at (100, 200) becomes (30, 40), the coordinates its
  // children's rectangles use.
  const POINT inside{local.x - window.rect.left, local.y - window.rect.top};
  for (HWND childHandle : window.children) {
    const WindowRecord* child = LiveWindow(childHandle);
    if (child == nullptr || !Hittable(*child, skip) || !ContainsPoint(*child, inside)) continue;
    // A disabled child is passed over, so a sibling behind it, or in the end the parent, receives
    // the hit.
    if (skipDisabledChildren && (child->style & WS_DISABLED) != 0) continue;
    // The first child that matches settles the search; siblings behind it are not tried, even if
    // nothing deeper matches.
    return Descend(*child, inside, skip, skipDisabledChildren);
  }
  return window.handle;
}

POINT OriginOrScreen(HWND hwnd, bool* ok) {
  *ok = true;
  // A null handle stands for the screen, whose origin is (0, 0); only a handle that is not live
  // counts as failure.
  if (hwnd == nullptr) return POINT{};
  WindowPtr window = FindWindowRecord(hwnd);
  if (!window) {
    *ok = false;
    return POINT{};
  }
  return ClientOrigin(*window);
}

}  // namespace

void PlaceInZOrder(WindowRecord& window, HWND insertAfter) {
  std::vector<HWND>* list = SiblingList(window);
  if (list == nullptr) return;
  const auto current = std::find(list->begin(), list->end(), window.handle);
  // Remembered before the erase, so that the window can go back to its place if insertAfter turns
  // out not to be a sibling.
  const std::size_t oldIndex = current != list->end() ? static_cast<std::size_t>(current - list->begin()) : 0;
  if (current != list->end()) list->erase(current);
  const bool topLevel = window.parent == nullptr;
  std::size_t index = 0;
  if (insertAfter == HWND_TOPMOST) {
    if (topLevel) window.exStyle |= WS_EX_TOPMOST;
    index = 0;
  } else if (insertAfter == HWND_NOTOPMOST) {
    if (topLevel) window.exStyle &= ~WS_EX_TOPMOST;
    // The window has already been taken out of the list, so the index counts only its siblings.
    index = topLevel ? FirstNonTopmost(*list) : 0;
  } else if (insertAfter == HWND_TOP) {
    // An ordinary top-level window goes to the front of the ordinary ones, behind all topmost
    // windows.
    index = topLevel && (window.exStyle & WS_EX_TOPMOST) == 0 ? FirstNonTopmost(*list) : 0;
  } else if (insertAfter == HWND_BOTTOM) {
    // Sending a top-level window to the bottom also ends its topmost state; otherwise the
    // partition below would bring it forward again.
    if (topLevel) window.exStyle &= ~WS_EX_TOPMOST;
    index = list->size();
  } else {
    const auto after = std::find(list->begin(), list->end(), insertAfter);
    // Searched after the erase, so the index fits the shortened list: moving A behind C in A, B,
    // C, D leaves B, C, D, finds C at 1 and inserts at 2, giving B, C, A, D. An unknown handle, or
    // the window's own, keeps the old place.
    index = after != list->end() ? static_cast<std::size_t>(after - list->begin()) + 1 : std::min(oldIndex, list->size());
  }
  list->insert(list->begin() + static_cast<std::ptrdiff_t>(index), window.handle);
  // Naming a sibling can put a window on the wrong side of the topmost boundary. The partition
  // moves it back and, being stable, keeps the order within both groups.
  if (topLevel) std::stable_partition(list->begin(), list->end(), IsTopmost);
}

void RemoveFromZOrder(const WindowRecord& window) {
  std::vector<HWND>* list = SiblingList(window);
  if (list == nullptr) return;
  list->erase(std::remove(list->begin(), list->end(), window.handle), list->end());
}

HWND DeepestWindowAt(POINT screen, const std::vector<HWND>& skip, bool skipDisabledChildren) {
  for (HWND hwnd : TopLevelWindows()) {
    const WindowRecord* window = LiveWindow(hwnd);
    if (window == nullptr || !Hittable(*window, skip) || !ContainsPoint(*window, screen)) continue;
    // The frontmost match settles the search. Only children are skipped for being disabled, so a
    // disabled top-level window can still be returned.
    return Descend(*window, screen, skip, skipDisabledChildren);
  }
  return nullptr;
}

}  // namespace plat::detail

namespace plat {

using namespace plat::detail;

HWND GetWindow(HWND hwnd, UINT command) {
  WindowPtr window = FindWindowRecord(hwnd);
  if (!window) return nullptr;
  switch (command) {
    case GW_HWNDFIRST:
    case GW_HWNDLAST:
    case GW_HWNDNEXT:
    case GW_HWNDPREV: {
      const std::vector<HWND>* list = SiblingList(*window);
      if (list == nullptr || list->empty()) return nullptr;
      if (command == GW_HWNDFIRST) return list->front();
      if (command == GW_HWNDLAST) return list->back();
      const auto self = std::find(list->begin(), list->end(), hwnd);
      // A window missing from its own sibling list has no neighbours to report.
      if (self == list->end()) return nullptr;
      if (command == GW_HWNDNEXT) return self + 1 != list->end() ? *(self + 1) : nullptr;
      return self != list->begin() ? *(self - 1) : nullptr;
    }
    case GW_OWNER:
      // The stored owner handle may outlast its window, so it is returned only while the owner is
      // live.
      return PeekWindowRecord(window->owner) ? window->owner : nullptr;
    case GW_CHILD:
      return window->children.empty() ? nullptr : window->children.front();
    case GW_ENABLEDPOPUP:
      return nullptr;
    default:
      UserFail(ERROR_INVALID_PARAMETER);
      return nullptr;
  }
}

HWND GetParent(HWND hwnd) {
  WindowPtr window = FindWindowRecord(hwnd);
  if (!window) return nullptr;
  // A child reports its parent; a top-level window reports its owner only if it has WS_POPUP.
  if (window->parent != nullptr) return PeekWindowRecord(window->parent) ? window->parent : nullptr;
  if ((window->style & WS_POPUP) != 0 && PeekWindowRecord(window->owner)) return window->owner;
  return nullptr;
}

HWND SetParent(HWND child, HWND newParent) {
  WindowPtr window = FindWindowRecord(child);
  if (!window) return nullptr;
  if (newParent != nullptr) {
    if (!FindWindowRecord(newParent)) return nullptr;
    // Placing a window under itself or one of its descendants would close the parent chain into a
    // loop. All checks come before the first change, so a refused call leaves the tree as it was.
    if (newParent == child || IsDescendantOf(newParent, child)) {
      UserFail(ERROR_INVALID_PARAMETER);
      return nullptr;
    }
  }
  const HWND oldParent = window->parent;
  // Done while the window is still in its old parent, since its rectangle is in that parent's
  // coordinates.
  if (oldParent != nullptr && IsVisibleChain(*window)) InvalidateParentArea(oldParent, window->rect);
  RemoveFromZOrder(*window);
  // The rectangle keeps its numbers and is now read relative to the new parent, so the window's
  // place on the screen can change.
  window->parent = newParent;
  // Cleared before PlaceInZOrder, which would otherwise find no sibling list and leave the window
  // out of the order.
  window->messageOnly = false;
  PlaceInZOrder(*window, HWND_TOP);
  if (IsVisibleChain(*window)) InvalidateWholeWindow(child);
  RepaintMovedImages(*window);
  Backend().OnWindowChanged(child);
  // A child made top-level is held as every top-level window is.
  HoldIfHeld(window);
  SetLastError(ERROR_SUCCESS);  // a top-level window had no parent: null without an error
  return oldParent;
}

HWND GetAncestor(HWND hwnd, UINT flags) {
  const WindowRecord* window = FindLiveWindow(hwnd);
  if (window == nullptr) return nullptr;
  if (flags == GA_PARENT) return window->parent;
  if (flags != GA_ROOT && flags != GA_ROOTOWNER) {
    UserFail(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  for (int depth = 0; window->parent != nullptr && depth < kMaxWindowDepth; ++depth) {
    const WindowRecord* up = LiveWindow(window->parent);
    // A parent that is no longer live ends the climb, and the last live window reached is the
    // answer.
    if (up == nullptr) break;
    window = up;
  }
  if (flags == GA_ROOTOWNER) {
    // GA_ROOTOWNER goes on from the root along the owners, under the same limit on steps.
    for (int depth = 0; window->owner != nullptr && depth < kMaxWindowDepth; ++depth) {
      const WindowRecord* up = LiveWindow(window->owner);
      if (up == nullptr) break;
      window = up;
    }
  }
  return window->handle;
}

BOOL BringWindowToTop(HWND hwnd) {
  WindowPtr window = FindWindowRecord(hwnd);
  if (!window) return FALSE;
  // The visible bit is not changed, so a hidden window moves forward in the order but stays
  // hidden.
  return PositionWindow(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

// The result tells whether the window was disabled before the call, not whether the call worked.
// If the state already matches, no message is sent.
BOOL EnableWindow(HWND hwnd, BOOL enable) {
  WindowPtr window = FindWindowRecord(hwnd);
  if (!window) return FALSE;
  const BOOL wasDisabled = (window->style & WS_DISABLED) != 0 ? TRUE : FALSE;
  if (enable && wasDisabled) {
    window->style &= ~WS_DISABLED;
    Backend().OnWindowChanged(hwnd);
    SendMessageW(hwnd, WM_ENABLE, TRUE, 0);
  } else if (!enable && !wasDisabled) {
    window->style |= WS_DISABLED;
    Backend().OnWindowChanged(hwnd);
    const HWND focus = GetFocus();
    // A disabled window must not go on receiving input, so focus and capture are taken away even
    // when a descendant holds them.
    if (focus == hwnd || IsDescendantOf(focus, hwnd)) SetFocus(nullptr);
    const HWND capture = GetCapture();
    if (capture == hwnd || IsDescendantOf(capture, hwnd)) ReleaseCapture();
    // Giving up focus and capture can run handlers that destroy the window, so it is checked again
    // before the last message.
    if (window->alive) SendMessageW(hwnd, WM_ENABLE, FALSE, 0);
  }
  return wasDisabled;
}

BOOL IsWindowEnabled(HWND hwnd) {
  WindowPtr window = FindWindowRecord(hwnd);
  // Only the window's own bit counts here, whereas IsWindowVisible also asks about every ancestor.
  return window && (window->style & WS_DISABLED) == 0 ? TRUE : FALSE;
}

BOOL IsWindowVisible(HWND hwnd) {
  WindowPtr window = FindWindowRecord(hwnd);
  return window && IsVisibleChain(*window) ? TRUE : FALSE;
}

BOOL IsIconic(HWND hwnd) {
  WindowPtr window = FindWindowRecord(hwnd);
  return window && (window->style & WS_MINIMIZE) != 0 ? TRUE : FALSE;
}

BOOL IsZoomed(HWND hwnd) {
  WindowPtr window = FindWindowRecord(hwnd);
  return window && (window->style & WS_MAXIMIZE) != 0 ? TRUE : FALSE;
}

BOOL GetWindowRect(HWND hwnd, RECT* rect) {
  WindowPtr window = FindWindowRecord(hwnd);
  if (!window || rect == nullptr) return FALSE;
  *rect = ScreenRect(*window);
  return TRUE;
}

BOOL GetClientRect(HWND hwnd, RECT* rect) {
  WindowPtr window = FindWindowRecord(hwnd);
  if (!window || rect == nullptr) return FALSE;
  *rect = ClientRect(*window);
  return TRUE;
}

BOOL ClientToScreen(HWND hwnd, POINT* point) {
  const WindowRecord* window = FindLiveWindow(hwnd);
  if (window == nullptr || point == nullptr) return FALSE;
  const POINT origin = ClientOrigin(*window);
  point->x = SaturatedSum(point->x, origin.x);
  point->y = SaturatedSum(point->y, origin.y);
  return TRUE;
}

BOOL ScreenToClient(HWND hwnd, POINT* point) {
  const WindowRecord* window = FindLiveWindow(hwnd);
  if (window == nullptr || point == nullptr) return FALSE;
  const POINT origin = ClientOrigin(*window);
  // The origin is widened before it is negated, since the smallest int has no positive
  // counterpart.
  point->x = SaturatedSum(point->x, -static_cast<long long>(origin.x));
  point->y = SaturatedSum(point->y, -static_cast<long long>(origin.y));
  return TRUE;
}

int MapWindowPoints(HWND from, HWND to, POINT* points, UINT count) {
  SetLastError(ERROR_SUCCESS);  // a zero offset is a valid answer; the error tells failure
  bool fromOk = false;
  bool toOk = false;
  const POINT fromOrigin = OriginOrScreen(from, &fromOk);
  const POINT toOrigin = OriginOrScreen(to, &toOk);
  // If either handle is bad, the points stay unchanged, and the last error set by the lookup tells
  // this 0 from a true zero offset.
  if (!fromOk || !toOk) return 0;
  // The two origins may lie at opposite ends of the int range: each point is moved wide and
  // held at the ends of the range.
  const long long dx = static_cast<long long>(fromOrigin.x) - toOrigin.x;
  const long long dy = static_cast<long long>(fromOrigin.y) - toOrigin.y;
  if (points != nullptr) {
    for (UINT i = 0; i < count; ++i) {
      points[i].x = SaturatedSum(points[i].x, dx);
      points[i].y = SaturatedSum(points[i].y, dy);
    }
  }
  // The result packs the low 16 bits of each offset. From an origin of (100, 200) to one of (110,
  // 180) the offsets are -10 and 20, which gives 0x0014FFF6.
  return MAKELONG(static_cast<WORD>(dx), static_cast<WORD>(dy));
}

// Disabled children are passed over, so a point on a disabled control finds what lies behind it or
// its parent.
HWND WindowFromPoint(POINT point) { return DeepestWindowAt(point, {}, true); }

}  // namespace plat
