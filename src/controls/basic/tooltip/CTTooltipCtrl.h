// The tooltip (component 415): the windowless wrapper over the tooltip core.
#pragma once

#include "controls/basic/tooltip/TTooltip.h"
#include "controls/basic/tooltip/TTooltipForwarding.h"
#include "controls/basic/wrapper/TControlWrapper.h"
#include "orvic/ITooltipControl.h"

namespace Orvic {

class CTTooltipCtrl final
    : public TTooltipForwarding<TControlWrapper<ITooltipControl, kTooltipCtrlId, TTooltip, false>> {};

}  // namespace Orvic
