// The colour block layer (component 1051) as the module registers it: its creator, at its
// place ahead of the picker. A layer brings no property class of its own.
#pragma once

#include "controls/ControlDescriptor.h"
#include "controls/games/color_blocks/MultiColorKeys.h"
#include "controls/games/color_blocks/MultiColorLayer.h"
#include "runtime/component/ComponentBase.h"

namespace Orvic {

// Registered at place 134 of the module's catalogue.
inline constexpr ControlDescriptor kMultiColorLayerCreation{
    kMultiColorLayerId, &CreatePlainComponent<MultiColorLayer>, {}, {}, {}, 134, false,
    L"The colour picker's layer, which the colour picker makes for itself."};

}  // namespace Orvic
