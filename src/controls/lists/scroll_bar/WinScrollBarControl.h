// The windowed scroll bar (component 418) as the module registers it: the scroll bar's twin,
// which has no property class of its own (layouts name class 364).
#pragma once

#include "controls/ControlDescriptor.h"
#include "controls/lists/scroll_bar/CTWinScrollBarCtrl.h"
#include "orvic/IScrollBar.h"

namespace Orvic {

// The wrapper's code is compiled once, in WinScrollBarControl.cpp, not in every file that
// reads the catalogue.
extern template IComponent* CreateControlWrapper<CTWinScrollBarCtrl>();

// Registered at place 57 of the module's catalogue, without a property class.
inline constexpr ControlDescriptor kWinScrollBarControl{
    kWinScrollBarCtrlId, &CreateControlWrapper<CTWinScrollBarCtrl>,
    {}, {}, {}, 57, false,
    L"The scroll bar with a window of its own."};

}  // namespace Orvic
