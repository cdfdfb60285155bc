/*
 * Owns a block of 32-bit pixels and copies rectangles within it, between two surfaces, or to and
 * from plain byte buffers. A surface may have a zero side, and then holds no pixel block at all.
 * The area copies return early on an empty rectangle but do not clip, so callers pass areas that
 * lie inside the surfaces involved.
 */
#include "platform/gdi/BitmapSurface.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace plat::detail {
namespace {

bool SideAllowed(int side) { return side >= 0 && side <= kMaxBitmapSide; }

std::size_t RowBytes(const RECT& area) { return static_cast<std::size_t>(area.right - area.left) * kBytesPerPixel; }

}  // namespace

// Null means either no pixels or no memory. Callers tell them apart by checking that both sides
// are above zero. The sides are widened before multiplying so the product is not computed in int.
std::unique_ptr<std::uint32_t[]> CBitmapSurface::Allocate(int width, int height) {
  const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  if (count == 0) return nullptr;
  // Value-initialised: a new bitmap is transparent black, and a failed allocation is an
  // answer (null), not an exception.
  return std::unique_ptr<std::uint32_t[]>(new (std::nothrow) std::uint32_t[count]());
}

std::shared_ptr<CBitmapSurface> CBitmapSurface::Create(int width, int height) {
  if (!SideAllowed(width) || !SideAllowed(height)) return nullptr;
  std::shared_ptr<CBitmapSurface> surface(new (std::nothrow) CBitmapSurface);
  if (!surface) return nullptr;
  surface->m_pixels = Allocate(width, height);
  if (!surface->m_pixels && width > 0 && height > 0) return nullptr;
  surface->m_width = width;
  surface->m_height = height;
  return surface;
}

BitmapSurface CBitmapSurface::View() { return BitmapSurface{m_width, m_height, Stride(), Bits()}; }

// Keeps the top-left part that both sizes share; new pixels stay zero. Going from 4x3 to 2x5 keeps
// two columns of three rows and leaves two zero rows below. Members change only after the
// allocation has succeeded, so a failed call leaves the surface as it was.
bool CBitmapSurface::Resize(int width, int height) {
  // The same size keeps the block, and pointers into it stay valid. Any other successful resize
  // replaces it, and pointers taken earlier dangle.
  if (width == m_width && height == m_height) return true;
  if (!SideAllowed(width) || !SideAllowed(height)) return false;
  std::unique_ptr<std::uint32_t[]> pixels = Allocate(width, height);
  if (!pixels && width > 0 && height > 0) return false;
  const int keepWidth = std::min(width, m_width);
  // With no shared columns one of the blocks may be null, so no row is copied.
  const int keepHeight = keepWidth > 0 ? std::min(height, m_height) : 0;
  for (int y = 0; y < keepHeight; ++y) {
    std::memcpy(pixels.get() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width),
                m_pixels.get() + static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width),
                static_cast<std::size_t>(keepWidth) * kBytesPerPixel);
  }
  m_pixels = std::move(pixels);
  m_width = width;
  m_height = height;
  return true;
}

// The area is in destination coordinates; the pixel at (x, y) comes from (x + shiftX, y + shiftY)
// in the source. Both rectangles must lie inside their surfaces.
void CBitmapSurface::CopyArea(const CBitmapSurface& source, const RECT& area, int shiftX, int shiftY) {
  if (area.right <= area.left || area.bottom <= area.top) return;
  const std::size_t rowBytes = RowBytes(area);
  const std::size_t sourceStride = static_cast<std::size_t>(source.Stride());
  const std::size_t stride = static_cast<std::size_t>(Stride());
  const std::uint8_t* from = source.Bits() + static_cast<std::size_t>(area.top + shiftY) * sourceStride +
                             static_cast<std::size_t>(area.left + shiftX) * kBytesPerPixel;
  std::uint8_t* to = Bits() + static_cast<std::size_t>(area.top) * stride +
                     static_cast<std::size_t>(area.left) * kBytesPerPixel;
  const int rows = area.bottom - area.top;
  // Within one surface, a source below the destination is read top-down and one above it
  // bottom-up, so no row is overwritten before it is read; memmove covers sideways overlap.
  if (&source == this && shiftY < 0) {
    // With rows 1 to 3 as the area and shiftY -1, row 2 goes to 3, then 1 to 2, then 0 to 1. The
    // other order would spread row 0 over all three.
    for (int row = rows - 1; row >= 0; --row) {
      std::memmove(to + static_cast<std::size_t>(row) * stride, from + static_cast<std::size_t>(row) * sourceStride,
                   rowBytes);
    }
    return;
  }
  for (int row = 0; row < rows; ++row) {
    std::memmove(to + static_cast<std::size_t>(row) * stride, from + static_cast<std::size_t>(row) * sourceStride,
                 rowBytes);
  }
}

// Rows are packed without gaps, so out needs room for width times height pixels of the area: 120
// bytes for 10x3.
void CBitmapSurface::ReadArea(const RECT& area, std::uint8_t* out) const {
  if (area.right <= area.left || area.bottom <= area.top) return;
  const std::size_t rowBytes = RowBytes(area);
  const std::size_t stride = static_cast<std::size_t>(Stride());
  for (int y = area.top; y < area.bottom; ++y) {
    std::memcpy(out, Bits() + static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(area.left) * kBytesPerPixel,
                rowBytes);
    out += rowBytes;
  }
}

// The input starts at the area's first pixel, not the surface's origin. Its own stride lets rows
// come from a wider or padded buffer; for data packed by ReadArea it is the area's width in bytes.
void CBitmapSurface::WriteArea(const RECT& area, const std::uint8_t* in, std::size_t inStride) {
  if (area.right <= area.left || area.bottom <= area.top) return;
  const std::size_t rowBytes = RowBytes(area);
  const std::size_t stride = static_cast<std::size_t>(Stride());
  for (int y = area.top; y < area.bottom; ++y) {
    std::memcpy(Bits() + static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(area.left) * kBytesPerPixel, in,
                rowBytes);
    in += inStride;
  }
}

}  // namespace plat::detail
