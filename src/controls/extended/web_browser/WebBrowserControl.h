// The web browser control (component and property class 1025) as the module registers it: its
// rows, its events and its record.
#pragma once

#include "controls/ControlDescriptor.h"
#include "controls/extended/web_browser/CTWebBrowserCtrl.h"
#include "controls/extended/web_browser/WebBrowserKeys.h"
#include "framework/properties/PropertyTableData.h"

namespace Orvic {

inline constexpr PropertyRowData kWebBrowserRows[] = {
    {L"URL", kPropWebBrowserURL, kTextKindString, L"(empty)"},
    {L"HaveMenu", kPropWebBrowserHaveMenu, kTextKindBool, L"0"},
    {L"HaveScrollBar", kPropWebBrowserHaveScrollBar, kTextKindBool, L"0"},
};
inline constexpr EventRowData kWebBrowserEvents[] = {
    {L"OnWBNavigateFail", kHandlerWebNavigateFail, L"oi"},
    {L"OnWBBeforeNavigate", kHandlerWebBeforeNavigate, L"ois>bs", L"target URL; results: cancel, a new URL"},
    {L"OnWBNavigateComplete", kHandlerWebNavigateComplete, L"ois", L"URL"},
    {L"OnWBWindowClosing", kHandlerWebWindowClosing, L"oib>b",
     L"whether a child window closes; result: cancel"},
};

// The wrapper's code is compiled once, in WebBrowserControl.cpp, not in every file that
// reads the catalogue.
extern template IComponent* CreateControlWrapper<CTWebBrowserCtrl>();

// Registered at place 67 of the module's catalogue.
inline constexpr ControlDescriptor kWebBrowserControl{
    kWebBrowserCtrlId, &CreateControlWrapper<CTWebBrowserCtrl>, {}, kWebBrowserRows, kWebBrowserEvents, 67, true,
    L"Shows a web page in a window of its own (a real page only with the browser engine, on the X "
    L"display); navigation events reach scripts."};

}  // namespace Orvic
