// The keys and values of the second-generation static text (component 0x1000007). It has no
// property class of its own: "Caption", "TextColor", "AlignMode" and the font come from the
// common table.
#pragma once

#include <cstdint>

namespace Orvic {

inline constexpr std::uint32_t kStaticText2CtrlId = 0x1000007;

// Horizontal alignments of "AlignMode" (a byte); "STRETCH" places the text like "LEFT".
inline constexpr int kStaticText2AlignLeft = 0;
inline constexpr int kStaticText2AlignCenter = 1;
inline constexpr int kStaticText2AlignRight = 2;
inline constexpr int kStaticText2AlignStretch = 3;

}  // namespace Orvic
