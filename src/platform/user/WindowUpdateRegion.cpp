#include "platform/user/WindowUpdateRegion.h"

#include <algorithm>
#include <climits>

namespace plat::detail {

bool RectIsEmpty(const RECT& rect) { return rect.right <= rect.left || rect.bottom <= rect.top; }

RECT RectIntersection(const RECT& a, const RECT& b) {
  RECT out{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
  if (RectIsEmpty(out)) return RECT{};
  return out;
}

LONG SaturatedSum(long long a, long long b) { return static_cast<LONG>(std::clamp<long long>(a + b, INT_MIN, INT_MAX)); }

LONG RectWidth(const RECT& rect) { return SaturatedSum(rect.right, -static_cast<long long>(rect.left)); }

LONG RectHeight(const RECT& rect) { return SaturatedSum(rect.bottom, -static_cast<long long>(rect.top)); }

RECT RectOffset(const RECT& rect, int dx, int dy) {
  return RECT{SaturatedSum(rect.left, dx), SaturatedSum(rect.top, dy), SaturatedSum(rect.right, dx),
              SaturatedSum(rect.bottom, dy)};
}

bool RectContains(const RECT& rect, POINT point) {
  return point.x >= rect.left && point.x < rect.right && point.y >= rect.top && point.y < rect.bottom;
}

void CWindowUpdateRegion::WidenTo(const RECT& extra) {
  const RECT bounds = m_area.Bounds();
  if (RectIsEmpty(extra)) {
    m_area.SetRect(bounds);
    return;
  }
  if (RectIsEmpty(bounds)) {
    m_area.SetRect(extra);
    return;
  }
  m_area.SetRect(RECT{std::min(bounds.left, extra.left), std::min(bounds.top, extra.top),
                      std::max(bounds.right, extra.right), std::max(bounds.bottom, extra.bottom)});
}

void CWindowUpdateRegion::Add(const RECT& rect) {
  if (RectIsEmpty(rect)) return;
  if (!m_area.Unite(rect)) WidenTo(rect);
}

void CWindowUpdateRegion::Add(const CRegionData& area) {
  if (!m_area.Unite(area)) WidenTo(area.Bounds());
}

void CWindowUpdateRegion::Subtract(const RECT& rect) {
  if (!RectIsEmpty(rect)) m_area.Subtract(rect);
}

void CWindowUpdateRegion::Subtract(const CRegionData& area) { m_area.Subtract(area); }

void CWindowUpdateRegion::Clip(const RECT& rect) {
  if (!m_area.Intersect(rect)) m_area.SetRect(RectIntersection(m_area.Bounds(), rect));
}

}  // namespace plat::detail
