// Bitmaps: 32-bit top-down premultiplied BGRA surfaces behind bitmap handles.
#include <cstdint>

#include "platform/gdi/GdiObjects.h"
#include "platform/Kernel.h"
#include "platform/user/WindowInternal.h"

namespace plat::detail {
namespace {

bool SizeAllowed(LONG width, LONG height) {
  return width > 0 && height > 0 && width <= kMaxBitmapSide && height <= kMaxBitmapSide;
}

// A context argument is optional, but one that is given must be alive.
bool ContextArgumentValid(HDC dc) { return dc == nullptr || FindGdi<DeviceContextObject>(dc) != nullptr; }

HBITMAP AddBitmap(int width, int height, bool stock) {
  auto bitmap = std::make_shared<BitmapObject>();
  bitmap->surface = CBitmapSurface::Create(width, height);
  if (!bitmap->surface) {
    UserFail(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  bitmap->stock = stock;
  return static_cast<HBITMAP>(AddGdiObject(std::move(bitmap)));
}

}  // namespace

HBITMAP StockBitmap() {
  static const HBITMAP stock = AddBitmap(1, 1, true);
  return stock;
}

}  // namespace plat::detail

namespace plat {

using namespace plat::detail;

HBITMAP CreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section, DWORD offset) {
  if (bits != nullptr) *bits = nullptr;
  if (info == nullptr || !ContextArgumentValid(dc)) return nullptr;
  const BITMAPINFOHEADER& header = info->bmiHeader;
  // Only the layout every surface here has: 32-bit uncompressed rows, top-down. A bottom-up
  // request is refused rather than answered with rows in the other order.
  const bool formatKept = header.biSize >= sizeof(BITMAPINFOHEADER) && header.biBitCount == kBitsPerPixel &&
                          header.biCompression == BI_RGB && header.biPlanes == 1 && usage == DIB_RGB_COLORS &&
                          header.biHeight < 0;
  if (!formatKept || section != nullptr || offset != 0) {
    UserFail(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  const LONG height = header.biHeight == INT32_MIN ? INT32_MIN : -header.biHeight;
  if (!SizeAllowed(header.biWidth, height)) {
    UserFail(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  const HBITMAP bitmap = AddBitmap(header.biWidth, height, false);
  if (bitmap != nullptr && bits != nullptr) {
    BitmapSurface surface;
    GetBitmapSurface(bitmap, &surface);
    *bits = surface.bits;
  }
  return bitmap;
}

HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height) {
  if (!ContextArgumentValid(dc)) return nullptr;
  if (!SizeAllowed(width, height)) {
    UserFail(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return AddBitmap(width, height, false);
}

BOOL GetBitmapSurface(HBITMAP bitmap, BitmapSurface* out) {
  std::shared_ptr<BitmapObject> record = FindGdi<BitmapObject>(bitmap);
  if (!record || out == nullptr) return FALSE;
  *out = record->surface->View();
  return TRUE;
}

}  // namespace plat
