// The frame drawing layer (component 1178) as the module registers it: its creator, at the
// place after the frame drawing control. A layer brings no property class of its own.
#pragma once

#include "controls/ControlDescriptor.h"
#include "controls/games/frame_draw/FrameDrawLayer.h"
#include "runtime/component/ComponentBase.h"

namespace Orvic {

// Registered at place 138 of the module's catalogue.
inline constexpr ControlDescriptor kFrameDrawLayerCreation{
    kFrameDrawLayerId, &CreatePlainComponent<FrameDrawLayer>, {}, {}, {}, 138, false,
    L"The tile table's layer, which the tile table makes for itself."};

}  // namespace Orvic
