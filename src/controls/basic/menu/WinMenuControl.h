// The windowed menu (component 1055) as the module registers it: the menu's twin, which has no
// property class of its own (layouts name class 1053).
#pragma once

#include "controls/ControlDescriptor.h"
#include "controls/basic/menu/CTWinMenuCtrl.h"
#include "orvic/IMenu.h"

namespace Orvic {

// The wrapper's code is compiled once, in WinMenuControl.cpp, not in every file that reads
// the catalogue.
extern template IComponent* CreateControlWrapper<CTWinMenuCtrl>();

// Registered at place 73 of the module's catalogue, without a property class.
inline constexpr ControlDescriptor kWinMenuControl{
    kWinMenuCtrlId, &CreateControlWrapper<CTWinMenuCtrl>, {}, {}, {}, 73, false,
    L"The menu in a popup tool window of its own."};

}  // namespace Orvic
