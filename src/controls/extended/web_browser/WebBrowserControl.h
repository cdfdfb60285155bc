// The web browser control (component and property class 1025) as the module registers it: its
// rows, its events and its record.
#pragma once

#include "controls/ControlDescriptor.h"
#include "controls/extended/web_browser/CTWebBrowserCtrl.h"
#include "controls/extended/web_browser/WebBrowserKeys.h"
#include "framework/properties/PropertyTableData.h"

namespace Orvic {

inline constexpr PropertyRowData kWebBrowserRows[] = {
    {L"URL", kPropWebBrowserURL, kTextKindString},
    {L"HaveMenu", kPropWebBrowserHaveMenu, kTextKindBool},
    {L"HaveScrollBar", kPropWebBrowserHaveScrollBar, kTextKindBool},
};
inline constexpr EventRowData kWebBrowserEvents[] = {
    {L"OnWBNavigateFail", kHandlerWebNavigateFail},
    {L"OnWBBeforeNavigate", kHandlerWebBeforeNavigate},
    {L"OnWBNavigateComplete", kHandlerWebNavigateComplete},
    {L"OnWBWindowClosing", kHandlerWebWindowClosing},
};

// The wrapper's code is compiled once, in WebBrowserControl.cpp, not in every file that
// reads the catalogue.
extern template IComponent* CreateControlWrapper<CTWebBrowserCtrl>();

// Registered at place 67 of the module's catalogue.
inline constexpr ControlDescriptor kWebBrowserControl{
    kWebBrowserCtrlId, &CreateControlWrapper<CTWebBrowserCtrl>, {}, kWebBrowserRows, kWebBrowserEvents, 67, true};

}  // namespace Orvic
