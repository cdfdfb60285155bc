// The property keys, event and slide constants of the marquee panel.
#pragma once

#include <cstdint>

#include "framework/properties/PropertyTableData.h"
#include "orvic/IMarquee.h"
#include "text/richtext/RichTextKeys.h"
#include "text/richtext/TextLayoutKeys.h"

namespace Orvic {

// "DefaultRowHeight", "LineSpacing" and "DefaultElemVAlign" are the rich text keys
// kRichTextRowHeightId, kTextLayoutLineSpacingId and kRichTextVertAlignId; "Caption", "TextColor"
// and the font fields are common properties.
inline constexpr std::uint32_t kPropMarqueePauseWhenHover = 0x102600;  // int (boolean), "PauseWhenHover"

// "OnMarqueeEnd": handler index and the event key its set carries under key 4 ("oi").
inline constexpr int kHandlerMarqueeEnd = 41;
inline constexpr std::uint32_t kEventMarqueeEnd = 0x301B00;

// The tick interval a marquee assumes while no slide runs.
inline constexpr std::uint32_t kMarqueeIdleTickInterval = 30;

}  // namespace Orvic
