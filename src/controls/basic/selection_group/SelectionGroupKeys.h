// The property keys and limits of the exclusive selection group.
#pragma once

#include <cstddef>
#include <cstdint>

#include "orvic/ISelectionGroup.h"

namespace Orvic {

// "ExcludeItemList": the members' names, separated by ','.
inline constexpr std::uint32_t kPropExcludeItemList = 0x100201;
// The list's buffer in characters, terminator included: a longer text is not read.
inline constexpr std::size_t kExcludeItemListChars = 502;
inline constexpr wchar_t kExcludeItemSeparator = L',';

}  // namespace Orvic
