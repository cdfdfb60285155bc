// The creator of the CTWebBrowserCtrl wrapper, and with it the wrapper's code, compiled here once.
#include "controls/extended/web_browser/WebBrowserControl.h"

namespace Orvic {

template IComponent* CreateControlWrapper<CTWebBrowserCtrl>();

}  // namespace Orvic
