// The dialog control (component 289): the dialog in a window of its own, a popup that clips
// its children. A "CreateType" of "winless" makes the control creator build the windowless
// twin (829) instead.
#pragma once

#include "controls/basic/dialog/CTDialogCore.h"
#include "controls/basic/dialog/TDialogForwarding.h"
#include "controls/basic/wrapper/TControlWrapper.h"
#include "orvic/IDialog.h"

namespace Orvic {

// The styles of a dialog's window: popup, clip children.
inline constexpr DWORD kDialogWindowStyle = 0x82000000;

class CTDialogCtrl final : public TDialogForwarding<TControlWrapper<IDialog, kDialogCtrlId, CTDialogCore, true>> {
 public:
  BOOL CreateHostWindow(IControl* parent) override {
    return GetService() != nullptr ? GetService()->CreateHostWindow(kDialogWindowStyle, 0, parent) : FALSE;
  }
};

}  // namespace Orvic
