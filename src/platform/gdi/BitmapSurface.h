// The pixel store behind bitmaps and window screen images: contiguous 32-bit premultiplied
// BGRA rows, top-down, stride = width * 4, so an image surface of a drawing library can be
// laid over the same bytes. Not part of the layer's interface.
#pragma once

#include <cstdint>
#include <memory>

#include "orvic/WinTypes.h"
#include "platform/Gdi.h"

namespace plat::detail {

class CBitmapSurface {
 public:
  // A zeroed surface; a side of 0 gives one without pixels. Null for a negative side, a side
  // above kMaxBitmapSide, or when memory runs out.
  static std::shared_ptr<CBitmapSurface> Create(int width, int height);

  CBitmapSurface(const CBitmapSurface&) = delete;
  CBitmapSurface& operator=(const CBitmapSurface&) = delete;

  int Width() const { return m_width; }
  int Height() const { return m_height; }
  int Stride() const { return m_width * kBytesPerPixel; }
  std::uint8_t* Bits() { return reinterpret_cast<std::uint8_t*>(m_pixels.get()); }
  const std::uint8_t* Bits() const { return reinterpret_cast<const std::uint8_t*>(m_pixels.get()); }
  // The surface as callers and tests see it.
  BitmapSurface View();
  RECT BoundsRect() const { return RECT{0, 0, m_width, m_height}; }

  // Changes the size keeping the overlapping top-left pixels (new ones zero); false (unchanged)
  // for a bad size or without memory.
  bool Resize(int width, int height);

  // Copies source pixels onto `area` of this surface (destination coordinates), the source
  // pixel of destination (x, y) being (x + shiftX, y + shiftY). The caller has clipped `area`
  // to both surfaces. The source may be this surface, with overlapping areas.
  void CopyArea(const CBitmapSurface& source, const RECT& area, int shiftX, int shiftY);
  // Copies an area of this surface row by row into out (width * 4 bytes per row); the area
  // lies inside the surface.
  void ReadArea(const RECT& area, std::uint8_t* out) const;
  // Copies rows of bytes (inStride apart) onto an area that lies inside the surface.
  void WriteArea(const RECT& area, const std::uint8_t* in, std::size_t inStride);

 private:
  CBitmapSurface() = default;
  static std::unique_ptr<std::uint32_t[]> Allocate(int width, int height);

  int m_width = 0;
  int m_height = 0;
  std::unique_ptr<std::uint32_t[]> m_pixels;
};

}  // namespace plat::detail
