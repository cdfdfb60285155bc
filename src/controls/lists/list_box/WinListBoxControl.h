// The windowed list box (component 388) as the module registers it: the list box's twin, which
// has no property class of its own (layouts name class 368).
#pragma once

#include "controls/ControlDescriptor.h"
#include "controls/lists/list_box/CTWinListBoxCtrl.h"
#include "orvic/IListBox.h"

namespace Orvic {

// The wrapper's code is compiled once, in WinListBoxControl.cpp, not in every file that
// reads the catalogue.
extern template IComponent* CreateControlWrapper<CTWinListBoxCtrl>();

// Registered at place 72 of the module's catalogue, without a property class.
inline constexpr ControlDescriptor kWinListBoxControl{
    kWinListBoxCtrlId, &CreateControlWrapper<CTWinListBoxCtrl>, {}, {}, {}, 72, false,
    L"The list box in a popup window of its own, as a combo box's drop-down list."};

}  // namespace Orvic
