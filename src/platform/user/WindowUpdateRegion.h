// A window's update region: the exact set of pixels that still need painting.
#pragma once

#include <algorithm>
#include <climits>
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

// Rectangle helpers shared by the window layer (right and bottom exclusive). Inline: every
// message, paint and placement asks them several times.
inline bool RectIsEmpty(const RECT& rect) { return rect.right <= rect.left || rect.bottom <= rect.top; }
// The overlap of two rectangles; empty ({0,0,0,0}) when they do not overlap.
inline RECT RectIntersection(const RECT& a, const RECT& b) {
  const RECT out{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                 std::min(a.bottom, b.bottom)};
  return RectIsEmpty(out) ? RECT{} : out;
}
// a + b stopped at the ends of the int range: the window layer keeps the places and sizes it is
// given, and never wraps them.
inline LONG SaturatedSum(long long a, long long b) {
  return static_cast<LONG>(std::clamp<long long>(a + b, INT_MIN, INT_MAX));
}
// Far-off rectangles stop at the ends of the int range instead of overflowing.
inline RECT RectOffset(const RECT& rect, int dx, int dy) {
  return RECT{SaturatedSum(rect.left, dx), SaturatedSum(rect.top, dy), SaturatedSum(rect.right, dx),
              SaturatedSum(rect.bottom, dy)};
}
// The width and height of a rectangle, worked out wide and stopped at the ends of the int range.
inline LONG RectWidth(const RECT& rect) { return SaturatedSum(rect.right, -static_cast<long long>(rect.left)); }
inline LONG RectHeight(const RECT& rect) { return SaturatedSum(rect.bottom, -static_cast<long long>(rect.top)); }
inline bool RectContains(const RECT& rect, POINT point) {
  return point.x >= rect.left && point.x < rect.right && point.y >= rect.top && point.y < rect.bottom;
}

}  // namespace plat::detail
