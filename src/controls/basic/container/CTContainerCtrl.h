// The container control (component 345): the plain windowless control that layouts use to group
// children, show a background and let scripts draw; the container core does all of its work.
// A "CreateType" of "win" makes the control creator build the windowed twin (417) instead.
#pragma once

#include "controls/basic/container/TContainerForwarding.h"
#include "controls/basic/wrapper/TControlWrapper.h"
#include "framework/cores/CTContainerCore.h"
#include "orvic/IContainer.h"

namespace Orvic {

class CTContainerCtrl final
    : public TContainerForwarding<TControlWrapper<IContainer, kContainerCtrlId, CTContainerCore, false>> {};

}  // namespace Orvic
