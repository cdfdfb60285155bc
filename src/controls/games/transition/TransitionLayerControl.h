// The slide show's layer (component 1167) as the module registers it: its creator, at the place
// after the slide show. A layer brings no property class of its own.
#pragma once

#include "controls/ControlDescriptor.h"
#include "controls/games/transition/TransitionKeys.h"
#include "controls/games/transition/TransitionLayer.h"
#include "runtime/component/ComponentBase.h"

namespace Orvic {

// Registered at place 136 of the module's catalogue.
inline constexpr ControlDescriptor kTransitionLayerCreation{
    kTransitionLayerId, &CreatePlainComponent<TransitionLayer>, {}, {}, {}, 136, false,
    L"The slide show's layer, which the slide show makes for itself."};

}  // namespace Orvic
