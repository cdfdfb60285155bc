// Every window's screen image: the pixels its window and paint contexts draw into. It is made
// on first use and follows the window whenever it is used, so a WM_SIZE is reflected before
// anything draws again; a minimized window keeps its pixels for the restore.
//
// A window system holds a top-level window to the screen, not a child window: a child may be
// far larger than its top-level window, but never shows more than that window does. Its image
// keeps that much of it, over the part that shows, so that a child as large as the int range
// costs what its top-level window shows and its far end still draws when it comes into view.
#include <algorithm>
#include <utility>

#include "platform/gdi/BitmapSurface.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/user/WindowInternal.h"

namespace plat::detail {
namespace {

// The top-level window a child lives in; null when its chain is broken.
const WindowRecord* TopLevelOf(const WindowRecord& window) {
  const WindowRecord* current = &window;
  for (int depth = 0; current->parent != nullptr; ++depth) {
    if (depth >= kMaxWindowDepth) return nullptr;
    current = ParentOf(*current);
    if (current == nullptr) return nullptr;
  }
  return current;
}

// One side of the kept part: the child spans [0, size) and its top-level window's client area
// [shown, shown + extent) in the child's coordinates. Answers where the kept part starts and
// how long it is.
std::pair<LONG, LONG> KeptSpan(LONG size, long long shown, LONG extent) {
  if (size <= extent) return {0, size};
  const long long start = std::clamp<long long>(shown, 0, static_cast<long long>(size) - extent);
  return {static_cast<LONG>(start), extent};
}

// While the window or its top-level window is minimized, what it keeps is what it had.
bool KeepsItsImage(const WindowRecord& window) {
  if ((window.style & WS_MINIMIZE) != 0) return true;
  const WindowRecord* top = TopLevelOf(window);
  return top != nullptr && (top->style & WS_MINIMIZE) != 0;
}

// An image over another part of the client area, with the pixels both parts share; the old
// image stays when there is no memory for the new one.
void MoveImage(WindowRecord& window, const RECT& area) {
  std::shared_ptr<CBitmapSurface> moved = CBitmapSurface::Create(RectWidth(area), RectHeight(area));
  if (!moved) return;
  const CBitmapSurface& old = *window.screenImage;
  const RECT oldArea{window.imageOrigin.x, window.imageOrigin.y, window.imageOrigin.x + old.Width(),
                     window.imageOrigin.y + old.Height()};
  const RECT shared = RectOffset(RectIntersection(oldArea, area), -area.left, -area.top);
  moved->CopyArea(old, shared, area.left - oldArea.left, area.top - oldArea.top);
  window.screenImage = std::move(moved);
  window.imageOrigin = POINT{area.left, area.top};
}

void RepaintMovedImagesIn(const WindowRecord& window, int depth) {
  if (depth > kMaxWindowDepth) return;
  if (window.screenImage && !KeepsItsImage(window) && IsVisibleChain(window)) {
    const RECT area = CappedImageArea(window);
    if (area.left != window.imageOrigin.x || area.top != window.imageOrigin.y ||
        RectWidth(area) != window.screenImage->Width() || RectHeight(area) != window.screenImage->Height()) {
      InvalidateWholeWindow(window.handle);
    }
  }
  for (HWND child : window.children) {
    if (const WindowRecord* record = LiveWindow(child)) RepaintMovedImagesIn(*record, depth + 1);
  }
}

}  // namespace

RECT CappedImageArea(const WindowRecord& window) {
  const RECT area = ImageAreaOf(window);
  return RECT{area.left, area.top, area.left + std::clamp<LONG>(RectWidth(area), 0, kMaxBitmapSide),
              area.top + std::clamp<LONG>(RectHeight(area), 0, kMaxBitmapSide)};
}

RECT ImageAreaOf(const WindowRecord& window) {
  const RECT client = ClientRect(window);
  if (window.parent == nullptr || (window.exStyle & WS_EX_LAYERED) != 0) return client;
  const WindowRecord* topLevel = TopLevelOf(window);
  if (topLevel == nullptr) return client;
  const RECT shown = ClientRect(*topLevel);
  // A child no larger than its top-level window keeps all of it, wherever the two stand: the
  // origins, a walk up the chain each, are needed only for one that is larger.
  if (RectWidth(client) <= RectWidth(shown) && RectHeight(client) <= RectHeight(shown)) return client;
  const POINT shownOrigin = ClientOrigin(*topLevel);
  const POINT origin = ClientOrigin(window);
  const auto [left, width] =
      KeptSpan(RectWidth(client), static_cast<long long>(shownOrigin.x) - origin.x, RectWidth(shown));
  const auto [top, height] =
      KeptSpan(RectHeight(client), static_cast<long long>(shownOrigin.y) - origin.y, RectHeight(shown));
  return RECT{left, top, left + width, top + height};
}

std::shared_ptr<CBitmapSurface> ScreenImageOf(WindowRecord& window) {
  const bool keep = KeepsItsImage(window);
  if (window.screenImage && keep) return window.screenImage;
  const RECT area = CappedImageArea(window);
  if (!window.screenImage) {
    window.screenImage = CBitmapSurface::Create(RectWidth(area), RectHeight(area));
    window.imageOrigin = POINT{area.left, area.top};
  } else if (area.left == window.imageOrigin.x && area.top == window.imageOrigin.y) {
    window.screenImage->Resize(RectWidth(area), RectHeight(area));  // without memory the old size stays, and drawing clips to it
  } else {
    MoveImage(window, area);
  }
  return window.screenImage;
}

void RepaintMovedImages(const WindowRecord& window) { RepaintMovedImagesIn(window, 0); }

}  // namespace plat::detail

namespace plat::headless {

using namespace plat::detail;

BOOL GetWindowSurface(HWND hwnd, BitmapSurface* out) {
  WindowPtr window = FindWindowRecord(hwnd);
  if (!window || out == nullptr) return FALSE;
  std::shared_ptr<CBitmapSurface> image = ScreenImageOf(*window);
  if (!image) return FALSE;
  *out = image->View();
  out->origin = window->imageOrigin;
  return TRUE;
}

}  // namespace plat::headless
