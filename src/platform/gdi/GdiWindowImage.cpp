// Every window's screen image: the pixels its window and paint contexts draw into, at its
// client size. It is made on first use and follows the client size whenever it is used, so
// a WM_SIZE is reflected before anything draws again; a minimized window keeps its pixels
// for the restore.
#include <algorithm>

#include "platform/gdi/GdiObjects.h"
#include "platform/user/WindowInternal.h"

namespace plat::detail {

std::shared_ptr<CBitmapSurface> ScreenImageOf(WindowRecord& window) {
  const bool minimized = (window.style & WS_MINIMIZE) != 0;
  const RECT client = ClientRect(window);
  const int width = std::clamp<int>(RectWidth(client), 0, kMaxBitmapSide);
  const int height = std::clamp<int>(RectHeight(client), 0, kMaxBitmapSide);
  if (!window.screenImage) {
    window.screenImage = CBitmapSurface::Create(width, height);
  } else if (!minimized) {
    window.screenImage->Resize(width, height);  // without memory the old size stays, and drawing clips to it
  }
  return window.screenImage;
}

}  // namespace plat::detail

namespace plat::headless {

using namespace plat::detail;

BOOL GetWindowSurface(HWND hwnd, BitmapSurface* out) {
  WindowPtr window = FindWindowRecord(hwnd);
  if (!window || out == nullptr) return FALSE;
  std::shared_ptr<CBitmapSurface> image = ScreenImageOf(*window);
  if (!image) return FALSE;
  *out = image->View();
  return TRUE;
}

}  // namespace plat::headless
