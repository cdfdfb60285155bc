// A window's update region: the exact set of pixels that still need painting.
#pragma once

#include <vector>

#include "orvic/WinTypes.h"
#include "platform/gdi/RegionData.h"

namespace plat::detail {

class CWindowUpdateRegion {
 public:
  // Adds an area. Should memory run out, the region widens to the bounds of both: painting
  // more than asked is safe, painting less is not.
  void Add(const RECT& rect);
  void Add(const CRegionData& area);
  // Removes an area (without memory the region stays as it was, for the same reason).
  void Subtract(const RECT& rect);
  void Subtract(const CRegionData& area);
  // Keeps only the part inside a rectangle.
  void Clip(const RECT& rect);
  void Clear() { m_area.Clear(); }
  bool IsEmpty() const { return m_area.IsEmpty(); }
  // The smallest rectangle holding the region; empty when the region is.
  RECT Bounds() const { return m_area.Bounds(); }
  const CRegionData& Area() const { return m_area; }

 private:
  void WidenTo(const RECT& extra);

  CRegionData m_area;
};

// Rectangle helpers shared by the window layer (right and bottom exclusive).
bool RectIsEmpty(const RECT& rect);
// The overlap of two rectangles; empty ({0,0,0,0}) when they do not overlap.
RECT RectIntersection(const RECT& a, const RECT& b);
// Far-off rectangles stop at the ends of the int range instead of overflowing.
RECT RectOffset(const RECT& rect, int dx, int dy);
// a + b stopped at the ends of the int range: the window layer keeps the places and sizes it is
// given, and never wraps them.
LONG SaturatedSum(long long a, long long b);
// The width and height of a rectangle, worked out wide and stopped at the ends of the int range.
LONG RectWidth(const RECT& rect);
LONG RectHeight(const RECT& rect);
bool RectContains(const RECT& rect, POINT point);

}  // namespace plat::detail
