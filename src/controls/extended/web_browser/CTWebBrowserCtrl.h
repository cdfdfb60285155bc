// The web browser control (component 1025): the windowed wrapper over the browser core. The
// control has a window of its own, and the browser window is a child of it at its client area.
#pragma once

#include "controls/basic/wrapper/TControlWrapper.h"
#include "controls/extended/web_browser/CTWebBrowserCore.h"
#include "controls/extended/web_browser/TWebBrowserForwarding.h"
#include "orvic/IWebBrowser.h"

namespace Orvic {

class CTWebBrowserCtrl final
    : public TWebBrowserForwarding<TControlWrapper<IWebBrowser, kWebBrowserCtrlId, CTWebBrowserCore, true>> {};

}  // namespace Orvic
