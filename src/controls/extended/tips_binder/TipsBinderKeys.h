// The property keys and placement distances of the tips binder.
#pragma once

#include <cstddef>
#include <cstdint>

#include "orvic/ITipsBinder.h"

namespace Orvic {

// Its own properties (texts).
inline constexpr std::uint32_t kPropHostTipName = 0x102500;   // the host's name or path
inline constexpr std::uint32_t kPropBindTipsList = 0x102501;  // the tips' names, comma-separated
// A text of this many characters or more is not read.
inline constexpr std::size_t kTipsBinderTextChars = 1024;
inline constexpr wchar_t kTipsListSeparator = L',';

// Placement, in pixels.
inline constexpr int kTipGap = 4;              // between the host and a tip, and between tips
inline constexpr int kTipHostShift = 100;      // how far the host makes room for a row of tips
inline constexpr int kTipHostShiftDown = 5;    // the host's drop when it makes room on the right
inline constexpr int kTipHostStayLeft = 120;   // a host this near the left edge stays for a right row
inline constexpr int kTipMouseMargin = 2;      // a tip under the mouse ends this far left of it

}  // namespace Orvic
