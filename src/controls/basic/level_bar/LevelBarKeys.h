// The property keys and values of the level bar.
#pragma once

#include <cstdint>

#include "framework/properties/PropertyRowGroups.h"

namespace Orvic {

// The level bar's own properties.
inline constexpr std::uint32_t kPropLevelTopImage = 0x100900;      // image description text
inline constexpr std::uint32_t kPropLevelBottomImage = 0x100901;   // image description text
inline constexpr std::uint32_t kPropLevelHeight = 0x100902;        // int
inline constexpr std::uint32_t kPropLevelWidth = 0x100903;         // int
inline constexpr std::uint32_t kPropLevelTextVisible = 0x100904;   // int (boolean)
inline constexpr std::uint32_t kPropLevelTextAlign = 0x100908;     // int: kLevelText*
inline constexpr std::uint32_t kPropLevelDrawMode = 0x100909;      // int: 0 "horizon", 1 "vertical"
inline constexpr std::uint32_t kPropMoveTopImage = 0x10090A;       // int (boolean)
inline constexpr std::uint32_t kPropLevelShineImage = 0x10090B;    // image description text
inline constexpr std::uint32_t kPropShineSpeed = 0x10090C;         // int: pixels per clock tick
inline constexpr std::uint32_t kPropMoveStartOffset = 0x10090D;    // int
inline constexpr std::uint32_t kPropMoveEndOffset = 0x10090E;      // int
// The range keys are the shared range rows' ("LowerRange", "UpperRange", "CurrentPosition").
inline constexpr std::uint32_t kPropLevelLowerRange = kRangeRows[0].id;
inline constexpr std::uint32_t kPropLevelUpperRange = kRangeRows[1].id;
inline constexpr std::uint32_t kPropLevelPosition = kRangeRows[2].id;

// Image descriptions of this many characters or more are not read.
inline constexpr int kLevelImageTextSize = 260;

// "TextAlign": where the level text goes.
inline constexpr int kLevelTextNone = -1;  // after the fill's end
inline constexpr int kLevelTextLeft = 0;
inline constexpr int kLevelTextRight = 1;
inline constexpr int kLevelTextTop = 2;
inline constexpr int kLevelTextBottom = 3;
inline constexpr int kLevelTextCenter = 4;

// "LevelDrawMode".
inline constexpr int kLevelHorizontal = 0;
inline constexpr int kLevelVertical = 1;

// The defaults of a new level bar.
inline constexpr int kLevelDefaultUpper = 100;
inline constexpr int kLevelDefaultStep = 1;

// The shine's window repaint: every clock tick counts this many milliseconds; past the limit
// the nearest dialog's window is repainted whole.
inline constexpr int kLevelTickMs = 30;
inline constexpr int kLevelRepaintAfterMs = 100;

}  // namespace Orvic
