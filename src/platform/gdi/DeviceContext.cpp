// Device contexts: memory contexts over bitmaps, window contexts over screen images, the
// paint context of BeginPaint, and BitBlt between any two of them.
#include <algorithm>
#include <cstdint>

#include "platform/gdi/GdiObjects.h"
#include "platform/Kernel.h"
#include "platform/user/WindowInternal.h"

namespace plat::detail {
namespace {

HDC AddContext(DcKind kind, HWND hwnd) {
  auto context = std::make_shared<DeviceContextObject>();
  context->dcKind = kind;
  context->window = hwnd;
  if (kind == DcKind::Memory) context->bitmap = StockBitmap();
  return static_cast<HDC>(AddGdiObject(std::move(context)));
}

// Lets the context's current bitmap go (the stock bitmap is shared and never marked).
void Deselect(const DeviceContextObject& context) {
  std::shared_ptr<BitmapObject> bitmap = FindGdi<BitmapObject>(context.bitmap);
  if (bitmap && !bitmap->stock) bitmap->selectedInto = nullptr;
}

std::int64_t Clamp64(std::int64_t value, std::int64_t low, std::int64_t high) { return std::clamp(value, low, high); }

// The destination pixels a blit may write: the requested rectangle, inside the destination
// surface and where the source has pixels. Worked in 64 bits: callers may pass any int, moved
// to the surfaces' own coordinates.
RECT BlitArea(std::int64_t x, std::int64_t y, int width, int height, std::int64_t sourceX, std::int64_t sourceY,
              const CBitmapSurface& destination, const CBitmapSurface& source) {
  const std::int64_t shiftX = sourceX - x;
  const std::int64_t shiftY = sourceY - y;
  std::int64_t left = std::max<std::int64_t>(x, -shiftX);
  std::int64_t top = std::max<std::int64_t>(y, -shiftY);
  std::int64_t right = std::min<std::int64_t>(x + width, source.Width() - shiftX);
  std::int64_t bottom = std::min<std::int64_t>(y + height, source.Height() - shiftY);
  left = Clamp64(left, 0, destination.Width());
  top = Clamp64(top, 0, destination.Height());
  right = Clamp64(right, 0, destination.Width());
  bottom = Clamp64(bottom, 0, destination.Height());
  if (right <= left || bottom <= top) return RECT{};
  return RECT{static_cast<LONG>(left), static_cast<LONG>(top), static_cast<LONG>(right), static_cast<LONG>(bottom)};
}

// Copies the source pixels onto every rectangle of `target`. Within one surface the pieces
// would read each other's fresh pixels, so the source is first copied aside.
bool CopyPieces(CBitmapSurface& destination, const CBitmapSurface& source, const CRegionData& target, int shiftX,
                int shiftY) {
  const std::vector<RECT> pieces = target.Rects();
  if (&destination != &source || pieces.size() <= 1) {
    for (const RECT& piece : pieces) destination.CopyArea(source, piece, shiftX, shiftY);
    return true;
  }
  const RECT bounds = target.Bounds();
  std::shared_ptr<CBitmapSurface> aside =
      CBitmapSurface::Create(bounds.right - bounds.left, bounds.bottom - bounds.top);
  if (!aside) return UserFail(ERROR_NOT_ENOUGH_MEMORY);
  aside->CopyArea(source, aside->BoundsRect(), bounds.left + shiftX, bounds.top + shiftY);
  for (const RECT& piece : pieces) destination.CopyArea(*aside, piece, -bounds.left, -bounds.top);
  return true;
}

// What a window or paint context may touch, in the coordinates of the window's image: its top-left
// stands for the client point at, bounds is the image's own rectangle. False without memory.
bool WindowDrawable(const DeviceContextObject& context, const WindowRecord& window, POINT at, const RECT& bounds,
                    CRegionData* drawable) {
  drawable->SetRect(RectIntersection(RectOffset(ClientRect(window), -at.x, -at.y), bounds));
  if (context.dcKind != DcKind::Paint) return true;
  CRegionData clip;
  return clip.CopyFrom(context.paintClip) && clip.Offset(-at.x, -at.y) && drawable->Intersect(clip);
}

// SurfaceOfContext for a window or paint context of that window.
std::shared_ptr<CBitmapSurface> ImageOfWindowContext(const DeviceContextObject& context, WindowRecord& window,
                                                     CRegionData* drawable, POINT* origin) {
  std::shared_ptr<CBitmapSurface> image = ScreenImageOf(window);
  if (!image) return nullptr;
  const POINT at = window.imageOrigin;
  if (origin != nullptr) *origin = at;
  if (drawable != nullptr && !WindowDrawable(context, window, at, image->BoundsRect(), drawable)) return nullptr;
  return image;
}

}  // namespace

std::shared_ptr<CBitmapSurface> SurfaceOfContext(const DeviceContextObject& context, CRegionData* drawable,
                                                 POINT* origin) {
  if (origin != nullptr) *origin = POINT{};
  if (context.dcKind == DcKind::Screen) return nullptr;
  if (context.dcKind == DcKind::Memory) {
    std::shared_ptr<BitmapObject> bitmap = FindGdi<BitmapObject>(context.bitmap);
    if (!bitmap) return nullptr;
    if (drawable != nullptr) drawable->SetRect(bitmap->surface->BoundsRect());
    return bitmap->surface;
  }
  WindowPtr window = FindWindowRecord(context.window);
  if (!window) return nullptr;
  return ImageOfWindowContext(context, *window, drawable, origin);
}

HDC CreatePaintContext(HWND hwnd, CRegionData&& clip) {
  const HDC dc = AddContext(DcKind::Paint, hwnd);
  std::static_pointer_cast<DeviceContextObject>(FindGdiObject(dc))->paintClip = std::move(clip);
  return dc;
}

bool ReleasePaintContext(HWND hwnd, HDC dc) {
  std::shared_ptr<GdiObject> object = FindGdiObject(dc);
  if (!object || object->kind != GdiKind::DeviceContext) return false;
  const auto& context = static_cast<const DeviceContextObject&>(*object);
  if (context.dcKind != DcKind::Paint || context.window != hwnd) return false;
  return RemoveGdiObject(dc);
}

}  // namespace plat::detail

namespace plat {

using namespace plat::detail;

HDC CreateCompatibleDC(HDC reference) {
  if (reference != nullptr && !FindGdi<DeviceContextObject>(reference)) return nullptr;
  return AddContext(DcKind::Memory, nullptr);
}

HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) {
  std::shared_ptr<DeviceContextObject> context = FindGdi<DeviceContextObject>(dc);
  if (!context) return nullptr;
  std::shared_ptr<BitmapObject> bitmap = FindGdi<BitmapObject>(object);
  // Bitmaps go into memory contexts only, and into one at a time.
  if (!bitmap || context->dcKind != DcKind::Memory) return nullptr;
  if (bitmap->selectedInto != nullptr && bitmap->selectedInto != dc) {
    UserFail(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  const HBITMAP previous = context->bitmap;
  if (previous == object) return previous;
  Deselect(*context);
  context->bitmap = static_cast<HBITMAP>(object);
  if (!bitmap->stock) bitmap->selectedInto = dc;
  return previous;
}

HGDIOBJ GetCurrentObject(HDC dc, UINT kind) {
  std::shared_ptr<DeviceContextObject> context = FindGdi<DeviceContextObject>(dc);
  if (!context || kind != OBJ_BITMAP || context->dcKind != DcKind::Memory) return nullptr;
  return context->bitmap;
}

BOOL DeleteDC(HDC dc) {
  std::shared_ptr<DeviceContextObject> context = FindGdi<DeviceContextObject>(dc);
  if (!context) return FALSE;
  // Window and paint contexts go back through ReleaseDC and EndPaint.
  if (context->dcKind != DcKind::Memory) return UserFail(ERROR_INVALID_HANDLE);
  Deselect(*context);
  context->bitmap = nullptr;
  return RemoveGdiObject(dc) ? TRUE : FALSE;
}

HDC GetDC(HWND hwnd) {
  if (hwnd == nullptr) return AddContext(DcKind::Screen, nullptr);
  if (!FindWindowRecord(hwnd)) return nullptr;
  return AddContext(DcKind::Window, hwnd);
}

int ReleaseDC(HWND hwnd, HDC dc) {
  std::shared_ptr<DeviceContextObject> context = FindGdi<DeviceContextObject>(dc);
  if (!context) return 0;
  const bool screenContext = context->dcKind == DcKind::Screen && hwnd == nullptr;
  const bool windowContext = context->dcKind == DcKind::Window && context->window == hwnd;
  if (!screenContext && !windowContext) return UserFail(ERROR_INVALID_HANDLE);
  return RemoveGdiObject(dc) ? 1 : 0;
}

BOOL BitBlt(HDC destination, int x, int y, int width, int height, HDC source, int sourceX, int sourceY, DWORD rop) {
  std::shared_ptr<DeviceContextObject> target = FindGdi<DeviceContextObject>(destination);
  std::shared_ptr<DeviceContextObject> origin = FindGdi<DeviceContextObject>(source);
  if (!target || !origin) return FALSE;
  if (rop != SRCCOPY || width < 0 || height < 0) return UserFail(ERROR_INVALID_PARAMETER);
  CRegionData drawable;
  POINT toOrigin{};
  POINT fromOrigin{};
  std::shared_ptr<CBitmapSurface> to = SurfaceOfContext(*target, &drawable, &toOrigin);
  std::shared_ptr<CBitmapSurface> from = SurfaceOfContext(*origin, nullptr, &fromOrigin);
  if (!to || !from) return UserFail(ERROR_INVALID_HANDLE);
  // In the surfaces' coordinates: a window's image may keep a part of its client area only.
  const std::int64_t toX = static_cast<std::int64_t>(x) - toOrigin.x;
  const std::int64_t toY = static_cast<std::int64_t>(y) - toOrigin.y;
  const std::int64_t fromX = static_cast<std::int64_t>(sourceX) - fromOrigin.x;
  const std::int64_t fromY = static_cast<std::int64_t>(sourceY) - fromOrigin.y;
  const RECT area = BlitArea(toX, toY, width, height, fromX, fromY, *to, *from);
  if (RectIsEmpty(area)) return TRUE;
  if (!drawable.Intersect(area)) return UserFail(ERROR_NOT_ENOUGH_MEMORY);
  // The area lies inside both surfaces now, so the shifts fit in an int.
  const int shiftX = static_cast<int>(fromX - toX);
  const int shiftY = static_cast<int>(fromY - toY);
  return CopyPieces(*to, *from, drawable, shiftX, shiftY) ? TRUE : FALSE;
}

int GetClipBox(HDC dc, RECT* rect) {
  std::shared_ptr<DeviceContextObject> context = FindGdi<DeviceContextObject>(dc);
  if (!context || rect == nullptr) return ERROR;
  CRegionData drawable;
  POINT origin{};
  bool drawn = false;
  if (context->dcKind == DcKind::Window || context->dcKind == DcKind::Paint) {
    WindowPtr window = FindWindowRecord(context->window);
    if (window && !window->screenImage) {
      // Nothing drew into the window yet: the answer is the part its image will keep, which is
      // not made for the question (a window made and destroyed before its first paint, as each
      // restore that the next one replaces, never needs its pixels).
      const RECT area = CappedImageArea(*window);
      origin = POINT{area.left, area.top};
      drawn = WindowDrawable(*context, *window, origin, RECT{0, 0, RectWidth(area), RectHeight(area)}, &drawable);
    } else {
      drawn = window && ImageOfWindowContext(*context, *window, &drawable, &origin) != nullptr;
    }
  } else {
    drawn = SurfaceOfContext(*context, &drawable, &origin) != nullptr;
  }
  if (!drawn || drawable.IsEmpty()) {
    *rect = RECT{};
    return NULLREGION;
  }
  *rect = RectOffset(drawable.Bounds(), origin.x, origin.y);
  return drawable.RectCount() > 1 ? COMPLEXREGION : SIMPLEREGION;
}

BOOL GdiFlush() { return TRUE; }

}  // namespace plat
