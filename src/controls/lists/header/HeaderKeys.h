// The header's property keys, its events and the values that travel with them.
#pragma once

#include <cstddef>
#include <cstdint>

#include "controls/basic/button/ButtonKeys.h"

namespace Orvic {

// The header's own properties (kPropItemMargin, "ItemMargin", is shared with the button).
inline constexpr std::uint32_t kPropDivider = 0x100D00;          // string, normal state
inline constexpr std::uint32_t kPropDividerHover = 0x100D01;     // string
inline constexpr std::uint32_t kPropDividerPressed = 0x100D02;   // string
inline constexpr std::uint32_t kPropDividerDisable = 0x100D03;   // string
inline constexpr std::uint32_t kPropHeaderInitParam = 0x100D04;  // string: the initial items

// The events: key and handler index.
inline constexpr std::uint32_t kEventKeyHeaderDBClick = 0x300D00;
inline constexpr std::uint32_t kEventKeyHeaderClick = 0x300D03;
inline constexpr std::uint32_t kEventKeyHeaderButtonDown = 0x300D04;
inline constexpr std::uint32_t kEventKeyHeaderButtonUp = 0x300D05;
inline constexpr std::uint32_t kEventKeyHeaderMouseMove = 0x300D06;
inline constexpr std::uint32_t kEventKeyHeaderContentResize = 0x300D07;
inline constexpr std::uint32_t kEventKeyHeaderItemLenChange = 0x300D09;
inline constexpr int kHandlerHeaderDBClick = 41;
inline constexpr int kHandlerHeaderButtonDown = 42;
inline constexpr int kHandlerHeaderButtonUp = 43;
inline constexpr int kHandlerHeaderItemLenChange = 44;
inline constexpr int kHandlerHeaderMouseMove = 45;
inline constexpr int kHandlerHeaderClick = 46;
inline constexpr int kHandlerHeaderContentResize = 47;

// What the event sets carry besides the event key.
inline constexpr std::uint32_t kHeaderKeyOnDivider = 0x300D01;     // int (click) or DWORD (mouse)
inline constexpr std::uint32_t kHeaderKeyItemId = 0x300D02;        // DWORD
inline constexpr std::uint32_t kHeaderKeyContentWidth = 0x300D08;  // int, -1 without items
inline constexpr std::uint32_t kHeaderKeyItemLength = 0x300D0A;    // int: width + divider width

// The label each item is (component 799) and the suffix of its name.
inline constexpr const wchar_t* kHeaderLabelSuffix = L"_Label";
// A label name's capacity, terminator included.
inline constexpr int kHeaderLabelNameChars = 64;
// The longest header name read before it is shortened into a label name.
inline constexpr std::size_t kHeaderLongestName = 65536;

// The limits of the header's texts, in characters, terminator included: the item list, a
// caption or icon, a colour or one-image background with a source rectangle, and any other
// background.
inline constexpr int kHeaderListChars = 1024;
inline constexpr int kHeaderFieldChars = 260;
inline constexpr int kHeaderJoinedBackgroundChars = 260;
inline constexpr int kHeaderBackgroundChars = 1024;

// The widest a divider's dragging zone reaches into a neighbouring item.
inline constexpr int kHeaderDividerReach = 5;

}  // namespace Orvic
