// The line control (component and property class 864) as the module registers it: its rows and
// its record.
#pragma once

#include "controls/ControlDescriptor.h"
#include "controls/basic/line/CTLineCtrl.h"
#include "controls/basic/line/LineKeys.h"
#include "framework/properties/PropertyTableData.h"

namespace Orvic {

inline constexpr PropertyRowData kLineRows[] = {
    {L"LineColor", kPropLineColor, kTextKindColor},
    {L"LineType", kPropLineType, kTextKindEnum},
    {L"IsHoriLine", kPropIsHoriLine, kTextKindBool},
};

// The wrapper's code is compiled once, in LineControl.cpp, not in every file that
// reads the catalogue.
extern template IComponent* CreateControlWrapper<CTLineCtrl>();

// Registered at place 36 of the module's catalogue.
inline constexpr ControlDescriptor kLineControl{kLineCtrlId, &CreateControlWrapper<CTLineCtrl>, {}, kLineRows, {}, 36, true};

}  // namespace Orvic
