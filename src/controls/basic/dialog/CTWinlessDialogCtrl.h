// The windowless dialog (component 829): the dialog drawn in its parent's window, over the same
// core as the windowed dialog (289). Without a window of its own it has no system menu and no
// window to place.
#pragma once

#include "controls/basic/dialog/CTDialogCore.h"
#include "controls/basic/dialog/TDialogForwarding.h"
#include "controls/basic/wrapper/TControlWrapper.h"
#include "orvic/IDialog.h"

namespace Orvic {

class CTWinlessDialogCtrl final
    : public TDialogForwarding<TControlWrapper<IDialog, kWinlessDialogCtrlId, CTDialogCore, false>> {
 public:
  int EnableSysMenuItem(UINT, BOOL) override { return 0; }
  int SetWindowPos(HWND, int, int, int, int, UINT) override { return 0; }
};

}  // namespace Orvic
