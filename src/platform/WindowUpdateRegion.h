// A window's update region without a region engine: a short list of disjoint rectangles,
// exact for the usual invalidate-validate patterns and widened to its bounds when it grows
// past a small number of pieces.
#pragma once

#include <vector>

#include "orvic/WinTypes.h"

namespace plat::detail {

class CWindowUpdateRegion {
 public:
  static constexpr std::size_t kMaxPieces = 32;

  // Adds the area of a rectangle (empty rectangles add nothing).
  void Add(const RECT& rect);
  // Removes the area of a rectangle.
  void Subtract(const RECT& rect);
  // Keeps only the part inside a rectangle.
  void Clip(const RECT& rect);
  void Clear() { m_pieces.clear(); }
  bool IsEmpty() const { return m_pieces.empty(); }
  // The smallest rectangle holding the region; empty when the region is.
  RECT Bounds() const;
  const std::vector<RECT>& Pieces() const { return m_pieces; }

 private:
  std::vector<RECT> m_pieces;
};

// Rectangle helpers shared by the window layer (right and bottom exclusive).
bool RectIsEmpty(const RECT& rect);
// The overlap of two rectangles; empty ({0,0,0,0}) when they do not overlap.
RECT RectIntersection(const RECT& a, const RECT& b);
// Appends the parts of `from` outside `cut` (at most four rectangles) to out.
void RectSubtract(const RECT& from, const RECT& cut, std::vector<RECT>& out);
RECT RectOffset(const RECT& rect, int dx, int dy);
bool RectContains(const RECT& rect, POINT point);

}  // namespace plat::detail
