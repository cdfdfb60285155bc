// The card column's layer (component 1356) as the module registers it: its creator, at the
// place after the card column. A layer brings no property class of its own.
#pragma once

#include "controls/ControlDescriptor.h"
#include "controls/games/card_column/CardColumnLayer.h"
#include "runtime/component/ComponentBase.h"

namespace Orvic {

// Registered at place 146 of the module's catalogue.
inline constexpr ControlDescriptor kCardColumnLayerCreation{
    kCardColumnLayerId, &CreatePlainComponent<CardColumnLayer>, {}, {}, {}, 146, false,
    L"The card column's layer, which the card column makes for itself."};

}  // namespace Orvic
