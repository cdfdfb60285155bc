// Canvases: the drawing surfaces of windows and of a scene's cached layer runs. They are
// components of another module, made by the canvas factory (component 871, ICanvasFactory.h)
// for a format number; this module only calls them.
//
// Pixels are 32-bit premultiplied blue, green, red, alpha; colours are COLORREF 0x00BBGGRR.
// Every drawing operation composites OVER with a constant alpha 0..255 (0 changes nothing),
// right and bottom edges are exclusive, lines exclude their end point, and nothing is drawn
// outside the canvas. Null pointer arguments make an operation do nothing.
#pragma once

#include <cstdint>

#include "orvic/DrawRecords.h"
#include "orvic/IComponent.h"
#include "orvic/IDirtyRectCollector.h"
#include "orvic/WinTypes.h"

// Canvas formats, as GetPixelFormat answers them and as the configuration names them
// (NormalCanvasID, Channel4CanvasID).
constexpr int kCanvasFormatNormal = 1;    // a window's ordinary canvas
constexpr int kCanvasFormatChannel4 = 2;  // with alpha: layered windows and bind surfaces
constexpr int kCanvasFormatThird = 3;     // the third kind; behaves as format 2

// The canvas component of each format.
constexpr std::uint32_t kNormalCanvasId = 209;
constexpr std::uint32_t kChannel4CanvasId = 802;
constexpr std::uint32_t kThirdCanvasId = 812;

// The canvas component of a format, or 0 for a format that has none.
constexpr std::uint32_t CanvasIdOfFormat(int format) {
  switch (format) {
    case kCanvasFormatNormal:
      return kNormalCanvasId;
    case kCanvasFormatChannel4:
      return kChannel4CanvasId;
    case kCanvasFormatThird:
      return kThirdCanvasId;
    default:
      return 0;
  }
}

namespace Orvic {

struct ILayeredSurface;

struct IPellCanvas : IComponent {
  // 9. The canvas format (kCanvasFormatNormal, kCanvasFormatChannel4 or kCanvasFormatThird);
  //    the first argument of a drawer query.
  virtual int GetPixelFormat() = 0;
  // 10. Fills exactly the rectangle with the colour at the alpha.
  virtual void FillRect(const RECT* rect, COLORREF color, BYTE alpha) = 0;
  // 11. Draws the one-pixel outline just inside rect, nothing outside clip (null clip: the
  //     canvas only).
  virtual void FrameRect(const RECT* rect, COLORREF color, BYTE alpha, const RECT* clip) = 0;
  // 12. Draws a one-pixel line from from to to, the end point excluded, not antialiased.
  virtual void DrawLine(const POINT* from, const POINT* to, COLORREF color, BYTE alpha) = 0;
  // 13. Draws a line in the pen's colour, width and style, the end point excluded (the grid
  //     element's line); the pen's kind is ignored.
  virtual void FillRectPoints(const POINT* from, const POINT* to, const LinePen* pen, BYTE alpha) = 0;
  // 14. The canvas's own dirty rectangles, read and written with the collector operations; null
  //     when the canvas keeps none. Owned by the canvas.
  virtual IDirtyRectCollector* GetDirtyRegion() = 0;
  // 15. Gives the canvas its size in pixels (a new size starts fully transparent, the same
  //     size keeps the pixels); a size of 0 or less gives an empty canvas on which every
  //     operation does nothing; a side above 16,384 is refused and the old size kept.
  virtual void SetSize(int width, int height) = 0;
  // 16. Binds the canvas to the window it presents into (null unbinds); the canvas does not own it.
  virtual void AttachWindow(HWND window) = 0;
  // 17. Opens painting (the window's paint handler or paint timer): takes the window's paint
  //     context when its update region is not empty, else a window context, and clears each
  //     dirty rectangle (those held now, and those added until EndDraw when added) to the
  //     canvas's background (opaque black for format 1, transparent otherwise), so that
  //     painting the same scene twice gives the same pixels.
  virtual void BeginDraw() = 0;
  // 18. Closes painting: the rectangles cleared since BeginDraw are copied to the window's
  //     screen image and the context is given back. Without a live window the drawing stays
  //     in the canvas only.
  virtual void EndDraw() = 0;
  // 19. Reserved; this module never calls it.
  virtual void Reserved19() = 0;
  // 20. Writes width and height into size[0] and size[1]; nothing for null.
  virtual void GetSize(int* size) = 0;
  // 21. Reserved; this module never calls it.
  virtual void Reserved21() = 0;
  // 22. Composites the rectangle (srcX, srcY, width, height) of another canvas OVER this one at
  //     (dstX, dstY); nothing for a null surface.
  virtual void BlitSurface(IPellCanvas* surface, int srcX, int srcY, int dstX, int dstY, int width, int height) = 0;
  // 23. Reserved; this module never calls it.
  virtual void Reserved23() = 0;
  // 24. The surface a layered window shows: non-null for formats 2 and 3 (the canvas itself or
  //     an object it owns), null for format 1.
  virtual ILayeredSurface* GetLayeredSurface() = 0;

 protected:
  ~IPellCanvas() = default;
};

// The layered surface of a format-2 canvas: the canvas operations, then three of its own. A
// layered window draws each dirty rectangle between BeginRect and EndRect and hands the bitmap
// to the platform's layered-window update.
struct ILayeredSurface : IPellCanvas {
  // 25. The bitmap sharing the surface's pixels (premultiplied); owned by the surface.
  virtual HBITMAP GetBitmap() = 0;
  // 26. Ends the drawing of the rectangle that BeginRect opened; drawing is no longer clipped.
  virtual void EndRect(const RECT* rect) = 0;
  // 27. Clears the rectangle to transparent and clips every drawing to it until EndRect; the
  //     two further arguments are always 0.
  virtual void BeginRect(const RECT* rect, int reserved1, int reserved2) = 0;

 protected:
  ~ILayeredSurface() = default;
};

}  // namespace Orvic
