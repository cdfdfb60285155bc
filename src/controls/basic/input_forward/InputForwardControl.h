// The input forwarding control (component 1379) as the module registers it: only its creator,
// since it has no property class (its layouts use the common properties and events).
#pragma once

#include "controls/ControlDescriptor.h"
#include "controls/basic/input_forward/CTInputForwardCtrl.h"
#include "runtime/component/ComponentBase.h"

namespace Orvic {

// Registered at place 76 of the module's catalogue, without a property class.
inline constexpr ControlDescriptor kInputForwardControl{
    kInputForwardCtrlId, &CreatePlainComponent<CTInputForwardCtrl>, {}, {}, {}, 76, false,
    L"Hears every window message of its parent and the parent's descendants and fires it again as its "
    L"own event."};

}  // namespace Orvic
