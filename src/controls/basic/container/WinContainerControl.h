// The windowed container (component 417) as the module registers it: the container's twin,
// which has no property class of its own.
#pragma once

#include "controls/ControlDescriptor.h"
#include "controls/basic/container/CTWinContainerCtrl.h"
#include "orvic/IContainer.h"

namespace Orvic {

// The wrapper's code is compiled once, in WinContainerControl.cpp, not in every file that
// reads the catalogue.
extern template IComponent* CreateControlWrapper<CTWinContainerCtrl>();

// Registered at place 68 of the module's catalogue, without a property class.
inline constexpr ControlDescriptor kWinContainerControl{
    kWinContainerCtrlId, &CreateControlWrapper<CTWinContainerCtrl>,
    {}, {}, {}, 68, false,
    L"The container with a window of its own."};

}  // namespace Orvic
