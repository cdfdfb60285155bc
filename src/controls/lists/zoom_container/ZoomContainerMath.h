// The pixel arithmetic of the zoom container: real numbers cut towards zero into rectangle
// coordinates (kept inside the 32-bit range), whole parts and fractions, and rectangle moves
// that cannot overflow.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "orvic/WinTypes.h"

namespace Orvic {

inline LONG ZoomClampToLong(std::int64_t value) {
  return static_cast<LONG>(std::clamp<std::int64_t>(value, std::numeric_limits<LONG>::min(),
                                                    std::numeric_limits<LONG>::max()));
}

// The whole part of a distance (cut towards zero, 0 for a distance no coordinate can hold) and
// the fraction left over.
struct ZoomSplit {
  LONG whole = 0;
  double fraction = 0.0;
};

inline ZoomSplit ZoomSplitDistance(double distance) {
  if (!std::isfinite(distance)) return ZoomSplit{};
  const double whole = std::trunc(distance);
  if (whole < static_cast<double>(std::numeric_limits<LONG>::min()) ||
      whole > static_cast<double>(std::numeric_limits<LONG>::max()))
    return ZoomSplit{};
  return ZoomSplit{static_cast<LONG>(whole), distance - whole};
}

// A real number cut towards zero into a coordinate, kept inside the 32-bit range (0 for NaN).
inline LONG ZoomCut(double value) {
  if (std::isnan(value)) return 0;
  const double low = static_cast<double>(std::numeric_limits<LONG>::min());
  const double high = static_cast<double>(std::numeric_limits<LONG>::max());
  return static_cast<LONG>(std::trunc(std::clamp(value, low, high)));
}

inline bool ZoomIsEmpty(const RECT& rect) { return rect.right <= rect.left || rect.bottom <= rect.top; }

// rect moved by (dx, dy), each coordinate kept inside the 32-bit range.
inline RECT ZoomOffset(const RECT& rect, std::int64_t dx, std::int64_t dy) {
  return RECT{ZoomClampToLong(rect.left + dx), ZoomClampToLong(rect.top + dy), ZoomClampToLong(rect.right + dx),
              ZoomClampToLong(rect.bottom + dy)};
}

}  // namespace Orvic
