// Update regions and WM_PAINT: what needs painting, when WM_PAINT is generated (only when
// nothing else is queued, for visible windows) and how painting validates it.
#include <set>

#include "platform/gdi/GdiObjects.h"
#include "platform/Kernel.h"
#include "platform/user/WindowInternal.h"

namespace plat::detail {
namespace {

// Windows that may have something to paint, by handle value (creation order).
std::set<std::uintptr_t>& PaintPending() {
  static auto* pending = new std::set<std::uintptr_t>;  // never destroyed
  return *pending;
}

bool HasWorkToPaint(const WindowRecord& window) { return !window.update.IsEmpty() || window.internalPaint; }

bool IncludesChildren(const WindowRecord& window, UINT childRule) {
  if ((childRule & RDW_ALLCHILDREN) != 0) return true;
  if ((childRule & RDW_NOCHILDREN) != 0) return false;
  return (window.style & WS_CLIPCHILDREN) == 0;
}

// The part of an area inside a rectangle. Should memory run out, an invalidation takes the
// bounds (painting more is safe) and a validation takes nothing (painting less is not).
CRegionData ClipArea(const CRegionData& area, const RECT& rect, bool validate) {
  CRegionData clipped;
  if (clipped.CopyFrom(area) && clipped.Intersect(rect)) return clipped;
  clipped.SetRect(validate ? RECT{} : RectIntersection(area.Bounds(), rect));
  return clipped;
}

// Adds (or with validate removes) an area of a window in client coordinates, and the parts
// of it its children cover when the rule includes them.
void ChangeUpdateArea(WindowRecord& window, const CRegionData& area, bool validate, bool erase, UINT childRule) {
  const CRegionData clipped = ClipArea(area, ClientRect(window), validate);
  if (validate) {
    window.update.Subtract(clipped);
    if (window.update.IsEmpty()) window.erasePending = window.eraseUnanswered = false;
  } else if (!clipped.IsEmpty()) {
    window.update.Add(clipped);
    if (erase) window.erasePending = true;
    NotePaintPending(window.handle);
  }
  if (clipped.IsEmpty() || !IncludesChildren(window, childRule)) return;
  for (HWND childHandle : window.children) {
    WindowPtr child = PeekWindowRecord(childHandle);
    if (!child) continue;
    CRegionData covered = ClipArea(clipped, child->rect, validate);
    if (covered.IsEmpty() || !covered.Offset(-child->rect.left, -child->rect.top)) continue;
    ChangeUpdateArea(*child, covered, validate, erase, childRule);
  }
}

void ChangeUpdateArea(WindowRecord& window, const RECT& area, bool validate, bool erase, UINT childRule) {
  ChangeUpdateArea(window, CRegionData(area), validate, erase, childRule);
}

// Sends the pending WM_ERASEBKGND once; a procedure that erased nothing leaves the
// background to be erased by the painting (PAINTSTRUCT.fErase).
void EraseNow(const WindowPtr& window) {
  if (!window->erasePending || window->update.IsEmpty()) return;
  window->erasePending = false;
  const bool erased = SendMessageW(window->handle, WM_ERASEBKGND, 0, 0) != 0;
  if (window->alive) window->eraseUnanswered = !erased;
}

// Applies the immediate parts of RedrawWindow to a window and, by the rule, its children.
void ProcessNow(const WindowPtr& window, UINT flags) {
  if ((flags & RDW_UPDATENOW) != 0) {
    if (IsVisibleChain(*window) && HasWorkToPaint(*window)) SendMessageW(window->handle, WM_PAINT, 0, 0);
  } else if ((flags & RDW_ERASENOW) != 0) {
    EraseNow(window);
  }
  if (!window->alive || !IncludesChildren(*window, flags & (RDW_ALLCHILDREN | RDW_NOCHILDREN))) return;
  const std::vector<HWND> children = window->children;
  for (HWND childHandle : children) {
    WindowPtr child = PeekWindowRecord(childHandle);
    if (child) ProcessNow(child, flags);
  }
}

// A region, when given, names the area; else the rectangle; else the whole client area.
BOOL RedrawOne(const WindowPtr& window, const RECT* rect, const CRegionData* region, UINT flags) {
  CRegionData area;
  if (region == nullptr || !area.CopyFrom(*region)) area.SetRect(rect != nullptr ? *rect : ClientRect(*window));
  const UINT childRule = flags & (RDW_ALLCHILDREN | RDW_NOCHILDREN);
  if ((flags & RDW_INVALIDATE) != 0) ChangeUpdateArea(*window, area, false, (flags & RDW_ERASE) != 0, childRule);
  if ((flags & RDW_INTERNALPAINT) != 0) {
    window->internalPaint = true;
    NotePaintPending(window->handle);
  }
  if ((flags & RDW_VALIDATE) != 0) ChangeUpdateArea(*window, area, true, false, childRule);
  if ((flags & RDW_NOINTERNALPAINT) != 0) window->internalPaint = false;
  if ((flags & RDW_NOERASE) != 0) window->erasePending = window->eraseUnanswered = false;
  if ((flags & (RDW_ERASENOW | RDW_UPDATENOW)) != 0) ProcessNow(window, flags);
  return TRUE;
}

std::vector<WindowPtr> TopLevelRecords() {
  std::vector<WindowPtr> records;
  for (HWND hwnd : TopLevelWindows()) {
    if (WindowPtr window = PeekWindowRecord(hwnd)) records.push_back(window);
  }
  return records;
}

}  // namespace

bool FindPaintMessage(HWND filter, MSG* out) {
  auto& pending = PaintPending();
  for (auto it = pending.begin(); it != pending.end();) {
    WindowPtr window = PeekWindowRecord(reinterpret_cast<HWND>(*it));
    if (!window || !HasWorkToPaint(*window)) {
      it = pending.erase(it);
      continue;
    }
    if (IsVisibleChain(*window) && WindowPassesFilter(filter, window->handle)) {
      *out = MSG{};
      out->hwnd = window->handle;
      out->message = WM_PAINT;
      out->time = Now();
      out->pt = CursorPosition();
      return true;
    }
    ++it;
  }
  return false;
}

void InvalidateWholeWindow(HWND hwnd) {
  WindowPtr window = PeekWindowRecord(hwnd);
  if (window) ChangeUpdateArea(*window, ClientRect(*window), false, true, 0);
}

void InvalidateParentArea(HWND parent, const RECT& areaInParent) {
  WindowPtr window = PeekWindowRecord(parent);
  if (window) ChangeUpdateArea(*window, areaInParent, false, true, 0);
}

void NotePaintPending(HWND hwnd) { PaintPending().insert(HandleKey(hwnd)); }

void ForgetPaint(HWND hwnd) { PaintPending().erase(HandleKey(hwnd)); }

void ResetPaint() { PaintPending().clear(); }

}  // namespace plat::detail

namespace plat {

using namespace plat::detail;

BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
  const UINT flags = RDW_INVALIDATE | (erase ? RDW_ERASE : 0U);
  if (hwnd == nullptr) {
    for (const WindowPtr& window : TopLevelRecords()) RedrawOne(window, nullptr, nullptr, flags | RDW_ALLCHILDREN);
    return TRUE;
  }
  WindowPtr window = FindWindowRecord(hwnd);
  if (!window) return FALSE;
  return RedrawOne(window, rect, nullptr, flags);
}

BOOL ValidateRect(HWND hwnd, const RECT* rect) {
  WindowPtr window = FindWindowRecord(hwnd);
  if (!window) return FALSE;
  return RedrawOne(window, rect, nullptr, RDW_VALIDATE);
}

BOOL InvalidateRgn(HWND hwnd, HRGN region, BOOL erase) {
  return RedrawWindow(hwnd, nullptr, region, RDW_INVALIDATE | (erase ? RDW_ERASE : 0U));
}

BOOL ValidateRgn(HWND hwnd, HRGN region) { return RedrawWindow(hwnd, nullptr, region, RDW_VALIDATE); }

BOOL GetUpdateRect(HWND hwnd, RECT* rect, BOOL erase) {
  WindowPtr window = FindWindowRecord(hwnd);
  if (!window) return FALSE;
  if (rect != nullptr) *rect = window->update.Bounds();
  const bool pending = !window->update.IsEmpty();
  if (erase && pending) EraseNow(window);
  return pending ? TRUE : FALSE;
}

int GetUpdateRgn(HWND hwnd, HRGN region, BOOL erase) {
  WindowPtr window = FindWindowRecord(hwnd);
  std::shared_ptr<RegionObject> target = FindGdi<RegionObject>(region);
  if (!window || !target || target->owner != nullptr) return ERROR;
  if (!target->area.CopyFrom(window->update.Area())) return ERROR;
  if (erase && !window->update.IsEmpty()) EraseNow(window);
  return target->area.Kind();
}

BOOL RedrawWindow(HWND hwnd, const RECT* rect, HRGN region, UINT flags) {
  std::shared_ptr<RegionObject> area;
  if (region != nullptr) {
    area = FindGdi<RegionObject>(region);
    if (!area) return FALSE;
  }
  const CRegionData* areaData = area ? &area->area : nullptr;
  if (hwnd == nullptr) {
    for (const WindowPtr& window : TopLevelRecords()) RedrawOne(window, nullptr, nullptr, flags);
    return TRUE;
  }
  WindowPtr window = FindWindowRecord(hwnd);
  if (!window) return FALSE;
  return RedrawOne(window, rect, areaData, flags);
}

BOOL UpdateWindow(HWND hwnd) {
  WindowPtr window = FindWindowRecord(hwnd);
  if (!window) return FALSE;
  if (IsVisibleChain(*window) && HasWorkToPaint(*window)) SendMessageW(hwnd, WM_PAINT, 0, 0);
  return TRUE;
}

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* ps) {
  WindowPtr window = FindWindowRecord(hwnd);
  if (!window || ps == nullptr) return nullptr;
  *ps = PAINTSTRUCT{};
  ps->rcPaint = window->update.Bounds();
  if (window->erasePending) EraseNow(window);
  if (!window->alive) return nullptr;
  ps->fErase = window->eraseUnanswered ? TRUE : FALSE;
  window->eraseUnanswered = false;
  // The paint context draws only where painting was due; the region is valid from here on,
  // so invalidations made while painting are kept for the next WM_PAINT.
  CRegionData due;
  if (!due.CopyFrom(window->update.Area())) due.SetRect(ps->rcPaint);
  window->update.Clear();
  window->internalPaint = false;
  ForgetPaint(hwnd);
  ps->hdc = CreatePaintContext(hwnd, std::move(due));
  return ps->hdc;
}

BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* ps) {
  if (ps != nullptr && ps->hdc != nullptr) ReleasePaintContext(hwnd, ps->hdc);
  return TRUE;
}

}  // namespace plat
