// Rectangle arithmetic shared by the text module's renderer and scene builder.
#pragma once

#include <algorithm>

#include "orvic/WinTypes.h"

namespace Orvic::Host {

// The common part of two rectangles; an empty rectangle when they do not overlap.
inline RECT IntersectRects(const RECT& a, const RECT& b) {
  RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
  if (r.left >= r.right || r.top >= r.bottom) return RECT{};
  return r;
}

}  // namespace Orvic::Host
