// The countdown's digit layer (component 839) as the module registers it: its creator, at the
// place after the countdown. A layer brings no property class of its own.
#pragma once

#include "controls/ControlDescriptor.h"
#include "controls/games/countdown/TimeKeeperKeys.h"
#include "controls/games/countdown/TimeKeeperLayer.h"
#include "runtime/component/ComponentBase.h"

namespace Orvic {

// Registered at place 143 of the module's catalogue.
inline constexpr ControlDescriptor kTimeKeeperLayerCreation{
    kTimeKeeperLayerId, &CreatePlainComponent<TimeKeeperLayer>, {}, {}, {}, 143, false,
    L"The countdown's digit layer, which the countdown makes for itself."};

}  // namespace Orvic
