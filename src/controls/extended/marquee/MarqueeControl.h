// The marquee panel (component and property class 1422) as the module registers it: its rows,
// its event and its record.
#pragma once

#include "controls/ControlDescriptor.h"
#include "controls/extended/marquee/CTMarqueeCtrl.h"
#include "controls/extended/marquee/MarqueeKeys.h"
#include "framework/properties/PropertyTableData.h"

namespace Orvic {

inline constexpr PropertyRowData kMarqueeRows[] = {
    {L"DefaultRowHeight", kRichTextRowHeightId, kTextKindInt, L"12"},
    {L"LineSpacing", kTextLayoutLineSpacingId, kTextKindInt, L"0"},
    {L"DefaultElemVAlign", kRichTextVertAlignId, kTextKindEnum, L"0"},
    {L"PauseWhenHover", kPropMarqueePauseWhenHover, kTextKindBool, L"1"},
};
inline constexpr EventRowData kMarqueeEvents[] = {
    {L"OnMarqueeEnd", kHandlerMarqueeEnd, L"oi"},
};

// The wrapper's code is compiled once, in MarqueeControl.cpp, not in every file that
// reads the catalogue.
extern template IComponent* CreateControlWrapper<CTMarqueeCtrl>();

// Registered at place 127 of the module's catalogue.
inline constexpr ControlDescriptor kMarqueeControl{
    kMarqueeCtrlId, &CreateControlWrapper<CTMarqueeCtrl>, {}, kMarqueeRows, kMarqueeEvents, 127, true,
    L"Slides its markup Caption across its area on the UI clock, as a news ticker."};

}  // namespace Orvic
