// What the colour block picker ("COLORS") and the multi-image selector ("IMAGES") share of
// their grids: the number fields of their lists and the 64-bit grid arithmetic kept in range.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "runtime/io/TextScan.h"

namespace Orvic {

inline constexpr std::size_t kGridListNumberChars = 128;

// An index or data field, trimmed of spaces and read as a signed decimal integer; a field that
// is not a number, or longer than kGridListNumberChars after trimming, counts as 0.
inline int ReadGridListNumber(std::wstring_view field) {
  const std::size_t first = field.find_first_not_of(L' ');
  if (first == std::wstring_view::npos) return 0;
  field = field.substr(first, field.find_last_not_of(L' ') - first + 1);
  if (field.size() > kGridListNumberChars) return 0;
  return ParseDecimalInt32(field);
}

// Sizes and places of a grid stay within kGridExtent pixels either way: far beyond any canvas,
// and far enough inside int that window coordinates added to them cannot overflow.
inline constexpr std::int64_t kGridExtent = std::int64_t{1} << 24;

// A size or place computed in 64 bits, kept within kGridExtent.
inline int ClampGridValue(std::int64_t value) { return static_cast<int>(std::clamp(value, -kGridExtent, kGridExtent)); }

}  // namespace Orvic
