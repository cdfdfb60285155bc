// The property keys and limits of the selection adapter.
#pragma once

#include <cstddef>
#include <cstdint>

#include "orvic/IAdapter.h"

namespace Orvic {

// "Adapter": items "A:B:C" separated by ',' - when the source reports A selected, B selects C.
inline constexpr std::uint32_t kPropAdapter = 0x100300;
// "SourceItem": the name of the control whose selections the adapter follows, a sibling.
inline constexpr std::uint32_t kPropSourceItem = 0x100301;

// Characters kept of each text.
inline constexpr std::size_t kAdapterTextChars = 511;
// Items read from the adapter text, and parts read from one item.
inline constexpr std::size_t kAdapterMaxItems = 64;
inline constexpr std::size_t kAdapterMaxParts = 64;
inline constexpr wchar_t kAdapterItemSeparator = L',';
inline constexpr wchar_t kAdapterPartSeparator = L':';

}  // namespace Orvic
