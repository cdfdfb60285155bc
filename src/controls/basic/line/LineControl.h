// The line control (component and property class 864) as the module registers it: its rows and
// its record.
#pragma once

#include "controls/ControlDescriptor.h"
#include "controls/basic/line/CTLineCtrl.h"
#include "controls/basic/line/LineKeys.h"
#include "framework/properties/PropertyTableData.h"

namespace Orvic {

inline constexpr PropertyRowData kLineRows[] = {
    {L"LineColor", kPropLineColor, kTextKindColor, L"0x000000"},
    {L"LineType", kPropLineType, kTextKindEnum, L"0"},
    {L"IsHoriLine", kPropIsHoriLine, kTextKindBool, L"1"},
};

// The wrapper's code is compiled once, in LineControl.cpp, not in every file that
// reads the catalogue.
extern template IComponent* CreateControlWrapper<CTLineCtrl>();

// Registered at place 36 of the module's catalogue.
inline constexpr ControlDescriptor kLineControl{kLineCtrlId, &CreateControlWrapper<CTLineCtrl>, {}, kLineRows, {}, 36, true,
    L"A solid, dotted or dashed line through the middle of its rectangle, as thick as the rectangle."};

}  // namespace Orvic
