// Places, sizes and margins as layouts, scripts and init texts give them, turned into geometry
// without overflow: sums and products are worked out in 64 bits and held inside the int range,
// and numbers a control stores for later sums are held to kLayoutLimit, far past any screen,
// so that adding a few of them never leaves the int range either.
#pragma once

#include <algorithm>
#include <limits>

namespace Orvic {

// The largest place, size or margin a control keeps for its own arithmetic (2^24 pixels):
// 128 of them added still fit an int.
inline constexpr int kLayoutLimit = 1 << 24;

// value, held inside the int range.
inline int ClampToInt(long long value) {
  return static_cast<int>(std::clamp<long long>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// a + b, held inside the int range.
inline int SaturatedAdd(int a, int b) { return ClampToInt(static_cast<long long>(a) + b); }

// value, held inside -kLayoutLimit .. kLayoutLimit.
inline int ClampToLayout(long long value) { return static_cast<int>(std::clamp<long long>(value, -kLayoutLimit, kLayoutLimit)); }

// A size, held inside 0 .. kLayoutLimit: a negative size is no size, as the platform takes it
// for a window.
inline int ClampSizeToLayout(long long value) { return static_cast<int>(std::clamp<long long>(value, 0, kLayoutLimit)); }

}  // namespace Orvic
