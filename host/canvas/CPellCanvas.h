// The canvases 209 (format 1), 802 (format 2) and 812 (format 3, as format 2): 32-bit
// premultiplied BGRA pixels held by a platform bitmap, drawn through pixman and, for images,
// through a Cairo image surface over the same memory. Every operation composites OVER with a
// constant alpha inside the drawable area: the canvas, cut to the rectangle a layered
// surface's BeginRect opened.
//
// A window canvas paints between BeginDraw and EndDraw: each rectangle of its dirty region is
// cleared first (opaque black for format 1, transparent for the others), and EndDraw copies
// what was cleared and drawn into the window's screen image. It covers the part of the client
// area the window keeps pixels for (the clip box of the window's context), from that part's
// top-left: all of it, but for a child window larger than its top-level window the part that
// window can show. Formats 2 and 3 are their own layered surface; the bitmap GetBitmap answers
// is the canvas's pixels.
#pragma once

#include <cairo.h>
#include <pixman.h>

#include <cstdint>
#include <vector>

#include "canvas/CCanvasDirtyRegion.h"
#include "canvas/TCanvasComponent.h"
#include "orvic/IPellCanvas.h"
#include "platform/User.h"

namespace Orvic::Host {

class CPellCanvas final : public TCanvasComponent<Orvic::ILayeredSurface>, private IDirtyRectSink {
 public:
  CPellCanvas(std::uint32_t componentId, int format);

  int GetPixelFormat() override { return m_format; }
  void FillRect(const RECT* rect, COLORREF color, BYTE alpha) override;
  void FrameRect(const RECT* rect, COLORREF color, BYTE alpha, const RECT* clip) override;
  void DrawLine(const POINT* from, const POINT* to, COLORREF color, BYTE alpha) override;
  void FillRectPoints(const POINT* from, const POINT* to, const LinePen* pen, BYTE alpha) override;
  IDirtyRectCollector* GetDirtyRegion() override { return &m_dirty; }
  // Sides above kMaxBitmapSide are refused (the old size stays), as is a size the platform
  // cannot make a bitmap for; a new size starts fully transparent.
  void SetSize(int width, int height) override;
  void AttachWindow(HWND window) override;
  void BeginDraw() override;
  void EndDraw() override;
  void Reserved19() override {}
  void GetSize(int* size) override;
  void Reserved21() override {}
  void BlitSurface(Orvic::IPellCanvas* surface, int srcX, int srcY, int dstX, int dstY, int width,
                   int height) override;
  void Reserved23() override {}
  Orvic::ILayeredSurface* GetLayeredSurface() override;
  HBITMAP GetBitmap() override { return m_bitmap; }
  void EndRect(const RECT* rect) override;
  void BeginRect(const RECT* rect, int reserved1, int reserved2) override;

  // For the drawers of this module: the pixels as a Cairo image surface (null for an empty
  // canvas), valid until the size changes; owned by the canvas. Callers flush it when done.
  cairo_surface_t* CairoSurface() const { return m_cairo; }
  // Where drawing may touch the pixels; empty for an empty canvas.
  RECT DrawableArea() const;

 private:
  ~CPellCanvas() override;

  void FreePixels();
  // Composites the colour OVER each rectangle; they lie inside the drawable area.
  void FillRects(const std::vector<RECT>& rects, COLORREF color, BYTE alpha);
  // Sets every pixel of the area (cut to the canvas) to the premultiplied pixel.
  void SetPixels(const RECT& area, std::uint32_t pixel);
  void OnDirtyRectAdded(const RECT& rect) override;
  // Composites a rectangle of another canvas's pixels OVER these.
  void BlitPixels(pixman_image_t* source, int sourceWidth, int sourceHeight, bool sameSurface, int srcX, int srcY,
                  int dstX, int dstY, int width, int height);

  const int m_format;
  int m_width = 0;
  int m_height = 0;
  HBITMAP m_bitmap = nullptr;
  std::uint8_t* m_bits = nullptr;
  pixman_image_t* m_pixman = nullptr;
  cairo_surface_t* m_cairo = nullptr;

  bool m_rectOpen = false;  // between BeginRect and EndRect
  RECT m_openRect{};
  CCanvasDirtyRegion m_dirty;

  HWND m_window = nullptr;
  bool m_drawing = false;  // between BeginDraw and EndDraw
  HDC m_dc = nullptr;
  bool m_paintDc = false;  // m_dc came from BeginPaint
  POINT m_origin{};        // the client point of the window the canvas's first pixel stands for
  plat::PAINTSTRUCT m_paint{};
  std::vector<RECT> m_drawnRects;  // cleared at or after BeginDraw, shown by EndDraw
};

}  // namespace Orvic::Host
