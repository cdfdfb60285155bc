// The windowed container (component 417): the container control in a window of its own, over
// the same container core as the windowless container (345).
#pragma once

#include "controls/basic/container/TContainerForwarding.h"
#include "controls/basic/wrapper/TControlWrapper.h"
#include "framework/cores/CTContainerCore.h"
#include "orvic/IContainer.h"

namespace Orvic {

class CTWinContainerCtrl final
    : public TContainerForwarding<TControlWrapper<IContainer, kWinContainerCtrlId, CTContainerCore, true>> {};

}  // namespace Orvic
