// The windowed menu (component 1055): the menu in a popup tool window of its own, over the
// same core as the windowless menu (1053); the control creator picks it for "CreateType"
// "win". Its window is made hidden and topmost, and the menu shows it when it pops up. The
// radio-group operations stop at the wrapper: they do nothing or answer 0.
#pragma once

#include "controls/basic/menu/CTMenuCore.h"
#include "controls/basic/menu/MenuKeys.h"
#include "controls/basic/menu/TMenuForwarding.h"
#include "controls/basic/wrapper/TControlWrapper.h"
#include "orvic/IMenu.h"
#include "platform/User.h"
#include "platform/WindowConstants.h"
#include "runtime/memory/CPropertySet.h"
#include "uilib/win_control/WinControlKeys.h"

namespace Orvic {

class CTWinMenuCtrl final : public TMenuForwarding<TControlWrapper<IMenu, kWinMenuCtrlId, CTMenuCore, true>> {
 public:
  // As every windowed wrapper creates itself, except that the core gets no message sink of
  // the window and the new window stays hidden whatever the control's visibility.
  BOOL Create(const wchar_t* name, IControl* parent) override {
    const ComponentCallGuard guard(this);
    if (!guard.Entered() || Core() == nullptr) return 0;
    if (IWinControl* window = GetService(); window != nullptr)
      Core()->SetScene(window->GetScene(), window->GetElementHost());
    if (Core()->Create(name, parent) == 0 || Core() == nullptr) return 0;
    if (GetService() != nullptr) GetService()->SetControlId(Core()->GetControlID());
    const BOOL result = CreateHostWindow(parent);
    if (result != 0) PlaceBackgroundInWindow();
    return result;
  }
  // A popup tool window, placed topmost and hidden. It is never activated: a press on a row
  // leaves the activation and the keyboard focus where the user works.
  BOOL CreateHostWindow(IControl* parent) override {
    IWinControl* window = GetService();
    if (window == nullptr) return FALSE;
    CPropertySetHolder settings;
    if (settings) {
      settings->SetInt(kPropNoActive, 1);
      window->SetProperty(settings.Get());
    }
    // The window's settings reach no handler before it exists; asked all the same, as after
    // every call that can.
    if (Core() == nullptr || Core()->Ended()) return FALSE;
    if (window->CreateHostWindow(kWinMenuWindowStyle, kWinMenuWindowExStyle, parent) == 0) return FALSE;
    plat::SetWindowPos(window->GetHwnd(), plat::HWND_TOPMOST, 0, 0, 0, 0, kWinMenuPlacementFlags);
    return TRUE;
  }
  void AddRadioGroup(IMenuItem**, int) override {}
  BOOL RemoveRadioGroup(IMenuItem*) override { return 0; }
  void ClearRadioGroups() override {}
  BOOL SetItemChecked(IMenuItem*, BOOL) override { return 0; }
  BOOL UncheckRadioGroup(IMenuItem*) override { return 0; }
};

}  // namespace Orvic
