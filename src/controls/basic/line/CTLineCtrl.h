// The line control (component 864): the windowless wrapper over the line core.
#pragma once

#include "controls/basic/line/CTLineCore.h"
#include "controls/basic/wrapper/TControlWrapper.h"
#include "orvic/ILine.h"

namespace Orvic {

class CTLineCtrl final : public TControlWrapper<ILine, kLineCtrlId, CTLineCore, false> {};

}  // namespace Orvic
