// Places, sizes and margins as layouts, scripts and init texts give them, turned into geometry
// without overflow: sums and products are worked out in 64 bits and held inside the int range,
// and numbers a control stores for later sums are held to kLayoutLimit, far past any screen,
// so that adding a few of them never leaves the int range either.
#pragma once

#include <algorithm>
#include <cstddef>
#include <limits>
#include <string_view>

#include "runtime/io/TextScan.h"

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

// Up to count numbers of a list such as "left,top,right,bottom", read as ScanIntList reads them,
// each held inside -kLayoutLimit .. kLayoutLimit. The fields not read keep what values held; the
// count read. With used, also the number of characters the numbers read took.
inline int ScanLayoutNumbers(std::wstring_view text, int* values, int count, std::size_t* used = nullptr) {
  const int taken = ScanIntList(text, values, count, used);
  for (int i = 0; i < taken; ++i) values[i] = ClampToLayout(values[i]);
  return taken;
}

}  // namespace Orvic
