// The menu's core-creation function as the module registers it: under 1053 as well, at the
// place after the menu's wrapper. The registry answers the first match, so 1053 always makes
// the wrapper and this row is never used; it brings no property class of its own.
#pragma once

#include "controls/ControlDescriptor.h"
#include "controls/basic/menu/CTMenuCore.h"

namespace Orvic {

// Registered at place 50 of the module's catalogue.
inline constexpr ControlDescriptor kMenuCoreCreation{
    kMenuCtrlId, &CreateMenuCore,
    {}, {}, {}, 50, false,
    L"The bare menu core, registered after the menu under the same id: a creation always finds the "
    L"menu first."};

}  // namespace Orvic
