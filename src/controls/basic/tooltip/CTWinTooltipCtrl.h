// The windowed tooltip (component 1062): the tooltip in a popup tool window of its own, over the
// same core as the windowless tooltip (415); the control creator picks it for "CreateType" "win".
// The window is never activated and has no owner, so a tip shows without taking the focus and
// may leave the window of the control it belongs to.
#pragma once

#include "controls/basic/tooltip/TTooltip.h"
#include "controls/basic/tooltip/TTooltipForwarding.h"
#include "controls/basic/wrapper/TControlWrapper.h"
#include "orvic/IPropertySet.h"
#include "orvic/ITooltipControl.h"
#include "platform/WindowConstants.h"
#include "runtime/memory/CPropertySet.h"
#include "uilib/win_control/WinControlKeys.h"

namespace Orvic {

class CTWinTooltipCtrl final
    : public TTooltipForwarding<TControlWrapper<ITooltipControl, kWinTooltipCtrlId, TTooltip, true>> {
 public:
  BOOL CreateHostWindow(IControl* parent) override {
    if (GetService() == nullptr) return FALSE;
    CPropertySetHolder settings;
    if (settings) {
      settings->SetInt(kPropNoActive, 1);
      settings->SetInt(kCreateKeyNoParent, 1);
      GetService()->SetProperty(settings.Get());
    }
    // As the menu's window: the settings reach no handler before the window exists.
    if (Core() == nullptr || Core()->Ended()) return FALSE;
    return GetService()->CreateHostWindow(plat::WS_POPUP, plat::WS_EX_TOOLWINDOW, parent);
  }
};

}  // namespace Orvic
