// The property keys, event and slide constants of the marquee panel.
#pragma once

#include <cstdint>

#include "framework/properties/PropertyTableData.h"
#include "orvic/IMarquee.h"
#include "text/richtext/RichTextKeys.h"

namespace Orvic {

// "DefaultRowHeight" and "DefaultElemVAlign" are the rich text keys kRichTextRowHeightId and
// kRichTextVertAlignId; "Caption", "TextColor" and the font fields are common properties.
inline constexpr std::uint32_t kPropMarqueePauseWhenHover = 0x102600;  // int (boolean), "PauseWhenHover"
// "LineSpacing" shares its key with the rich edit's row of the same name, which is written as a
// number where this header cannot be seen: the marquee's row is the one place naming it here.
inline constexpr PropertyRowData kMarqueeLineSpacingRow{L"LineSpacing", 0x10240D, kTextKindInt};

// "OnMarqueeEnd": handler index and the event key its set carries under key 4 ("oi").
inline constexpr int kHandlerMarqueeEnd = 41;
inline constexpr std::uint32_t kEventMarqueeEnd = 0x301B00;

// The tick interval a marquee assumes while no slide runs.
inline constexpr std::uint32_t kMarqueeIdleTickInterval = 30;

}  // namespace Orvic
