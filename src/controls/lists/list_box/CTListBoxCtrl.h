// The list box (component 368): the windowless wrapper over the list box core.
#pragma once

#include "controls/basic/wrapper/TControlWrapper.h"
#include "controls/lists/list_box/CTListBoxCore.h"
#include "controls/lists/list_box/TListBoxForwarding.h"
#include "orvic/IListBox.h"

namespace Orvic {

class CTListBoxCtrl final
    : public TListBoxForwarding<TControlWrapper<IListBox, kListBoxCtrlId, CTListBoxCore, false>> {};

}  // namespace Orvic
