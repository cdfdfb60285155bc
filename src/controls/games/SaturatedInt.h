// Sizes, places and counts that the game layers compute from what layouts and scripts give them
// as it is: worked out in 64 bits and held inside the int range instead of overflowing.
#pragma once

#include <algorithm>
#include <limits>

namespace Orvic {

// value, held inside the int range.
inline int ClampToInt(long long value) {
  return static_cast<int>(std::clamp<long long>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// a + b, held inside the int range.
inline int SaturatedAdd(int a, int b) { return ClampToInt(static_cast<long long>(a) + b); }

}  // namespace Orvic
