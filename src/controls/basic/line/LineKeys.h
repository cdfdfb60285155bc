// The property keys of the line control.
#pragma once

#include <cstdint>

#include "orvic/ILine.h"

namespace Orvic {

inline constexpr std::uint32_t kPropLineColor = 0x101400;   // colour
inline constexpr std::uint32_t kPropLineType = 0x101401;    // enumeration: the grid element's style
inline constexpr std::uint32_t kPropIsHoriLine = 0x101402;  // bool: horizontal (1) or vertical (0)

}  // namespace Orvic
