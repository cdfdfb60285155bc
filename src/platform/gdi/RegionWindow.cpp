// Window shapes: a region handed to a window becomes the window's; outside it the window
// takes no mouse input and the window beneath answers instead.
#include "platform/gdi/GdiObjects.h"
#include "platform/Kernel.h"
#include "platform/user/WindowBackend.h"
#include "platform/user/WindowInternal.h"

namespace plat::detail {

bool WindowShapeContains(const WindowRecord& window, POINT windowPoint) {
  if (window.shape == nullptr) return true;
  std::shared_ptr<GdiObject> shape = FindGdiObject(window.shape);
  if (!shape || shape->kind != GdiKind::Region) return true;  // never happens: the window holds it
  return static_cast<const RegionObject&>(*shape).area.Contains(windowPoint);
}

}  // namespace plat::detail

namespace plat {

using namespace plat::detail;

int SetWindowRgn(HWND hwnd, HRGN region, BOOL redraw) {
  WindowPtr window = FindWindowRecord(hwnd);
  if (!window) return 0;
  std::shared_ptr<RegionObject> incoming;
  if (region != nullptr) {
    incoming = FindGdi<RegionObject>(region);
    if (!incoming) return 0;
    if (incoming->owner != nullptr && incoming->owner != hwnd) return UserFail(ERROR_INVALID_PARAMETER);
  }
  // Setting the region the window already holds changes nothing and must not free it.
  if (region != window->shape) {
    const HRGN previous = window->shape;
    if (incoming) incoming->owner = hwnd;
    window->shape = region;
    if (previous != nullptr) RemoveGdiObject(previous);
  }
  Backend().OnWindowChanged(hwnd);
  if (redraw && IsVisibleChain(*window)) {
    InvalidateWholeWindow(hwnd);
    if (window->parent != nullptr) InvalidateParentArea(window->parent, window->rect);
  }
  return 1;
}

int GetWindowRgn(HWND hwnd, HRGN region) {
  WindowPtr window = FindWindowRecord(hwnd);
  if (!window || window->shape == nullptr) return ERROR;
  std::shared_ptr<RegionObject> shape = FindGdi<RegionObject>(window->shape);
  std::shared_ptr<RegionObject> target = FindGdi<RegionObject>(region);
  // Copying onto a window's shape would reshape that window behind its back.
  if (!shape || !target || target->owner != nullptr) return ERROR;
  if (!target->area.CopyFrom(shape->area)) return ERROR;
  return target->area.Kind();
}

}  // namespace plat
