// The property keys that the list box shares with the combo box (which passes its list
// properties on), the table and the tree: one name for each, which every class table of these
// controls writes.
#pragma once

#include <cstdint>

namespace Orvic {

constexpr std::uint32_t kPropListItemHeight = 0x100506;  // int
constexpr std::uint32_t kPropSelectTextColor = 0x10050D;  // colour
constexpr std::uint32_t kPropListHoverBackground = 0x101105;  // image description text
constexpr std::uint32_t kPropListSelectBackground = 0x101106;  // image description text
constexpr std::uint32_t kPropHoverTextColor = 0x100515;  // colour
constexpr std::uint32_t kPropListBoxAutoWidth = 0x101D00;  // int (boolean)
constexpr std::uint32_t kPropListBoxMinWidth = 0x101D01;  // int
constexpr std::uint32_t kPropListBoxMaxWidth = 0x101D02;  // int
constexpr std::uint32_t kPropListBoxMargin = 0x101D03;  // text "%d,%d,%d,%d"
constexpr std::uint32_t kPropListBoxTextOffset = 0x101D04;  // int
constexpr std::uint32_t kPropListScrollBarWidth = 0x101D05;  // int
// The table's "CacheRowSize"; the drawn tree reads it as the number of item records it makes
// ahead.
constexpr std::uint32_t kPropCacheRowSize = 0x10110E;  // int
// Also the menu's "EnableKey".
constexpr std::uint32_t kPropEnableKey = 0x101D07;  // int (boolean)

}  // namespace Orvic
