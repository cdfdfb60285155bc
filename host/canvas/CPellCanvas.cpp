/*
 * Keeps one block of 32-bit pixels under three handles at once, a GDI bitmap, a pixman image and a
 * Cairo surface, which SetSize makes and FreePixels drops together. The drawing calls reduce their
 * shape to rectangles cut to DrawableArea, and end in FillRects or BlitPixels, which write through
 * pixman and then tell Cairo that the memory changed. BeginDraw picks the window context and
 * clears the dirty rectangles, those added later arrive through OnDirtyRectAdded, and EndDraw
 * copies them all to the window. Until SetSize has made pixels, drawing does nothing.
 */
#include "canvas/CPellCanvas.h"

#include <algorithm>

#include "canvas/PenLine.h"
#include "platform/Gdi.h"

namespace Orvic::Host {

namespace {

// What BeginDraw clears a dirty rectangle to: the opaque background of a window canvas, the
// transparent one of a canvas with alpha.
constexpr std::uint32_t kOpaqueBlack = 0xFF000000u;
constexpr std::uint32_t kTransparent = 0x00000000u;

// The colour at the alpha as pixman takes it: premultiplied, 16 bits a channel, each an exact
// 8-bit value so that the pixels drawn are c * alpha / 255, rounded.
pixman_color_t PremultipliedColor(COLORREF color, BYTE alpha) {
  auto channel = [alpha](unsigned value) {
    // Adding 127 rounds to the nearest value: 200 at alpha 128 gives (25600 + 127) / 255 = 100.
    // Times 257 repeats that byte in both halves of the 16 bits (0x6464), so narrowing back to 8
    // bits yields 100 again.
    return static_cast<std::uint16_t>((value * alpha + 127) / 255 * 257);
  };
  pixman_color_t out;
  // A COLORREF has red in its low byte, the reverse of an a8r8g8b8 pixel, so the two cannot be
  // exchanged as whole words.
  out.red = channel(color & 0xFFu);
  out.green = channel((color >> 8) & 0xFFu);
  out.blue = channel((color >> 16) & 0xFFu);
  out.alpha = static_cast<std::uint16_t>(alpha * 257);
  return out;
}

// Widens a pixel that is already premultiplied, so alpha is not applied again: 0xFF000000 becomes
// alpha 65535 with all colours 0.
pixman_color_t PixelColor(std::uint32_t pixel) {
  auto wide = [](std::uint32_t byte) { return static_cast<std::uint16_t>((byte & 0xFFu) * 257); };
  pixman_color_t out;
  out.alpha = wide(pixel >> 24);
  out.red = wide(pixel >> 16);
  out.green = wide(pixel >> 8);
  out.blue = wide(pixel);
  return out;
}

bool IsEmptyRect(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

RECT Intersection(const RECT& a, const RECT& b) {
  RECT out{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
           std::min(a.bottom, b.bottom)};
  // Rectangles that do not meet would leave inverted edges (0..10 and 20..30 give left 20, right
  // 10); callers get all zeros instead.
  return IsEmptyRect(out) ? RECT{} : out;
}

pixman_box32_t Box(const RECT& r) { return pixman_box32_t{r.left, r.top, r.right, r.bottom}; }

}  // namespace

CPellCanvas::CPellCanvas(std::uint32_t componentId, int format)
    : TCanvasComponent<Orvic::ILayeredSurface>(componentId), m_format(format) {}

CPellCanvas::~CPellCanvas() {
  // Must come before FreePixels: an open paint still copies from the bitmap and has a window
  // context to give back.
  EndDraw();
  FreePixels();
}

void CPellCanvas::FreePixels() {
  // The Cairo surface and the pixman image only borrow the bitmap's memory, so they go before the
  // bitmap that owns it.
  if (m_cairo != nullptr) cairo_surface_destroy(m_cairo);
  if (m_pixman != nullptr) pixman_image_unref(m_pixman);
  if (m_bitmap != nullptr) plat::DeleteObject(m_bitmap);
  m_cairo = nullptr;
  m_pixman = nullptr;
  m_bitmap = nullptr;
  m_bits = nullptr;
  m_width = 0;
  m_height = 0;
}

RECT CPellCanvas::DrawableArea() const {
  const RECT canvas{0, 0, m_width, m_height};
  if (m_bits == nullptr) return RECT{};
  // The open rectangle is stored as the caller gave it and is cut here: (80, 40, 120, 60) on a 100
  // by 50 canvas leaves (80, 40, 100, 50).
  return m_rectOpen ? Intersection(canvas, m_openRect) : canvas;
}

void CPellCanvas::SetSize(int width, int height) {
  if (width <= 0 || height <= 0) {
    FreePixels();
    return;
  }
  if (width > plat::kMaxBitmapSide || height > plat::kMaxBitmapSide) return;
  // Asking for the present size keeps the pixels as they are, without clearing them.
  if (width == m_width && height == m_height && m_bits != nullptr) return;

  plat::BITMAPINFO info{};
  info.bmiHeader.biWidth = width;
  // A negative height makes a top-down bitmap, with row 0 first in memory as pixman and Cairo
  // expect.
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biBitCount = plat::kBitsPerPixel;
  void* bits = nullptr;
  HBITMAP bitmap = plat::CreateDIBSection(nullptr, &info, plat::DIB_RGB_COLORS, &bits, nullptr, 0);
  if (bitmap == nullptr || bits == nullptr) return;
  plat::BitmapSurface surface;
  const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, width);
  // All three handles walk the same rows, so a bitmap whose stride differs from Cairo's cannot be
  // shared and is given up.
  if (!plat::GetBitmapSurface(bitmap, &surface) || surface.stride != stride) {
    plat::DeleteObject(bitmap);
    return;
  }
  auto* pixels = static_cast<std::uint8_t*>(bits);
  pixman_image_t* image =
      pixman_image_create_bits(PIXMAN_a8r8g8b8, width, height, reinterpret_cast<std::uint32_t*>(pixels), stride);
  cairo_surface_t* cairo = cairo_image_surface_create_for_data(pixels, CAIRO_FORMAT_ARGB32, width, height, stride);
  // Cairo reports failure through the status of the surface it returns, not by null, and such a
  // surface may still be destroyed.
  if (image == nullptr || cairo_surface_status(cairo) != CAIRO_STATUS_SUCCESS) {
    if (image != nullptr) pixman_image_unref(image);
    cairo_surface_destroy(cairo);
    plat::DeleteObject(bitmap);
    return;
  }
  // The old pixels go only once every new handle exists, so each failure above leaves the canvas
  // usable at its old size.
  FreePixels();
  m_bitmap = bitmap;
  m_bits = pixels;
  m_pixman = image;
  m_cairo = cairo;
  m_width = width;
  m_height = height;
}

void CPellCanvas::GetSize(int* size) {
  if (size == nullptr) return;
  size[0] = m_width;
  size[1] = m_height;
}

void CPellCanvas::FillRects(const std::vector<RECT>& rects, COLORREF color, BYTE alpha) {
  // Alpha 0 composited OVER changes nothing, so it is skipped.
  if (alpha == 0 || m_pixman == nullptr || rects.empty()) return;
  std::vector<pixman_box32_t> boxes;
  boxes.reserve(rects.size());
  for (const RECT& r : rects) boxes.push_back(Box(r));
  const pixman_color_t source = PremultipliedColor(color, alpha);
  pixman_image_fill_boxes(PIXMAN_OP_OVER, m_pixman, &source, static_cast<int>(boxes.size()), boxes.data());
  cairo_surface_mark_dirty(m_cairo);
}

void CPellCanvas::SetPixels(const RECT& area, std::uint32_t pixel) {
  // Cut to the whole canvas, not to DrawableArea, so a dirty rectangle is cleared in full even
  // while BeginRect's rectangle is open.
  const RECT r = Intersection(area, RECT{0, 0, m_width, m_height});
  if (m_pixman == nullptr || IsEmptyRect(r)) return;
  const pixman_box32_t box = Box(r);
  const pixman_color_t color = PixelColor(pixel);
  // SRC replaces the pixels; OVER with a transparent colour would leave the old ones standing.
  pixman_image_fill_boxes(PIXMAN_OP_SRC, m_pixman, &color, 1, &box);
  cairo_surface_mark_dirty(m_cairo);
}

void CPellCanvas::FillRect(const RECT* rect, COLORREF color, BYTE alpha) {
  if (rect == nullptr) return;
  const RECT r = Intersection(*rect, DrawableArea());
  if (!IsEmptyRect(r)) FillRects({r}, color, alpha);
}

void CPellCanvas::FrameRect(const RECT* rect, COLORREF color, BYTE alpha, const RECT* clip) {
  if (rect == nullptr || IsEmptyRect(*rect)) return;
  const RECT area = clip != nullptr ? Intersection(DrawableArea(), *clip) : DrawableArea();
  const RECT& r = *rect;
  // Four sides that never share a pixel, so the corners blend once.
  std::vector<RECT> sides{RECT{r.left, r.top, r.right, r.top + 1}};
  // For (0, 0, 5, 4) the sides are (0, 0, 5, 1), (0, 3, 5, 4), (0, 1, 1, 3) and (4, 1, 5, 3). A
  // rectangle one pixel high has no separate bottom, and one a pixel wide no separate right side.
  if (r.bottom - 1 > r.top) sides.push_back(RECT{r.left, r.bottom - 1, r.right, r.bottom});
  if (r.bottom - r.top > 2) {
    sides.push_back(RECT{r.left, r.top + 1, r.left + 1, r.bottom - 1});
    if (r.right - 1 > r.left) sides.push_back(RECT{r.right - 1, r.top + 1, r.right, r.bottom - 1});
  }
  std::vector<RECT> shown;
  // The sides are cut after they are built from the full rectangle, so a frame partly outside the
  // area does not gain an edge along the cut.
  for (const RECT& side : sides) {
    const RECT cut = Intersection(side, area);
    if (!IsEmptyRect(cut)) shown.push_back(cut);
  }
  FillRects(shown, color, alpha);
}

void CPellCanvas::DrawLine(const POINT* from, const POINT* to, COLORREF color, BYTE alpha) {
  if (from == nullptr || to == nullptr) return;
  // PenLineRects cuts to the area itself, as FillRects needs: (2, 5) to (6, 5) comes back as the
  // single rectangle (2, 5, 6, 6).
  FillRects(PenLineRects(*from, *to, 1, kLineStyleSolid, DrawableArea()), color, alpha);
}

// The points are the ends of a pen line, not corners of a box: with width 3, (2, 5) to (6, 5)
// covers rows 4 to 6.
void CPellCanvas::FillRectPoints(const POINT* from, const POINT* to, const LinePen* pen, BYTE alpha) {
  if (from == nullptr || to == nullptr || pen == nullptr) return;
  FillRects(PenLineRects(*from, *to, pen->width, pen->style, DrawableArea()), pen->color, alpha);
}

void CPellCanvas::BlitSurface(Orvic::IPellCanvas* surface, int srcX, int srcY, int dstX, int dstY, int width,
                              int height) {
  if (surface == nullptr || m_pixman == nullptr || width <= 0 || height <= 0) return;
  // The cast also reaches canvases of the normal format, for which GetLayeredSurface answers null.
  if (auto* own = dynamic_cast<CPellCanvas*>(surface)) {
    if (own->m_pixman != nullptr) {
      BlitPixels(own->m_pixman, own->m_width, own->m_height, own == this, srcX, srcY, dstX, dstY, width, height);
    }
    return;
  }
  // A canvas of another module shows its pixels through its layered surface's bitmap.
  Orvic::ILayeredSurface* layered = surface->GetLayeredSurface();
  plat::BitmapSurface pixels;
  if (layered == nullptr || !plat::GetBitmapSurface(layered->GetBitmap(), &pixels) || pixels.bits == nullptr) return;
  pixman_image_t* source = pixman_image_create_bits(PIXMAN_a8r8g8b8, pixels.width, pixels.height,
                                                    reinterpret_cast<std::uint32_t*>(pixels.bits), pixels.stride);
  if (source == nullptr) return;
  // Comparing the memory, not the objects, notices a surface that shares this canvas's pixels. The
  // image made above only wraps those pixels, so the unref below leaves them alone.
  BlitPixels(source, pixels.width, pixels.height, pixels.bits == m_bits, srcX, srcY, dstX, dstY, width, height);
  pixman_image_unref(source);
}

void CPellCanvas::BlitPixels(pixman_image_t* source, int sourceWidth, int sourceHeight, bool sameSurface, int srcX,
                             int srcY, int dstX, int dstY, int width, int height) {
  // Worked in 64 bits: callers may pass any int. The copied part has pixels on both sides.
  const std::int64_t shiftX = static_cast<std::int64_t>(srcX) - dstX;
  const std::int64_t shiftY = static_cast<std::int64_t>(srcY) - dstY;
  const RECT area = DrawableArea();
  // -shiftX is where source column 0 lands. With srcX -5, dstX 10, width 20 and a source 8 wide,
  // shiftX is -15, so left is 15, right is 23 and the copy starts at source column 0.
  const std::int64_t left = std::max<std::int64_t>({dstX, -shiftX, area.left});
  const std::int64_t top = std::max<std::int64_t>({dstY, -shiftY, area.top});
  const std::int64_t right =
      std::min<std::int64_t>({static_cast<std::int64_t>(dstX) + width, sourceWidth - shiftX, area.right});
  const std::int64_t bottom =
      std::min<std::int64_t>({static_cast<std::int64_t>(dstY) + height, sourceHeight - shiftY, area.bottom});
  if (right <= left || bottom <= top) return;
  const int w = static_cast<int>(right - left);
  const int h = static_cast<int>(bottom - top);
  const int x = static_cast<int>(left);
  const int y = static_cast<int>(top);
  const int sx = static_cast<int>(left + shiftX);
  const int sy = static_cast<int>(top + shiftY);
  if (!sameSurface) {
    pixman_image_composite32(PIXMAN_OP_OVER, source, nullptr, m_pixman, sx, sy, 0, 0, x, y, w, h);
  } else {
    // Within one surface the copy would read pixels it has just written: take them aside first.
    pixman_image_t* aside = pixman_image_create_bits(PIXMAN_a8r8g8b8, w, h, nullptr, 0);
    if (aside == nullptr) return;
    // SRC carries the pixels over with their alpha unchanged, so the blend happens once, in the
    // next step.
    pixman_image_composite32(PIXMAN_OP_SRC, source, nullptr, aside, sx, sy, 0, 0, 0, 0, w, h);
    pixman_image_composite32(PIXMAN_OP_OVER, aside, nullptr, m_pixman, 0, 0, 0, 0, x, y, w, h);
    pixman_image_unref(aside);
  }
  cairo_surface_mark_dirty(m_cairo);
}

Orvic::ILayeredSurface* CPellCanvas::GetLayeredSurface() {
  return m_format == kCanvasFormatNormal ? nullptr : this;
}

// Rectangles do not nest: a second call replaces the first, and one EndRect opens the whole canvas
// again.
void CPellCanvas::BeginRect(const RECT* rect, int /*reserved1*/, int /*reserved2*/) {
  if (rect == nullptr) return;
  m_openRect = *rect;
  m_rectOpen = true;
  SetPixels(*rect, kTransparent);
}

void CPellCanvas::EndRect(const RECT* /*rect*/) { m_rectOpen = false; }

void CPellCanvas::AttachWindow(HWND window) {
  // A paint under way belongs to the window it began on.
  EndDraw();
  m_window = window;
}

void CPellCanvas::BeginDraw() {
  // A repeated call is ignored, so a single EndDraw closes the paint.
  if (m_drawing) return;
  m_drawing = true;
  m_origin = POINT{};
  if (m_window != nullptr && plat::IsWindow(m_window)) {
    if (HDC window = plat::GetDC(m_window)) {
      RECT kept{};
      // Asked on a plain context before BeginPaint, whose context is clipped to the update region
      // and would put the origin at the damaged part.
      if (plat::GetClipBox(window, &kept) > plat::NULLREGION) m_origin = POINT{kept.left, kept.top};
      plat::ReleaseDC(m_window, window);
    }
    RECT update{};
    // With nothing to update, BeginPaint's context would clip all output away, so a plain one is
    // taken. m_paintDc records which call EndDraw must pair.
    if (plat::GetUpdateRect(m_window, &update, FALSE)) {
      m_dc = plat::BeginPaint(m_window, &m_paint);
      m_paintDc = m_dc != nullptr;
    } else {
      m_dc = plat::GetDC(m_window);
    }
  }
  m_drawnRects.clear();
  for (const RECT& rect : m_dirty.Rects()) OnDirtyRectAdded(rect);
  m_dirty.SetSink(this);
}

// A rectangle has to be added before its contents are drawn, since adding it wipes what is there.
void CPellCanvas::OnDirtyRectAdded(const RECT& rect) {
  // Cleared before the scene draws, so that painting the same scene twice gives the same pixels.
  m_drawnRects.push_back(rect);
  SetPixels(rect, m_format == kCanvasFormatNormal ? kOpaqueBlack : kTransparent);
}

void CPellCanvas::EndDraw() {
  if (!m_drawing) return;
  m_drawing = false;
  m_dirty.SetSink(nullptr);
  if (m_dc != nullptr && m_bitmap != nullptr && !m_drawnRects.empty()) {
    HDC memory = plat::CreateCompatibleDC(nullptr);
    HGDIOBJ previous = memory != nullptr ? plat::SelectObject(memory, m_bitmap) : nullptr;
    // A null answer means the bitmap was not selected, so nothing is copied, but the window
    // context is still given back below.
    if (previous != nullptr) {
      for (const RECT& drawn : m_drawnRects) {
        // The rectangles were recorded uncut and may reach past the canvas.
        const RECT r = Intersection(drawn, RECT{0, 0, m_width, m_height});
        if (IsEmptyRect(r)) continue;
        // With m_origin (30, 0), the rectangle (10, 5, 20, 15) lands at (40, 5) in the window.
        plat::BitBlt(m_dc, r.left + m_origin.x, r.top + m_origin.y, r.right - r.left, r.bottom - r.top, memory, r.left,
                     r.top, plat::SRCCOPY);
      }
      // GDI does not delete a bitmap that is still selected, so it is taken out for a later
      // FreePixels.
      plat::SelectObject(memory, previous);
    }
    if (memory != nullptr) plat::DeleteDC(memory);
  }
  if (m_dc != nullptr) {
    if (m_paintDc) {
      plat::EndPaint(m_window, &m_paint);
    } else {
      plat::ReleaseDC(m_window, m_dc);
    }
  }
  // BeginDraw leaves m_dc as it finds it when there is no window, so a stale context must not
  // remain.
  m_dc = nullptr;
  m_paintDc = false;
  m_paint = plat::PAINTSTRUCT{};
  m_drawnRects.clear();
}

}  // namespace Orvic::Host
