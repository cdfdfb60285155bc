// The windowless dialog (component 829) as the module registers it: the dialog's twin, which
// has no property class of its own.
#pragma once

#include "controls/ControlDescriptor.h"
#include "controls/basic/dialog/CTWinlessDialogCtrl.h"
#include "orvic/IDialog.h"

namespace Orvic {

// The wrapper's code is compiled once, in WinlessDialogControl.cpp, not in every file that
// reads the catalogue.
extern template IComponent* CreateControlWrapper<CTWinlessDialogCtrl>();

// Registered at place 69 of the module's catalogue, without a property class.
inline constexpr ControlDescriptor kWinlessDialogControl{
    kWinlessDialogCtrlId, &CreateControlWrapper<CTWinlessDialogCtrl>,
    {}, {}, {}, 69, false,
    L"The dialog drawn inside its parent's window."};

}  // namespace Orvic
