// The windowed list box (component 388): the list box in a popup window of its own, over the
// same core as the windowless list box (368); the control creator picks it for "CreateType"
// "win", as the combo box does for a drop-down list that may leave its window.
#pragma once

#include "controls/basic/wrapper/TControlWrapper.h"
#include "controls/lists/list_box/CTListBoxCore.h"
#include "controls/lists/list_box/ListBoxKeys.h"
#include "controls/lists/list_box/TListBoxForwarding.h"
#include "orvic/IListBox.h"

namespace Orvic {

class CTWinListBoxCtrl final
    : public TListBoxForwarding<TControlWrapper<IListBox, kWinListBoxCtrlId, CTListBoxCore, true>> {
 public:
  // The window follows the control's rectangle before it shows or hides.
  void Show(BOOL show) override {
    const ComponentCallGuard guard(this);
    if (!guard.Entered()) return;
    RECT rect{};
    if (GetRect(&rect, 0) != nullptr) SetRect(&rect);
    TListBoxForwarding::Show(show);
    if (GetService() != nullptr) GetService()->ShowWindow(show != 0 ? kWinListBoxShow : kWinListBoxHide);
  }
  BOOL CreateHostWindow(IControl* parent) override {
    return GetService() != nullptr ? GetService()->CreateHostWindow(kWinListBoxWindowStyle, 0, parent) : FALSE;
  }
};

}  // namespace Orvic
