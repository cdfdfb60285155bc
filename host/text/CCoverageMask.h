// An 8-bit coverage mask over a rectangle of a canvas: the glyphs of a text are gathered here
// and painted in one colour, and grown or moved for the border and projection effects.
#pragma once

#include <cstdint>
#include <vector>

#include "orvic/WinTypes.h"

namespace Orvic::Host {

struct GlyphBitmap;

class CCoverageMask {
 public:
  // An empty (all 0) mask over area (canvas coordinates); an empty area gives an empty mask.
  explicit CCoverageMask(const RECT& area);

  const RECT& Area() const { return m_area; }
  int Width() const { return m_width; }
  int Height() const { return m_height; }
  // Bytes per row (a multiple of 4, as Cairo's A8 surfaces need).
  int Stride() const { return m_stride; }
  std::uint8_t* Data() { return m_data.data(); }
  const std::uint8_t* Data() const { return m_data.data(); }
  // Whether any pixel has coverage.
  bool IsEmpty() const { return !m_touched; }
  std::uint8_t At(int x, int y) const;

  // Adds a glyph's coverage with its top-left pixel at (x, y); the larger coverage wins.
  void AddGlyph(const GlyphBitmap& glyph, int x, int y);
  // Covers the rectangle fully (underline, strike-out).
  void AddRect(const RECT& rect);
  // Takes the larger coverage of both masks at every pixel (same area).
  void Merge(const CCoverageMask& other);
  // The mask grown by radius pixels in every direction (square neighbourhood).
  CCoverageMask Grown(int radius) const;

 private:
  RECT m_area{};
  int m_width = 0;
  int m_height = 0;
  int m_stride = 0;
  bool m_touched = false;
  std::vector<std::uint8_t> m_data;
};

}  // namespace Orvic::Host
