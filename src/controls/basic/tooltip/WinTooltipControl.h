// The windowed tooltip (component 1062) as the module registers it: the tooltip's twin, which
// has no property class of its own (layouts name class 415).
#pragma once

#include "controls/ControlDescriptor.h"
#include "controls/basic/tooltip/CTWinTooltipCtrl.h"
#include "orvic/ITooltipControl.h"

namespace Orvic {

// The wrapper's code is compiled once, in WinTooltipControl.cpp, not in every file that reads
// the catalogue.
extern template IComponent* CreateControlWrapper<CTWinTooltipCtrl>();

// Registered at place 74 of the module's catalogue, without a property class.
inline constexpr ControlDescriptor kWinTooltipControl{
    kWinTooltipCtrlId, &CreateControlWrapper<CTWinTooltipCtrl>, {}, {}, {}, 74, false,
    L"The tooltip in a popup tool window of its own that never takes the focus."};

}  // namespace Orvic
