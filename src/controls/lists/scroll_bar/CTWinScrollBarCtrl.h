// The windowed scroll bar (component 418): the scroll bar in a window of its own, over the same
// core as the windowless scroll bar (364); the control creator picks it for "CreateType" "win".
#pragma once

#include "controls/basic/wrapper/TControlWrapper.h"
#include "controls/lists/scroll_bar/CTScrollBarCore.h"
#include "controls/lists/scroll_bar/TScrollBarForwarding.h"
#include "orvic/IScrollBar.h"

namespace Orvic {

class CTWinScrollBarCtrl final
    : public TScrollBarForwarding<TControlWrapper<IScrollBar, kWinScrollBarCtrlId, CTScrollBarCore, true>> {};

}  // namespace Orvic
