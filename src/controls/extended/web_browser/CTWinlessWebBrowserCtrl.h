// The windowless web browser control (component 1079): the wrapper over the same core as 1025
// for "CreateType" "winless". The browser window is a child of the control's host window and
// follows the control's rectangle, the library's scale and the control's visibility.
#pragma once

#include "controls/basic/wrapper/TControlWrapper.h"
#include "controls/extended/web_browser/CTWebBrowserCore.h"
#include "controls/extended/web_browser/TWebBrowserForwarding.h"
#include "orvic/IWebBrowser.h"

namespace Orvic {

class CTWinlessWebBrowserCtrl final
    : public TWebBrowserForwarding<TControlWrapper<IWebBrowser, kWinlessWebBrowserCtrlId, CTWebBrowserCore, false>> {};

}  // namespace Orvic
