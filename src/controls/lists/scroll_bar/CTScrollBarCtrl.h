// The scroll bar (component 364): the windowless wrapper over the scroll bar core.
#pragma once

#include "controls/basic/wrapper/TControlWrapper.h"
#include "controls/lists/scroll_bar/CTScrollBarCore.h"
#include "controls/lists/scroll_bar/TScrollBarForwarding.h"
#include "orvic/IScrollBar.h"

namespace Orvic {

class CTScrollBarCtrl final
    : public TScrollBarForwarding<TControlWrapper<IScrollBar, kScrollBarCtrlId, CTScrollBarCore, false>> {};

}  // namespace Orvic
