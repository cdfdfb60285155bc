// The windowless web browser control (component 1079) as the module registers it: the browser's
// twin, which has no property class of its own (layouts name class 1025).
#pragma once

#include "controls/ControlDescriptor.h"
#include "controls/extended/web_browser/CTWinlessWebBrowserCtrl.h"

namespace Orvic {

// The wrapper's code is compiled once, in WinlessWebBrowserControl.cpp, not in every file that
// reads the catalogue.
extern template IComponent* CreateControlWrapper<CTWinlessWebBrowserCtrl>();

// Registered at place 78 of the module's catalogue, without a property class.
inline constexpr ControlDescriptor kWinlessWebBrowserControl{
    kWinlessWebBrowserCtrlId, &CreateControlWrapper<CTWinlessWebBrowserCtrl>, {}, {}, {}, 78, false,
    L"The web browser as a child window of its host window, at the control's rectangle."};

}  // namespace Orvic
