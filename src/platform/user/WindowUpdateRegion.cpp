#include "platform/user/WindowUpdateRegion.h"

#include <algorithm>

namespace plat::detail {

bool RectIsEmpty(const RECT& rect) { return rect.right <= rect.left || rect.bottom <= rect.top; }

RECT RectIntersection(const RECT& a, const RECT& b) {
  RECT out{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
  if (RectIsEmpty(out)) return RECT{};
  return out;
}

RECT RectOffset(const RECT& rect, int dx, int dy) {
  return RECT{rect.left + dx, rect.top + dy, rect.right + dx, rect.bottom + dy};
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
