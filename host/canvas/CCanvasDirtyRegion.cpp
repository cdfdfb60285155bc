/*
 * Collects rectangles in an unordered list and passes each newly kept one to an optional sink.
 * Adding runs the containment test first, and that test itself prunes the list.
 */
#include "canvas/CCanvasDirtyRegion.h"

#include <algorithm>

#include "platform/User.h"

namespace Orvic::Host {

BOOL CCanvasDirtyRegion::AddRect(const RECT* rect) {
  if (rect == nullptr) return FALSE;
  // The test has already dropped the rectangles this one covers, so the push must follow or their
  // area is lost.
  if (!NeedsRect(rect)) return TRUE;
  m_rects.push_back(*rect);
  if (m_sink != nullptr) m_sink->OnDirtyRectAdded(*rect);
  return TRUE;
}

BOOL CCanvasDirtyRegion::NeedsRect(const RECT* rect) {
  if (rect == nullptr) return FALSE;
  std::size_t i = 0;
  while (i < m_rects.size()) {
    const RECT stored = m_rects[i];
    if (plat::EqualRect(&stored, rect)) return FALSE;
    RECT common{};
    plat::IntersectRect(&common, rect, &stored);
    if (plat::EqualRect(&common, &stored)) {
      // Covered by the new rectangle: the last one takes its place and is examined next.
      m_rects[i] = m_rects.back();
      m_rects.pop_back();
      continue;
    }
    if (plat::EqualRect(&common, rect)) return FALSE;
    ++i;
  }
  return TRUE;
}

int CCanvasDirtyRegion::Clear() {
  m_rects.clear();
  return 1;
}

int CCanvasDirtyRegion::GetRects(RECT* buffer, int n) {
  const int count = static_cast<int>(m_rects.size());
  // Without a buffer the answer is the total; with 5 kept and n = 2, two are copied and 2 is
  // returned.
  if (buffer == nullptr || n <= 0) return count;
  const int copied = std::min(n, count);
  std::copy_n(m_rects.begin(), copied, buffer);
  return copied;
}

BOOL CCanvasDirtyRegion::IsEmpty() { return m_rects.empty() ? TRUE : FALSE; }

void CCanvasDirtyRegion::Offset(int dx, int dy) {
  if (dx == 0 && dy == 0) return;
  // A common shift leaves containment unchanged, so nothing is retested; the sink is not told.
  for (RECT& r : m_rects) plat::OffsetRect(&r, dx, dy);
}

BOOL CCanvasDirtyRegion::IsDisjoint(const RECT* rect) {
  if (rect == nullptr) return TRUE;
  for (const RECT& stored : m_rects) {
    RECT common{};
    // Rectangles that only share an edge do not intersect.
    if (plat::IntersectRect(&common, rect, &stored)) return FALSE;
  }
  return TRUE;
}

}  // namespace Orvic::Host
