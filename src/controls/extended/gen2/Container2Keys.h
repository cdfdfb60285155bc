// The keys of the second-generation container (component 0x1000008). It has no property class of
// its own: layouts name its properties through the common table.
#pragma once

#include <cstdint>

namespace Orvic {

inline constexpr std::uint32_t kContainer2CtrlId = 0x1000008;

}  // namespace Orvic
