// The digit number's layer (component 1120) as the module registers it: its creator, at the
// place after the digit number. A layer brings no property class of its own.
#pragma once

#include "controls/ControlDescriptor.h"
#include "controls/games/digits/DigitLayer.h"
#include "controls/games/digits/DigitNumberKeys.h"
#include "runtime/component/ComponentBase.h"

namespace Orvic {

// Registered at place 133 of the module's catalogue.
inline constexpr ControlDescriptor kDigitLayerCreation{
    kDigitLayerId, &CreatePlainComponent<DigitLayer>, {}, {}, {}, 133, false,
    L"The digit number's layer, which the digit number makes for itself."};

}  // namespace Orvic
