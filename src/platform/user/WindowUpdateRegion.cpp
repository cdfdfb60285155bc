/*
 * Keeps the area of a window that awaits painting, as an exact region where possible and as one
 * rectangle when a union or intersection fails. The fallbacks start from the bounds still held
 * after the failed call.
 */
#include "platform/user/WindowUpdateRegion.h"

#include <algorithm>
#include <climits>

namespace plat::detail {

void CWindowUpdateRegion::WidenTo(const RECT& extra) {
  const RECT bounds = m_area.Bounds();
  if (RectIsEmpty(extra)) {
    m_area.SetRect(bounds);
    return;
  }
  // An empty side must stay out of the min/max below: {0,0,0,0} joined to {50,50,60,60} would give
  // {0,0,60,60}.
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
