// The records behind region, bitmap and device-context handles, their one table, and the
// calls the drawing files and the window layer make on each other. Not part of the layer's
// interface (that is Gdi.h).
//
// Records are shared: a call that found one keeps it alive while another call deletes its
// handle. Their contents belong to the UI thread.
#pragma once

#include <functional>
#include <memory>

#include "platform/gdi/BitmapSurface.h"
#include "platform/Gdi.h"
#include "platform/gdi/RegionData.h"

namespace plat::detail {

struct WindowRecord;

// ---------------------------------------------------------------------------------------
// Records
// ---------------------------------------------------------------------------------------
enum class GdiKind { Region, Bitmap, DeviceContext };

struct GdiObject {
  explicit GdiObject(GdiKind objectKind) : kind(objectKind) {}
  virtual ~GdiObject() = default;
  GdiObject(const GdiObject&) = delete;
  GdiObject& operator=(const GdiObject&) = delete;

  const GdiKind kind;
};

struct RegionObject final : GdiObject {
  static constexpr GdiKind kKind = GdiKind::Region;
  RegionObject() : GdiObject(kKind) {}

  CRegionData area;
  HWND owner = nullptr;  // the window whose shape this is; the caller may then only read it
};

struct BitmapObject final : GdiObject {
  static constexpr GdiKind kKind = GdiKind::Bitmap;
  BitmapObject() : GdiObject(kKind) {}

  std::shared_ptr<CBitmapSurface> surface;
  HDC selectedInto = nullptr;  // the memory context holding it (the stock bitmap: none)
  bool stock = false;
};

enum class DcKind {
  Memory,  // draws into its selected bitmap
  Window,  // GetDC: the window's screen image, clipped to the client area
  Paint,   // BeginPaint: the same, clipped to the update region taken by BeginPaint
  Screen,  // GetDC(null): the screen, which has no pixels without a display
};

struct DeviceContextObject final : GdiObject {
  static constexpr GdiKind kKind = GdiKind::DeviceContext;
  DeviceContextObject() : GdiObject(kKind) {}

  DcKind dcKind = DcKind::Memory;
  HWND window = nullptr;
  HBITMAP bitmap = nullptr;  // Memory: the selected bitmap
  CRegionData paintClip;     // Paint: client coordinates
};

// ---------------------------------------------------------------------------------------
// The table (GdiObjects.cpp)
// ---------------------------------------------------------------------------------------
// Stores a record under a new handle.
HANDLE AddGdiObject(std::shared_ptr<GdiObject> object);
// The record of a handle, or null (ERROR_INVALID_HANDLE set).
std::shared_ptr<GdiObject> FindGdiObject(HANDLE handle);
// Takes a record out of the table; false when the handle was not there.
bool RemoveGdiObject(HANDLE handle);
// Takes out every record the predicate picks (handles are not reused).
void RemoveGdiObjectsIf(const std::function<bool(const GdiObject&)>& pick);
// Sets ERROR_INVALID_HANDLE.
void SetLastErrorForGdi();

// The record of a handle when it is of kind T, else null (ERROR_INVALID_HANDLE set).
template <class T>
std::shared_ptr<T> FindGdi(HANDLE handle) {
  std::shared_ptr<GdiObject> object = FindGdiObject(handle);
  if (!object) return nullptr;
  if (object->kind != T::kKind) {
    SetLastErrorForGdi();
    return nullptr;
  }
  return std::static_pointer_cast<T>(object);
}

// ---------------------------------------------------------------------------------------
// Bitmaps (Bitmap.cpp)
// ---------------------------------------------------------------------------------------
// The 1 x 1 bitmap every new memory context holds; it is never freed.
HBITMAP StockBitmap();
// A BMP file decoded in memory and scaled to cx x cy (0: the file's own side) into a new
// bitmap; null with the last error set for a missing, corrupt or foreign file (BitmapFile.cpp).
HBITMAP LoadBitmapFile(const wchar_t* path, int cx, int cy);

// ---------------------------------------------------------------------------------------
// Device contexts (DeviceContext.cpp)
// ---------------------------------------------------------------------------------------
// The pixels a context draws into (null for the screen or a window that is gone), in origin
// the point of the context's coordinates their first pixel shows (0, 0 but for a window's
// image that keeps a part of its client area), and in drawable the part of them it may touch,
// in the surface's coordinates: the whole surface, or the client area or update region for a
// window.
std::shared_ptr<CBitmapSurface> SurfaceOfContext(const DeviceContextObject& context, CRegionData* drawable,
                                                 POINT* origin = nullptr);
// The context of BeginPaint, clipped to the update region it took (client coordinates).
HDC CreatePaintContext(HWND hwnd, CRegionData&& clip);
// Frees a BeginPaint context of the window; false for any other handle.
bool ReleasePaintContext(HWND hwnd, HDC dc);

// ---------------------------------------------------------------------------------------
// Windows (GdiWindowImage.cpp, LayeredWindow.cpp)
// ---------------------------------------------------------------------------------------
// The part of a window's client area its screen image keeps (client coordinates): the whole
// client area, but for a child window that is not layered, on each side where it is larger
// than its top-level window's client area, as much as that area and no more: the part the
// top-level window shows, slid back inside the child where that part runs past its edge.
RECT ImageAreaOf(const WindowRecord& window);
// ImageAreaOf with its sides capped at what a surface can hold: the area a window's image is
// made over.
RECT CappedImageArea(const WindowRecord& window);
// The window's screen image over ImageAreaOf, whose top-left it keeps in the record (kept
// while the window or its top-level window is minimized; sides capped at kMaxBitmapSide); null
// without memory.
std::shared_ptr<CBitmapSurface> ScreenImageOf(WindowRecord& window);
// After a window was moved, sized or given another parent: every window in it whose image
// would keep another part of its client area from now on is repainted whole, as a window
// system repaints what a move brings into view.
void RepaintMovedImages(const WindowRecord& window);
// Drops a window's layered capture.
void ForgetLayeredCapture(HWND hwnd);
void ResetLayered();

}  // namespace plat::detail
