// The settings of the text layout that rich text controls pass in a property set, beside the
// line height (kRichTextRowHeightId) and the word break (kPropWordBreak).
#pragma once

#include <cstdint>

namespace Orvic {

inline constexpr std::uint32_t kTextLayoutWrapWidthId = 0x10240C;    // int
inline constexpr std::uint32_t kTextLayoutLineSpacingId = 0x10240D;  // int
inline constexpr std::uint32_t kTextLayoutMultiLineId = 0x102416;    // int

}  // namespace Orvic
