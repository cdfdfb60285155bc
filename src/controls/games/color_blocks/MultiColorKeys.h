// The property keys, defaults and limits of the colour block picker and its layer.
#pragma once

#include <cstdint>

#include "orvic/IMultiColor.h"
#include "orvic/IUIProperty.h"

namespace Orvic {

// "MCColorBlocksProperty" is never stored under its own id: the registry's colour-grid
// conversion writes the rows, the columns and the colour list under kColorGridBase + 0..2.
inline constexpr std::uint32_t kPropColorBlocks = 0x4100500;        // colour grid text
inline constexpr std::uint32_t kPropColorGridRows = kColorGridBase;         // int
inline constexpr std::uint32_t kPropColorGridColumns = kColorGridBase + 1;  // int
inline constexpr std::uint32_t kPropColorGridList = kColorGridBase + 2;     // string
// The layer's own properties (read and taken out of the set by the layer).
inline constexpr std::uint32_t kPropColorVerticalGap = 0x4100501;     // int, "MCVerticalGap"
inline constexpr std::uint32_t kPropColorHorizontalGap = 0x4100502;   // int, "MCHorizontalGap"
inline constexpr std::uint32_t kPropColorBlockWidth = 0x4100503;      // int, "MCColorBlockWidth"
inline constexpr std::uint32_t kPropColorBlockHeight = 0x4100504;     // int, "MCColorBlockHeight"
inline constexpr std::uint32_t kPropColorBlockHasBorder = 0x4100505;  // int (boolean)
inline constexpr std::uint32_t kPropColorBlockBorderColor = 0x4100506;  // DWORD colour

// The block frames' colour unless "MCColorBlockBorderColor" gives another (pure blue).
inline constexpr std::uint32_t kDefaultBlockBorderColor = 0xFF0000;

// A colour list of kColorListChars characters or more does not fit the list buffer (with its
// terminator) and is not read.
inline constexpr int kColorListChars = 1024;

}  // namespace Orvic
