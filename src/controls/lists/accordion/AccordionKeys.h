// The property keys, defaults and names of the accordion (component 0x100000F).
#pragma once

#include <cstdint>

#include "orvic/IAccordion.h"

namespace Orvic {

// Own properties.
inline constexpr std::uint32_t kPropAccordionInitPages = 0x102801;     // string "page,caption;page;..."
inline constexpr std::uint32_t kPropAccordionButtonHeight = 0x102802;  // int, pixels
inline constexpr std::uint32_t kPropAccordionTabSpace = 0x102803;      // int, pixels
inline constexpr std::uint32_t kPropAccordionTabIndex = 0x102804;      // int, the current index

// Defaults.
inline constexpr int kAccordionDefaultButtonHeight = 20;
inline constexpr int kAccordionDefaultTabSpace = 0;
inline constexpr int kAccordionCollapsed = -1;

// The separators of an InitPages text: items, then page name and caption.
inline constexpr wchar_t kAccordionItemSeparator = L';';
inline constexpr wchar_t kAccordionCaptionSeparator = L',';
// The name of an item's tab button, with a number.
inline constexpr const wchar_t* kAccordionButtonNameFormat = L"Accordion_Button_%d";

}  // namespace Orvic
