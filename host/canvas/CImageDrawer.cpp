#include "canvas/CImageDrawer.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <string>

#include "canvas/CPellCanvas.h"
#include "canvas/IPixelSource.h"
#include "platform/Kernel.h"

namespace Orvic::Host {

namespace {

// Cairo keeps device coordinates in fixed point; beyond this a destination cannot be drawn
// faithfully, so it is not drawn at all.
constexpr std::int64_t kMaxCoordinate = std::int64_t{1} << 22;

bool FitsCoordinates(std::int64_t value) { return value > -kMaxCoordinate && value < kMaxCoordinate; }

// value modulo period, in 0..period.
double PositiveRemainder(double value, int period) {
  const double r = std::fmod(value, period);
  return r < 0 ? r + period : r;
}

// The channel times the colour's channel / 255, both 0..255, rounded.
std::uint32_t Scale255(std::uint32_t value, std::uint32_t factor) { return (value * factor + 127) / 255; }

// Writes the frame's pixels from (left, top), width x height of them, premultiplied and
// multiplied by the colour (kImageNoColor: none), to data at (toX, toY).
void ConvertPiece(const PixelFrame& frame, int left, int top, int width, int height, COLORREF color,
                  unsigned char* data, int stride, int toX, int toY) {
  const bool tinted = color != kImageNoColor;
  const std::uint32_t tintRed = color & 0xFFu;
  const std::uint32_t tintGreen = (color >> 8) & 0xFFu;
  const std::uint32_t tintBlue = (color >> 16) & 0xFFu;
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* in = frame.bits + static_cast<std::size_t>(top + y) * frame.stride + left * 4;
    auto* out = reinterpret_cast<std::uint32_t*>(data + static_cast<std::size_t>(toY + y) * stride) + toX;
    for (int x = 0; x < width; ++x, in += 4) {
      std::uint32_t blue = in[0];
      std::uint32_t green = in[1];
      std::uint32_t red = in[2];
      const std::uint32_t alpha = in[3];
      // Transparent and untinted opaque pixels, the most common ones, need no arithmetic.
      if (alpha == 0) {
        out[x] = 0;
        continue;
      }
      if (alpha == 0xFF && !tinted) {
        out[x] = 0xFF000000u | (red << 16) | (green << 8) | blue;
        continue;
      }
      if (tinted) {
        blue = Scale255(blue, tintBlue);
        green = Scale255(green, tintGreen);
        red = Scale255(red, tintRed);
      }
      out[x] = (alpha << 24) | (Scale255(red, alpha) << 16) | (Scale255(green, alpha) << 8) | Scale255(blue, alpha);
    }
  }
}

// The source pixels [first, last) of one dimension of the part that a drawing reads, and the
// amount its pattern coordinates move by (first, plus whole periods for a repeated tile).
struct SourceWindow {
  int first = 0;
  int last = 0;
  double shift = 0;
};

// The part of the source (0..size in one dimension) that the canvas area reads through the
// pattern matrix, with room for the bilinear filter; the whole size when the area reads it
// all. A repeated tile's window may run past the tile's edge (up to size pixels in all).
SourceWindow WindowOf(cairo_t* cr, const RECT& area, const cairo_matrix_t& toSource, bool columns, int size,
                      bool repeat) {
  constexpr double kFilterMargin = 2.0;
  const SourceWindow whole{0, size, 0};
  double low = HUGE_VAL;
  double high = -HUGE_VAL;
  const double xs[] = {static_cast<double>(area.left), static_cast<double>(area.right)};
  const double ys[] = {static_cast<double>(area.top), static_cast<double>(area.bottom)};
  for (double cornerX : xs) {
    for (double cornerY : ys) {
      double x = cornerX;
      double y = cornerY;
      cairo_device_to_user(cr, &x, &y);
      cairo_matrix_transform_point(&toSource, &x, &y);
      const double value = columns ? x : y;
      low = std::min(low, value);
      high = std::max(high, value);
    }
  }
  low -= kFilterMargin;
  high += kFilterMargin;
  if (!std::isfinite(low) || !std::isfinite(high) || high - low >= size) return whole;
  if (repeat) {
    const double periods = std::floor(low / size);
    const double from = low - periods * size;
    const double to = high - periods * size;
    // A window that crosses the tile's right or bottom edge goes on from its start: the
    // pixels are taken modulo the tile.
    const int first = static_cast<int>(std::floor(from));
    const int last = std::min(first + size, static_cast<int>(std::ceil(to)));
    if (last <= first) return whole;
    return SourceWindow{first, last, first + periods * size};
  }
  // Padded at the part's edges: a window inside the part reads the same pixels.
  const double clampedLow = std::clamp(std::floor(low), 0.0, static_cast<double>(size - 1));
  const double clampedHigh = std::clamp(std::ceil(high), clampedLow + 1, static_cast<double>(size));
  const int first = static_cast<int>(clampedLow);
  return SourceWindow{first, static_cast<int>(clampedHigh), static_cast<double>(first)};
}

// The window of the part (at partLeft, partTop, of the sizes) as a new premultiplied Cairo
// surface the caller destroys, a window beyond the part's edge continuing from its start;
// null when it cannot be made.
cairo_surface_t* PremultipliedWindow(const PixelFrame& frame, int partLeft, int partTop, int partWidth, int partHeight,
                                     const SourceWindow& columns, const SourceWindow& rows, COLORREF color) {
  const int width = columns.last - columns.first;
  const int height = rows.last - rows.first;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    return nullptr;
  }
  cairo_surface_flush(surface);
  unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  // At most two runs each way: up to the part's edge, then on from its start.
  const int columnsBefore = std::min(width, partWidth - columns.first);
  const int rowsBefore = std::min(height, partHeight - rows.first);
  const int columnRuns[2][3] = {{columns.first, columnsBefore, 0}, {0, width - columnsBefore, columnsBefore}};
  const int rowRuns[2][3] = {{rows.first, rowsBefore, 0}, {0, height - rowsBefore, rowsBefore}};
  for (const auto& r : rowRuns) {
    for (const auto& c : columnRuns) {
      if (r[1] <= 0 || c[1] <= 0) continue;
      ConvertPiece(frame, partLeft + c[0], partTop + r[0], c[1], r[1], color, data, stride, c[2], r[2]);
    }
  }
  cairo_surface_mark_dirty(surface);
  return surface;
}

bool IsUsable(const PixelFrame& frame) {
  return frame.bits != nullptr && frame.width > 0 && frame.height > 0 &&
         static_cast<std::int64_t>(frame.stride) >= static_cast<std::int64_t>(frame.width) * 4;
}

}  // namespace

int CImageDrawer::DrawImage(Orvic::IPellCanvas* canvas, IImageObject* image, const ImageDrawParams* params) {
  if (canvas == nullptr || image == nullptr || params == nullptr) return 0;
  auto* target = dynamic_cast<CPellCanvas*>(canvas);
  auto* pixels = dynamic_cast<IPixelSource*>(image);
  if (target == nullptr || pixels == nullptr) return 0;
  const ImageDrawParams& p = *params;
  if (p.operation != kImageOpStretch && p.operation != kImageOpTile && p.operation != kImageOpCircle) return 0;
  PixelFrame frame;
  if (!pixels->GetFramePixels(p.frame, &frame) || !IsUsable(frame)) return 0;
  if (p.srcWidth <= 0 || p.srcHeight <= 0) return 0;

  // The source rectangle, cut to the frame.
  const std::int64_t srcLeft = std::max<std::int64_t>(p.srcX, 0);
  const std::int64_t srcTop = std::max<std::int64_t>(p.srcY, 0);
  const std::int64_t srcRight = std::min<std::int64_t>(static_cast<std::int64_t>(p.srcX) + p.srcWidth, frame.width);
  const std::int64_t srcBottom = std::min<std::int64_t>(static_cast<std::int64_t>(p.srcY) + p.srcHeight, frame.height);
  if (srcRight <= srcLeft || srcBottom <= srcTop) return 0;
  const int partLeft = static_cast<int>(srcLeft);
  const int partTop = static_cast<int>(srcTop);
  const int partWidth = static_cast<int>(srcRight - srcLeft);
  const int partHeight = static_cast<int>(srcBottom - srcTop);

  if (p.mixEffect != kImageMixPlain && !m_mixEffectReported) {
    // Plain drawing is the one mix effect drawn as such; the others are drawn as it.
    m_mixEffectReported = true;
    const std::wstring line =
        L"[GaxCanvas] Mix effect " + std::to_wstring(p.mixEffect) + L" is not supported; drawn as plain drawing.\n";
    plat::OutputDebugStringW(line.c_str());
  }

  // The destination box; a negative width or height mirrors it.
  const std::int64_t destX = p.destX;
  const std::int64_t destY = p.destY;
  const std::int64_t boxLeft = std::min(destX, destX + p.destWidth);
  const std::int64_t boxTop = std::min(destY, destY + p.destHeight);
  const std::int64_t boxRight = std::max(destX, destX + p.destWidth);
  const std::int64_t boxBottom = std::max(destY, destY + p.destHeight);
  if (!FitsCoordinates(boxLeft) || !FitsCoordinates(boxTop) || !FitsCoordinates(boxRight) ||
      !FitsCoordinates(boxBottom)) {
    return 0;
  }
  if (p.alpha == 0 || boxRight == boxLeft || boxBottom == boxTop) return 1;

  RECT area = target->DrawableArea();
  // In stretch mode the last rectangle is a clip when it is one; otherwise it holds insets.
  const RECT& clip = p.clipOrInsets;
  if (p.operation == kImageOpStretch && clip.right > clip.left && clip.bottom > clip.top) {
    area = RECT{std::max(area.left, clip.left), std::max(area.top, clip.top), std::min(area.right, clip.right),
                std::min(area.bottom, clip.bottom)};
  }
  // A turn goes around a point measured from the destination's top-left corner.
  const bool turned = p.inset1 != 0;
  const std::int64_t pivotX = boxLeft + p.inset2;
  const std::int64_t pivotY = boxTop + p.inset3;
  if (turned && (!FitsCoordinates(pivotX) || !FitsCoordinates(pivotY))) return 0;
  if (!turned) {
    area =
        RECT{std::max<LONG>(area.left, static_cast<LONG>(boxLeft)), std::max<LONG>(area.top, static_cast<LONG>(boxTop)),
             std::min<LONG>(area.right, static_cast<LONG>(boxRight)),
             std::min<LONG>(area.bottom, static_cast<LONG>(boxBottom))};
  }
  if (area.right <= area.left || area.bottom <= area.top) return 1;

  cairo_t* cr = cairo_create(target->CairoSurface());
  cairo_rectangle(cr, area.left, area.top, area.right - area.left, area.bottom - area.top);
  cairo_clip(cr);
  if (turned) {
    cairo_translate(cr, static_cast<double>(pivotX), static_cast<double>(pivotY));
    cairo_rotate(cr, static_cast<double>(p.insetFloat) * std::numbers::pi / 180.0);
    cairo_translate(cr, -static_cast<double>(pivotX), -static_cast<double>(pivotY));
    cairo_rectangle(cr, static_cast<double>(boxLeft), static_cast<double>(boxTop),
                    static_cast<double>(boxRight - boxLeft), static_cast<double>(boxBottom - boxTop));
    cairo_clip(cr);
  }

  // The pattern maps the (unturned) canvas point to the source part: u and v run from the
  // destination's origin, mirrored with it.
  const double signX = p.destWidth < 0 ? -1.0 : 1.0;
  const double signY = p.destHeight < 0 ? -1.0 : 1.0;
  cairo_matrix_t toSource;
  if (p.operation == kImageOpStretch) {
    const double scaleX = signX * partWidth / static_cast<double>(boxRight - boxLeft);
    const double scaleY = signY * partHeight / static_cast<double>(boxBottom - boxTop);
    cairo_matrix_init(&toSource, scaleX, 0, 0, scaleY, -scaleX * static_cast<double>(destX),
                      -scaleY * static_cast<double>(destY));
  } else {
    const double phaseX = static_cast<double>(p.tilePhaseX) - partLeft;
    const double phaseY = static_cast<double>(p.tilePhaseY) - partTop;
    // Repeating is periodic, so only the remainder of the shift matters; it stays small.
    cairo_matrix_init(&toSource, signX, 0, 0, signY,
                      PositiveRemainder(-signX * static_cast<double>(destX) + phaseX, partWidth),
                      PositiveRemainder(-signY * static_cast<double>(destY) + phaseY, partHeight));
    if (p.operation == kImageOpCircle) {
      // The ellipse inscribed in the box where the tile at the destination's origin lies.
      const double ax = static_cast<double>(destX) - signX * phaseX;
      const double bx = ax + signX * partWidth;
      const double ay = static_cast<double>(destY) - signY * phaseY;
      const double by = ay + signY * partHeight;
      if (std::fabs(ax) >= kMaxCoordinate || std::fabs(ay) >= kMaxCoordinate) {
        // So far away that it meets no canvas: nothing shows.
        cairo_destroy(cr);
        return 1;
      }
      cairo_save(cr);
      cairo_translate(cr, (ax + bx) / 2, (ay + by) / 2);
      cairo_scale(cr, partWidth / 2.0, partHeight / 2.0);
      cairo_arc(cr, 0, 0, 1, 0, 2 * std::numbers::pi);
      cairo_restore(cr);
      cairo_clip(cr);
    }
  }
  // Only the pixels the drawn area reads are made ready, so that the cost follows what is
  // drawn and not the size the image declares.
  // The window follows the destination on the canvas, never the clip, so that drawing a
  // destination in pieces reads the same pixels the same way as drawing it whole.
  const RECT drawable = target->DrawableArea();
  const RECT readArea =
      turned ? drawable
             : RECT{std::max<LONG>(drawable.left, static_cast<LONG>(boxLeft)),
                    std::max<LONG>(drawable.top, static_cast<LONG>(boxTop)),
                    std::min<LONG>(drawable.right, static_cast<LONG>(boxRight)),
                    std::min<LONG>(drawable.bottom, static_cast<LONG>(boxBottom))};
  const bool repeat = p.operation != kImageOpStretch;
  const SourceWindow columns = WindowOf(cr, readArea, toSource, true, partWidth, repeat);
  const SourceWindow rows = WindowOf(cr, readArea, toSource, false, partHeight, repeat);
  cairo_surface_t* source =
      PremultipliedWindow(frame, partLeft, partTop, partWidth, partHeight, columns, rows, p.color);
  if (source == nullptr) {
    cairo_destroy(cr);
    return 0;
  }
  toSource.x0 -= columns.shift;
  toSource.y0 -= rows.shift;
  cairo_pattern_t* pattern = cairo_pattern_create_for_surface(source);
  cairo_pattern_set_matrix(pattern, &toSource);
  const bool natural = p.operation != kImageOpStretch && !turned;
  cairo_pattern_set_filter(pattern, natural ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_BILINEAR);
  cairo_pattern_set_extend(pattern, p.operation == kImageOpStretch ? CAIRO_EXTEND_PAD : CAIRO_EXTEND_REPEAT);
  cairo_set_source(cr, pattern);
  cairo_paint_with_alpha(cr, p.alpha / 255.0);
  cairo_pattern_destroy(pattern);
  cairo_destroy(cr);
  cairo_surface_destroy(source);
  cairo_surface_flush(target->CairoSurface());
  return 1;
}

}  // namespace Orvic::Host
