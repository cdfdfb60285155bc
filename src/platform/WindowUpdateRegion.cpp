/*
 * Rectangle arithmetic on half-open RECTs, and a region built on it as a list of pieces that never
 * overlap. Add cuts the incoming rectangle against the stored pieces, while Subtract and Clip
 * rebuild the list from what survives. RectSubtract returns disjoint parts, which is what keeps
 * the list disjoint through each change.
 */
#include "platform/WindowUpdateRegion.h"

#include <algorithm>

namespace plat::detail {

bool RectIsEmpty(const RECT& rect) { return rect.right <= rect.left || rect.bottom <= rect.top; }

RECT RectIntersection(const RECT& a, const RECT& b) {
  RECT out{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
  // Rectangles that only touch also end here: {0,0,5,5} and {5,0,9,5} give left 5 and right 5, so
  // the result is all zeros.
  if (RectIsEmpty(out)) return RECT{};
  return out;
}

// The parts never overlap each other. Cutting {2,3,5,6} from {0,0,10,10} gives {0,0,10,3},
// {0,6,10,10}, {0,3,2,6} and {5,3,10,6}: 30 + 40 + 6 + 15 = 91, the 100 of the whole less the 9
// cut out.
void RectSubtract(const RECT& from, const RECT& cut, std::vector<RECT>& out) {
  const RECT overlap = RectIntersection(from, cut);
  if (RectIsEmpty(overlap)) {
    if (!RectIsEmpty(from)) out.push_back(from);
    return;
  }
  // Bands above and below the overlap span the full width; the sides fill the middle band.
  if (overlap.top > from.top) out.push_back(RECT{from.left, from.top, from.right, overlap.top});
  if (overlap.bottom < from.bottom) out.push_back(RECT{from.left, overlap.bottom, from.right, from.bottom});
  if (overlap.left > from.left) out.push_back(RECT{from.left, overlap.top, overlap.left, overlap.bottom});
  if (overlap.right < from.right) out.push_back(RECT{overlap.right, overlap.top, from.right, overlap.bottom});
}

RECT RectOffset(const RECT& rect, int dx, int dy) {
  return RECT{rect.left + dx, rect.top + dy, rect.right + dx, rect.bottom + dy};
}

bool RectContains(const RECT& rect, POINT point) {
  return point.x >= rect.left && point.x < rect.right && point.y >= rect.top && point.y < rect.bottom;
}

void CWindowUpdateRegion::Add(const RECT& rect) {
  if (RectIsEmpty(rect)) return;
  // Only the parts not yet covered are added, so the pieces stay disjoint.
  std::vector<RECT> fresh{rect};
  for (const RECT& piece : m_pieces) {
    std::vector<RECT> rest;
    for (const RECT& part : fresh) RectSubtract(part, piece, rest);
    fresh.swap(rest);
    if (fresh.empty()) return;
  }
  m_pieces.insert(m_pieces.end(), fresh.begin(), fresh.end());
  // The single bounding rectangle may cover area that was not added, but it loses none that was.
  if (m_pieces.size() > kMaxPieces) {
    const RECT bounds = Bounds();
    m_pieces.assign(1, bounds);
  }
}

void CWindowUpdateRegion::Subtract(const RECT& rect) {
  if (RectIsEmpty(rect) || m_pieces.empty()) return;
  std::vector<RECT> rest;
  for (const RECT& piece : m_pieces) RectSubtract(piece, rect, rest);
  m_pieces.swap(rest);
  // One cut can split a piece into four, so removing area can lengthen the list too.
  if (m_pieces.size() > kMaxPieces) {
    const RECT bounds = Bounds();
    m_pieces.assign(1, bounds);
  }
}

// Each piece only shrinks or vanishes, so the list cannot grow and needs no limit check. An empty
// rectangle clears the region.
void CWindowUpdateRegion::Clip(const RECT& rect) {
  std::vector<RECT> kept;
  for (const RECT& piece : m_pieces) {
    const RECT part = RectIntersection(piece, rect);
    if (!RectIsEmpty(part)) kept.push_back(part);
  }
  m_pieces.swap(kept);
}

RECT CWindowUpdateRegion::Bounds() const {
  if (m_pieces.empty()) return RECT{};
  // Starting from a real piece matters: a zero rectangle would stretch the bounds to the origin.
  RECT bounds = m_pieces.front();
  for (const RECT& piece : m_pieces) {
    bounds.left = std::min(bounds.left, piece.left);
    bounds.top = std::min(bounds.top, piece.top);
    bounds.right = std::max(bounds.right, piece.right);
    bounds.bottom = std::max(bounds.bottom, piece.bottom);
  }
  return bounds;
}

}  // namespace plat::detail
